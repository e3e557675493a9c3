#include "NumberParsing.h"

#include "StringSplitting.h"

#include <limits>
#include <list>
#include <locale>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace
{

// Reads the number at the start of text with a stream of its own, so the
// reading ends at the end of the text. Empty when there is no number at all;
// a value out of range gives the limit that the stream stores.
template <typename Number>
std::optional<Number> readLeadingNumber(const std::string& text, std::ios_base::fmtflags base = std::ios_base::dec)
{
    std::istringstream stream(text);
    stream.imbue(std::locale::classic());
    stream.setf(base, std::ios_base::basefield);

    Number value = 0;
    stream >> value;
    // A failed reading stores 0 when nothing could be read and the range
    // limit when the number was too large; only the former is "no number".
    if (stream.fail() && value == 0)
        return std::nullopt;
    return value;
}

} // namespace

int32_t parseDecimalInt(const std::string& text)
{
    return readLeadingNumber<int32_t>(text).value_or(0);
}

uint32_t parseHexInt(const std::string& text)
{
    return readLeadingNumber<uint32_t>(text, std::ios_base::hex).value_or(0);
}

float parseFloat(const std::string& text)
{
    return readLeadingNumber<float>(text).value_or(0.0f);
}

std::vector<int32_t> parseIntList(const std::string& text)
{
    std::vector<int32_t> values;
    if (text.empty())
        return values;

    std::list<std::string> pieces;
    split(text, ",", pieces);
    for (const std::string& piece : pieces)
    {
        const std::optional<int32_t> value = readLeadingNumber<int32_t>(piece);
        if (!value)
        {
            if (pieces.size() == 1)
                throw std::invalid_argument("Input string '" + text + "' is not a valid int list");
            break;
        }
        values.push_back(*value);
    }
    return values;
}
