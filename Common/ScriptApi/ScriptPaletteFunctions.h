// Two global functions game scripts use next to the plan bindings.
//   ColorPalette()       one new Color per named colour, in the order of the
//                        named-colour table (by packed colour, signed)
//   getSectorSeed(x, y)  ("int", "int") a new Seed: the sector seed of the
//                        coordinates, each clamped to -499..500, under the
//                        galaxy seed of the server settings
//
// Threads: the thread of their script; the named-colour table is built on
// first use without a lock.
#pragma once

#include <vector>

struct luaL_Reg;

// ColorPalette and getSectorSeed, in that order.
const std::vector<luaL_Reg>& paletteScriptFunctions();
