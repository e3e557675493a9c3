// The process-wide names of colours: those of the colour name file
// "data/rgb.txt", and for every material tier its display colour (the tier's
// name), that colour darkened ("Dark " and the name) and its block colour
// (the name and " Ore"), which replace what the file says of those colours.
//
// Threads: the map is filled and read without a lock; make the first call
// before other threads ask for names.
#pragma once

#include "Utilities/Color.h"

#include <map>
#include <string>

namespace gut
{

// Filled on the first call that finds the map empty, so a failed first load
// (the ResourceManager's error passes out) is tried again next time.
std::map<Color, std::string>& getNamedColors();
// The colour's name, or the empty text when it has none.
std::string getColorName(const Color& color);

} // namespace gut
