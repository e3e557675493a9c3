// The global functions that make block plans for scripts.
//   GeneratePlanFromStyle(CraftStyle style, int seed, float volume,
//                         int blockCount, int scale, Material material)
//       a plan grown from the style with a generator seeded by the seed
//       (widened with its sign); scale is an integer, any non-zero value
//       scales the plan to the volume (a Lua boolean reads 0); every block
//       that may be made of the material takes it. A style without a node
//       named "root" (every style a script makes) fails before anything grows.
//   GeneratePlanFromFile(string stylePath, ...)   the same, with the style
//       loaded and validated from the file; a missing, malformed or invalid
//       style fails with the loader's text
//   LoadPlanFromFile(string path)   the plan of the XML file; a missing file
//       is logged ("Xml file not found: ") and gives an empty plan; broken
//       plan XML fails with the reader's text
// Arguments are read from the last position down to the first.
//
// Threads: the thread of their script.
#pragma once

#include <vector>

struct luaL_Reg;

// GeneratePlanFromStyle, GeneratePlanFromFile and LoadPlanFromFile, in that order.
const std::vector<luaL_Reg>& planScriptFunctions();
