// Reading a colour name file (line format in Utilities/ColorNames.h) through
// the ResourceManager, so that the file is read from disk once.
// Any thread may call it.
#pragma once

#include "Utilities/Color.h"

#include <map>
#include <string>

// Every name of the file, keyed by its opaque colour. A missing or unreadable
// file throws the ResourceManager's error.
std::map<Color, std::string> loadColorNames(const std::string& path);
