// The galaxy script: "data/scripts/lib/galaxy.lua" (relative to the working
// folder), the one process-wide Lua state of the balancing numbers that
// depend on a place in the galaxy, with the environment of common game
// scripts. It is loaded on the first call of galaxyScript (which every
// function below makes unless given another script), never replaced, and
// closed at process exit. A missing or broken file leaves it invalid, and
// every function then throws its result-count error; a path that leads out
// of the real script folder or names no regular file makes every function
// throw the refusal of Scripting::requireConfinedScriptFile.
//
// The functions below are the native side of its balancing functions: one per
// Lua function "Balancing_" + question, each passing its arguments, demanding
// an exact number of results and converting them to native numbers.
//
//   Lua function                            arguments        results
//   Balancing_GetShipVolumeDeviation        -                number
//   Balancing_GetMaterialBeltSizeRadius     -                number
//   Balancing_GetSingleMaterialProbability  x, y, tier       number (per tier 0 to 6)
//   Balancing_GetCraftWeaponDPS             value (double)   number
//   Balancing_GetMaterialBeltRadius         tier             number
//   Balancing_GetSectorRichnessFactor       x, y             number
//   Balancing_GetSectorMaterialStrength     x, y             number
//   Balancing_GetSectorShipVolume           x, y             number
//   Balancing_GetSectorWeaponDPS            x, y             dps, tech level
//   Balancing_GetSectorMiningDPS            x, y             dps, tech level
//
// Sector positions and tiers go as integers. A first result becomes a double
// (Scripting::toDouble: a string is read with std::stof), a second one an int
// (Scripting::toInt: a double truncated toward zero). A user object or nil
// throws std::runtime_error "tried converting user data to double" (or
// "... to int"); an unreadable string the std::invalid_argument or
// std::out_of_range of std::stof / std::stoi.
//
// A wrong number of results, also none from an invalid script, throws
// std::runtime_error "<Lua function> is expected to yield exactly 1 return
// value" or "... exactly 2 return values". Lua errors go through the
// script's own error handling, which marks it invalid.
//
// Threads: any thread. The galaxy script's first use is guarded, so that
// concurrent first calls load it once; each call holds the script's lock for
// its whole duration, so calls into one script run one at a time.
#pragma once

#include "Scripting/ScriptValue.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

class Coordinates;
class GameScript;
class Material;
class Script;

GameScript& galaxyScript();

// Calls the function with the arguments and returns its results, which must
// be exactly resultCount (1 or 2) of them.
std::vector<ScriptValue> callForResults(Script& script, const std::string& function,
                                        const std::vector<ScriptValue>& arguments, std::size_t resultCount);

// Each asks the given script, by default the galaxy script.
double getShipVolumeDeviation(GameScript& script = galaxyScript());
double getMaterialBeltSizeRadius(GameScript& script = galaxyScript());
// Index = material tier, 0 (Iron) to 6. Stops at the first tier that fails.
std::vector<float> getMaterialProbabilities(const Coordinates& sector, GameScript& script = galaxyScript());
double getCraftWeaponDPS(double value, GameScript& script = galaxyScript());
double getMaterialBeltRadius(const Material& material, GameScript& script = galaxyScript());
double getSectorRichnessFactor(const Coordinates& sector, GameScript& script = galaxyScript());
double getSectorMaterialStrength(const Coordinates& sector, GameScript& script = galaxyScript());
double getSectorShipVolume(const Coordinates& sector, GameScript& script = galaxyScript());
// Damage per second and tech level.
std::pair<double, int> getSectorWeaponDPS(const Coordinates& sector, GameScript& script = galaxyScript());
std::pair<double, int> getSectorMiningDPS(const Coordinates& sector, GameScript& script = galaxyScript());
