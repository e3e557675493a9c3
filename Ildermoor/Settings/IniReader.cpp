/*
 * Turns the text of a key into a checked value for the typed reads of the class template. The
 * property tree's conversion tells only whether it succeeded, so the helpers here fetch the raw
 * text again to find out whether a refusal deserves a log line. They change no member; only the
 * two call operators do, through the reference in their argument.
 */
#include "IniReader.h"

#include "IniText.h"
#include "Utilities/ConsoleLog.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace ini_reader
{

std::string trimmed(const std::string& text)
{
    const char* const blanks = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(blanks) + 1 - first);
}

// Whether the whole text is a number, and so one the conversion refused only
// for its size: nan, inf, or beyond largest either way.
bool isNumberBeyond(const std::string& text, double largest)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    // "1e999" overflows to infinity, while "1e39" is finite as a double and exceeds only a float's
    // largest value, hence both tests below. "12abc" stops before its end and is no number.
    const double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size())
        return false;
    return !std::isfinite(value) || std::abs(value) > largest;
}

} // namespace ini_reader

void IniReader::operator()(const std::string& key, IniColorChannel<uint8_t> channel) const
{
    const std::optional<unsigned> value = get<unsigned>(key);
    // 300 gives 44, its low eight bits. A negative text yields no value in get and so takes the
    // fallback.
    channel.value = value ? static_cast<uint8_t>(*value & 0xffu) : channel.fallback;
}

void IniReader::operator()(const std::string& key, IniCount<int> count) const
{
    const std::optional<int> value = get<int>(key);
    if (!value)
        return;
    if (*value < 0)
    {
        reportIgnored(key, std::to_string(*value), "a count cannot be negative");
        return;
    }
    count.value = *value;
}

std::optional<std::string> IniReader::text(const std::string& key) const
{
    const boost::optional<std::string> value = tree.get_optional<std::string>(key);
    return value ? std::optional<std::string>(unquoteIniText(*value)) : std::nullopt;
}

bool IniReader::isNegative(const std::string& key) const
{
    const boost::optional<std::string> value = tree.get_optional<std::string>(key);
    // Checked before the conversion, since reading "-1" as unsigned may succeed and wrap to a huge
    // number. Only the first character counts, so "-0" is refused as well.
    if (!value || !ini_reader::trimmed(*value).starts_with('-'))
        return false;
    reportIgnored(key, *value, "a count cannot be negative");
    return true;
}

void IniReader::reportNonFinite(const std::string& key, double largest) const
{
    const boost::optional<std::string> value = tree.get_optional<std::string>(key);
    // get calls this after a failed conversion, so plain words pass without a log line.
    if (value && ini_reader::isNumberBeyond(ini_reader::trimmed(*value), largest))
        reportIgnored(key, *value, "not a finite number");
}

void IniReader::reportIgnored(const std::string& key, const std::string& value, const char* why) const
{
    consoleLog << "Ignoring " << key << "=" << value << " in " << fileName << ": " << why << std::endl;
}
