// The short description of a block type that the building inventory shows
// under the type's name: a few lines starting with "- ", joined by line
// feeds; empty for types without one. A pure function; any thread.
#pragma once

#include <string>

std::string getBlockDescription(int blockTypeId);
