/*
 * Looks up grade names and colours in one table, indexed by the grade's distance from the lowest
 * grade. Names, colours and stream output go through gradeOf, which checks the range before
 * indexing, and allRarities counts between the same two bounds. The table rows must therefore stay
 * in enum order without gaps.
 */
#include "Rarity.h"

#include <ostream>
#include <stdexcept>

namespace
{

struct Grade
{
    const char* name;
    uint32_t argb;
};

constexpr int32_t lowestGrade = static_cast<int32_t>(RarityType::Petty);
constexpr int32_t highestGrade = static_cast<int32_t>(RarityType::Legendary);

// From Petty to Legendary.
constexpr Grade grades[] = {
    {"Petty", 0xFF707070},       // grey
    {"Common", 0xFFFFFFFF},      // white
    {"Uncommon", 0xFF00D000},    // green
    {"Rare", 0xFF0070DD},        // blue
    {"Exceptional", 0xFFFFC040}, // gold
    {"Exotic", 0xFFFF4010},      // orange-red
    {"Legendary", 0xFF7A00CC},   // purple
};

const Grade& gradeOf(RarityType type)
{
    const auto number = static_cast<int32_t>(type);
    if (number < lowestGrade || number > highestGrade)
        throw std::runtime_error("unknown RarityType: " + std::to_string(number));
    // Petty, -1, lands on row 0 and Legendary, 5, on row 6.
    return grades[number - lowestGrade];
}

} // namespace

std::string Rarity::name() const
{
    return gradeOf(value).name;
}

Color Rarity::color() const
{
    return Color(gradeOf(value).argb);
}

std::vector<Rarity> allRarities()
{
    std::vector<Rarity> rarities;
    for (int32_t number = lowestGrade; number <= highestGrade; ++number)
        rarities.emplace_back(number);
    return rarities;
}

std::ostream& operator<<(std::ostream& stream, const Rarity& rarity)
{
    return stream << rarity.name();
}
