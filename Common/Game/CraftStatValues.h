// The values of the 45 craft statistics, measured on the components of one
// craft entity: hull and shield (hp), the plan's mass (tons) and volume
// (x 1000), thrust (10 x the engine's acceleration), turning rates, hyperspace,
// radar, cargo, crew and required crew, energy, fire power, hangar, docks and
// turrets. Each value is rounded as it is shown, to whole numbers or one or
// two decimals, with halves away from zero. A statistic whose component the
// craft lacks is 0.
//
// Only the plan is required: without it the component lookup writes
// "Component Plan not found" to the standard output and throws
// std::runtime_error with that text.
//
// Reads the components only; the caller keeps the craft unchanged meanwhile.
#pragma once

#include "Game/CraftStatRules.h"

class Entity;

// Every statistic from 0 to 44.
CraftStatValues measureCraftStats(const Entity& craft);

// The nearest whole number, halves away from zero.
double nearestWhole(double value);
