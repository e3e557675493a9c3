// What a relation level means: its name, its display colour and (from
// RelationThresholds.h) the tests that game logic asks of it. Every int32 is
// a valid level; the bands below -70000 and from 70000 up are open, so the
// 32-bit extremes need no care.
//
// Name bands (lowest level of each): 70000 "Allies", 40000 "Excellent",
// 10000 "Good", 0 "Neutral, friendly", -9999 "Neutral, mistrustful",
// -19999 "Bad", -39999 "Enemies", -69999 "Hateful", below "Arch Enemies".
// The colour ramp has its own positive boundaries (20000, 40000, 70000).
//
// Pure functions: any thread.
#pragma once

#include "Utilities/Color.h"
#include "Utilities/RelationThresholds.h"

#include <cstdint>
#include <string>

std::string relationName(int32_t level);
// Continuous from dark red (-70000 and below) through red, orange, yellow,
// lavender, light blue and cyan to light green (70000 and above); opaque.
Color relationColor(int32_t level);
