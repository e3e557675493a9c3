/*
 * Rounds, scales and formats numbers for display. Both scaling functions share one table walk that
 * ends in rounding to two decimals.
 */
#include "NumberDisplay.h"

#include <cmath>
#include <sstream>

namespace
{

struct ScaleRow
{
    double threshold;
    const char* name;
    double factor;
};

// Rows must run from large to small, since the first threshold exceeded wins. Each lies at a tenth
// of its unit: 150 becomes 0.15 k, while exactly 100 stays as it is.
constexpr ScaleRow siScale[] = {
    {1e23, "Y", 1.0000000000000001e-24}, {1e20, "Z", 1e-21}, {1e17, "E", 1e-18}, {1e14, "P", 1e-15},
    {1e11, "T", 1e-12},                  {1e8, "G", 1e-9},   {1e5, "M", 1e-6},   {100, "k", 0.001},
};

constexpr ScaleRow wordScale[] = {
    {1e11, "trill", 1e-12},
    {1e8, "bill", 1e-9},
    {1e5, "mill", 1e-6},
    {100, "k", 0.001},
};

double roundToTwoDecimals(double x)
{
    const double t = x * 100;
    // Halves round away from zero: 0.125 gives 12.5, then 13 and 0.13; -0.125 gives -0.13.
    double s = t > 0 ? t + 0.5 : t - 0.5;
    if (std::fabs(s) < 4503599627370496.0) // 2^52: below it s may still have a fraction
        s = t > 0 ? std::floor(s) : std::ceil(s);
    // ceil of -0.5 and above is -0; adding +0 makes a rounded zero display as "0", not "-0".
    return s * 0.01 + 0.0;
}

template <size_t N>
double scale(double x, std::string& name, const ScaleRow (&rows)[N])
{
    name.clear();
    for (const ScaleRow& row : rows)
    {
        // Negative values exceed no threshold and so stay unscaled.
        if (x > row.threshold)
        {
            name = row.name;
            x *= row.factor;
            break;
        }
    }
    return roundToTwoDecimals(x);
}

} // namespace

double roundToHundredths(double value)
{
    return roundToTwoDecimals(value);
}

double toSIPrefix(double value, std::string& prefix)
{
    return scale(value, prefix, siScale);
}

std::string toSIString(double value, const std::string& unit)
{
    std::string prefix;
    const double scaled = toSIPrefix(value, prefix);
    std::ostringstream text;
    text << scaled << prefix << unit;
    return text.str();
}

double toNumberWord(double value, std::string& word)
{
    return scale(value, word, wordScale);
}

std::string createMonetaryString(int64_t value)
{
    // Negating as unsigned also works for the smallest int64_t, whose positive counterpart does
    // not fit the signed type.
    const uint64_t magnitude = value < 0 ? uint64_t(0) - uint64_t(value) : uint64_t(value);
    const std::string digits = std::to_string(magnitude);

    std::string text = value < 0 ? "-" : "";
    for (size_t i = 0; i < digits.size(); ++i)
    {
        // A dot goes in where a multiple of three digits remains: 1234567 becomes 1.234.567, and i
        // > 0 keeps 123456 from starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text += '.';
        text += digits[i];
    }
    return text;
}

bool equalsEpsilon(float a, float b, float eps)
{
    return eps >= std::fabs(a - b);
}

bool equalsEpsilon(double a, double b, double eps)
{
    return eps >= std::fabs(a - b);
}
