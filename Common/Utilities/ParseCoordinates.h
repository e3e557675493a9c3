// Sector coordinates from a short text as a user types it: two whole numbers
// with one of ":;_,." between them, bare or in [], {} or (), with blanks
// around: "12:7", "[3;4]", " (1.5) ".
//
// Safe on any text, chat messages included: never throws. Pure; any thread.
#pragma once

#include "Coordinates.h"

#include <cstddef>
#include <string>

namespace gut
{

// Longer texts are not coordinates and are refused without being looked at.
constexpr std::size_t maximumCoordinateTextLength = 256;

// True when the text holds coordinates; out then holds them, clamped to the
// galaxy. False otherwise, out unchanged.
bool parseCoordinates(const std::string& text, Coordinates& out);

} // namespace gut
