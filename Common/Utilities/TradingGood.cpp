#include "TradingGood.h"

#include <cmath>
#include <ostream>
#include <utility>

namespace
{

// Prices and sizes come from scripts and pass through float arithmetic, so
// goods defined twice with the same numbers may differ in the last bits.
bool goodValuesClose(float a, float b)
{
    return std::abs(a - b) < 0.01f;
}

} // namespace

TradingGood::TradingGood(std::string name, std::string plural, std::string description, std::string icon, float price,
                         float size)
    : name(std::move(name)), plural(std::move(plural)), description(std::move(description)), icon(std::move(icon)),
      price(price), size(size)
{
}

bool TradingGood::operator==(const TradingGood& other) const
{
    return name == other.name && plural == other.plural && description == other.description &&
           goodValuesClose(price, other.price) && goodValuesClose(size, other.size);
}

std::ostream& operator<<(std::ostream& stream, const TradingGood& good)
{
    return stream << good.name;
}
