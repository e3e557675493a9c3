// One kind of goods that craft carry in their cargo bays: its names, its
// description, its icon, the price of one unit and the cargo space one unit
// takes (both in the game's usual units: money, cargo space).
//
// Its stream form lies in GameValueEncoding.h.
//
// A plain value: copy it freely; one thread at a time per object.
#pragma once

#include <iosfwd>
#include <string>

class TradingGood
{
public:
    std::string name;   // for one unit
    std::string plural; // for several units
    std::string description;
    std::string icon;   // path of the icon image
    float price = 0.0f; // of one unit
    float size = 0.0f;  // cargo space of one unit

    TradingGood() = default;
    TradingGood(std::string name, std::string plural, std::string description, std::string icon, float price,
                float size);

    // Texts exact; price and size each closer than 0.01 (a difference of
    // exactly 0.01 is unequal). The icon is only the picture and does not count.
    bool operator==(const TradingGood& other) const;
};

// Writes the name only.
std::ostream& operator<<(std::ostream& stream, const TradingGood& good);
