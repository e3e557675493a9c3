// Names for colours, read from the text of a colour name file.
//
// A line is three decimal integers red, green and blue (each used modulo
// 256), then the name: separate lowercase words ("ghost white") or words run
// together with capitals ("GhostWhite"), both read as "Ghost White". A final
// digit 1 to 4 marks a shade and becomes the prefix "Star ", "Eternal ",
// "Infinity " or "Solar " ("snow1" is "Star Snow"). Lines that do not start
// with three integers followed by a name (empty lines, comments) are skipped.
//
// All functions are pure and may run on any thread.
#pragma once

#include "Color.h"

#include <map>
#include <optional>
#include <string>
#include <utility>

// Every named line of the text, keyed by its opaque colour; a later line for
// the same colour replaces the earlier name.
std::map<Color, std::string> parseColorNames(const std::string& text);
// One line's colour and name, none when the line is malformed.
std::optional<std::pair<Color, std::string>> parseColorNameLine(const std::string& line);
// The display name of a raw name: words split and capitalised, the shade prefix.
std::string toColorName(const std::string& rawName);
