// The native side of the galaxy script's balancing functions: one method per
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
// Threads: each call holds the script's lock for its whole duration.
#pragma once

#include "Scripting/ScriptValue.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

class Coordinates;
class Material;
class Script;

// Calls the function with the arguments and returns its results, which must
// be exactly resultCount (1 or 2) of them.
std::vector<ScriptValue> callForResults(Script& script, const std::string& function,
                                        const std::vector<ScriptValue>& arguments, std::size_t resultCount);

class GalaxyBalancing
{
public:
    // The script is not owned and must outlive the object.
    explicit GalaxyBalancing(Script& script) : script(script) {}

    double getShipVolumeDeviation();
    double getMaterialBeltSizeRadius();
    // Index = material tier, 0 (Iron) to 6. Stops at the first tier that fails.
    std::vector<float> getMaterialProbabilities(const Coordinates& sector);
    double getCraftWeaponDPS(double value);
    double getMaterialBeltRadius(const Material& material);
    double getSectorRichnessFactor(const Coordinates& sector);
    double getSectorMaterialStrength(const Coordinates& sector);
    double getSectorShipVolume(const Coordinates& sector);
    // Damage per second and tech level.
    std::pair<double, int> getSectorWeaponDPS(const Coordinates& sector);
    std::pair<double, int> getSectorMiningDPS(const Coordinates& sector);

private:
    double number(const std::string& function, const std::vector<ScriptValue>& arguments);
    std::pair<double, int> numberAndLevel(const std::string& function, const std::vector<ScriptValue>& arguments);

    Script& script;
};
