#include "Utf.h"

#include <cstdint>

namespace
{

bool isHighSurrogate(uint32_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isLowSurrogate(uint32_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

bool isSurrogate(uint32_t unit)
{
    return unit >= 0xD800 && unit <= 0xDFFF;
}

void appendUtf8(std::string& bytes, uint32_t codePoint)
{
    const auto append = [&bytes](uint32_t byte) { bytes += char(byte); };
    if (codePoint < 0x80)
    {
        append(codePoint);
    }
    else if (codePoint < 0x800)
    {
        append(0xC0 | (codePoint >> 6));
        append(0x80 | (codePoint & 0x3F));
    }
    else if (codePoint < 0x10000)
    {
        append(0xE0 | (codePoint >> 12));
        append(0x80 | ((codePoint >> 6) & 0x3F));
        append(0x80 | (codePoint & 0x3F));
    }
    else
    {
        append(0xF0 | (codePoint >> 18));
        append(0x80 | ((codePoint >> 12) & 0x3F));
        append(0x80 | ((codePoint >> 6) & 0x3F));
        append(0x80 | (codePoint & 0x3F));
    }
}

void appendUtf16(std::u16string& units, uint32_t codePoint)
{
    if (codePoint <= 0xFFFF)
    {
        units += char16_t(codePoint);
        return;
    }
    const uint32_t offset = codePoint - 0x10000;
    units += char16_t(0xD800 | (offset >> 10));
    units += char16_t(0xDC00 | (offset & 0x3FF));
}

// The length of the sequence that a lead byte opens and the value bits it
// carries; 0 for bytes that cannot lead (continuation bytes, C0, C1, F5-FF).
int sequenceLength(uint8_t lead, uint32_t& value)
{
    if (lead >= 0xC2 && lead <= 0xDF)
    {
        value = lead & 0x1F;
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF)
    {
        value = lead & 0x0F;
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4)
    {
        value = lead & 0x07;
        return 4;
    }
    return 0;
}

int shortestLength(uint32_t codePoint)
{
    return codePoint < 0x800 ? 2 : (codePoint < 0x10000 ? 3 : 4);
}

bool isValidDecoding(uint32_t codePoint, int length)
{
    return codePoint >= 0x80 && codePoint <= 0x10FFFF && !isSurrogate(codePoint) && length == shortestLength(codePoint);
}

} // namespace

std::string toUtf8(const std::u16string& text)
{
    std::string bytes;
    bytes.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
    {
        const uint32_t unit = text[i];
        if (!isSurrogate(unit))
        {
            appendUtf8(bytes, unit);
        }
        else if (isHighSurrogate(unit) && i + 1 < text.size())
        {
            // The pair is consumed as a whole, even when the second unit
            // is no low surrogate and the pair is dropped.
            const uint32_t next = text[++i];
            if (isLowSurrogate(next))
                appendUtf8(bytes, 0x10000 + ((unit & 0x3FF) << 10) + (next & 0x3FF));
        }
        // A high surrogate at the end and a lone low surrogate are dropped.
    }
    return bytes;
}

std::u16string toUtf16(const std::string& text)
{
    std::u16string units;
    units.reserve(text.size());
    size_t i = 0;
    while (i < text.size())
    {
        const uint8_t lead = text[i++];
        if (lead < 0x80)
        {
            units += char16_t(lead);
            continue;
        }

        uint32_t codePoint = 0;
        const int length = sequenceLength(lead, codePoint);
        if (length == 0)
            continue; // a byte that cannot start a character is skipped alone

        bool broken = false;
        for (int k = 1; k < length && !broken; ++k)
        {
            if (i == text.size())
                return units;                       // the text ends inside a sequence
            const uint8_t continuation = text[i++]; // consumed even when it breaks the sequence
            broken = (continuation & 0xC0) != 0x80;
            codePoint = (codePoint << 6) | (continuation & 0x3F);
        }
        if (!broken && isValidDecoding(codePoint, length))
            appendUtf16(units, codePoint);
    }
    return units;
}
