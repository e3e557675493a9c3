/*
 * Rounds before taking the absolute value, which also strips the sign of a negative zero: -0.4
 * units reads "0".
 */
#include "HudUnits.h"

#include <cmath>
#include <sstream>

std::string hudKilometresText(double worldUnits)
{
    std::ostringstream text;
    text << float(std::abs(std::round(worldUnits))) * 0.01f;
    return text.str();
}

std::string hudMetresPerSecondText(double unitsPerSecond)
{
    std::ostringstream text;
    text << std::abs(std::round(unitsPerSecond * 10.0));
    return text.str();
}
