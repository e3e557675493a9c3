// The grade of items, weapons, turrets and system upgrades, from Petty (-1)
// to Legendary (5), with the display name and colour of each grade.
//
// The stored number is never range-checked: a Rarity may hold any int32, it
// compares and streams like any other, and only name() and color() refuse a
// number outside -1..5 with std::runtime_error "unknown RarityType: <number>".
// Its one-byte stream form lies in GameValueEncoding.h.
//
// A plain value: copy it freely; no locking needed.
#pragma once

#include "Utilities/Color.h"

#include <compare>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

enum class RarityType : int32_t
{
    Petty = -1,
    Common = 0,
    Uncommon = 1,
    Rare = 2,
    Exceptional = 3,
    Exotic = 4,
    Legendary = 5,
};

class Rarity
{
public:
    RarityType value = RarityType::Common;

    Rarity(RarityType value = RarityType::Common) : value(value) {}
    // Keeps the number as it is, also outside -1..5.
    explicit Rarity(int32_t value) : value(static_cast<RarityType>(value)) {}

    // "Petty", "Common", ... "Legendary".
    std::string name() const;
    // The opaque display colour of the grade.
    Color color() const;

    // By number: Petty < Common < ... < Legendary < anything stored above 5.
    auto operator<=>(const Rarity& other) const = default;
};

// The seven grades in ascending order, Petty first.
std::vector<Rarity> allRarities();

// Writes the name; throws like Rarity::name for an unknown number.
std::ostream& operator<<(std::ostream& stream, const Rarity& rarity);
