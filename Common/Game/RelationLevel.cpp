#include "RelationLevel.h"

#include <algorithm>
#include <glm/vec3.hpp>
#include <limits>

namespace
{

constexpr int32_t lowestLevel = std::numeric_limits<int32_t>::min();

struct NameBand
{
    int32_t lowest;
    const char* name;
};

// Highest band first.
constexpr NameBand nameBands[] = {
    {70000, "Allies"},
    {40000, "Excellent"},
    {10000, "Good"},
    {0, "Neutral, friendly"},
    {-9999, "Neutral, mistrustful"},
    {-19999, "Bad"},
    {-39999, "Enemies"},
    {-69999, "Hateful"},
    {lowestLevel, "Arch Enemies"},
};

// Within a band the colour runs from start (at level origin) to end (at
// origin + width); a width of 0 keeps the start colour for the whole band.
struct ColorBand
{
    int32_t lowest;
    int32_t origin;
    int32_t width;
    glm::vec3 start;
    glm::vec3 end;
};

constexpr glm::vec3 darkRed(0.5f, 0.0f, 0.0f);
constexpr glm::vec3 red(1.0f, 0.0f, 0.0f);
constexpr glm::vec3 orange(1.0f, 0.5f, 0.0f);
constexpr glm::vec3 yellow(1.0f, 1.0f, 0.0f);
constexpr glm::vec3 lavender(0.6f, 0.35f, 1.0f);
constexpr glm::vec3 lightBlue(0.55f, 0.75f, 1.0f);
constexpr glm::vec3 cyan(0.0f, 1.0f, 1.0f);
constexpr glm::vec3 lightGreen(0.5f, 1.0f, 0.5f);

// Highest band first. Each band's end colour is the start of the band above,
// so the ramp has no steps.
constexpr ColorBand colorBands[] = {
    {70000, 70000, 0, lightGreen, lightGreen},
    {40000, 40000, 30000, cyan, lightGreen},
    {20000, 20000, 20000, lightBlue, cyan},
    {0, 0, 20000, lavender, lightBlue},
    {-9999, -10000, 10000, yellow, lavender},
    {-19999, -20000, 10000, orange, yellow},
    {-39999, -40000, 20000, red, orange},
    {-69999, -70000, 30000, darkRed, red},
    {lowestLevel, lowestLevel, 0, darkRed, darkRed},
};

// The first band, from the top, whose lowest level the level reaches.
template <typename Band, size_t count> const Band& bandOf(const Band (&bands)[count], int32_t level)
{
    return *std::find_if(std::begin(bands), std::end(bands),
                         [level](const Band& band) { return level >= band.lowest; });
}

glm::vec3 colorWithin(const ColorBand& band, int32_t level)
{
    if (band.width == 0)
        return band.start;
    // The band is chosen first, so level - origin stays within 0..width.
    const auto t = std::clamp(float(double(level - band.origin) / band.width), 0.0f, 1.0f);
    return band.start + (band.end - band.start) * t;
}

} // namespace

std::string relationName(int32_t level)
{
    return bandOf(nameBands, level).name;
}

Color relationColor(int32_t level)
{
    return Color(colorWithin(bandOf(colorBands, level), level));
}
