#include "NaturalCompare.h"

#include "StringSplitting.h"

#include <charconv>
#include <optional>

namespace
{

const std::string digits = "0123456789";

// The value of a run made only of digits that fits a signed 32-bit integer.
// (Runs are cut at digits, so a minus sign never joins a digit run.)
std::optional<int32_t> readDigitRun(const std::string& run)
{
    const char* const end = run.data() + run.size();
    int32_t value = 0;
    const auto [stop, error] = std::from_chars(run.data(), end, value);
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

// Negative when a's run sorts first, positive when b's does, 0 when they are equivalent.
int compareRuns(const std::string& a, const std::string& b)
{
    if (const std::optional<int32_t> valueA = readDigitRun(a))
    {
        if (const std::optional<int32_t> valueB = readDigitRun(b))
            return *valueA < *valueB ? -1 : (*valueA > *valueB ? 1 : 0);
    }
    return a.compare(b); // unsigned bytes; a proper prefix is the smaller
}

} // namespace

bool naturalCompare(const std::string& a, const std::string& b)
{
    const std::vector<std::string> runsA = splitRuns(a, digits);
    const std::vector<std::string> runsB = splitRuns(b, digits);
    for (size_t i = 0; i < runsA.size() && i < runsB.size(); ++i)
    {
        const int order = compareRuns(runsA[i], runsB[i]);
        if (order != 0)
            return order < 0;
    }
    return runsA.size() < runsB.size();
}
