/*
 * Turns native balancing questions into calls of Lua functions. A public getter chooses the
 * function name and arguments, then number or numberAndLevel sends them through callForResults and
 * converts what comes back. Nothing is cached: the object holds only a reference to the script, so
 * asking again runs the Lua function again.
 */
#include "Game/GalaxyBalancing.h"

#include "Plans/Material.h"
#include "Plans/Resources.h"
#include "Scripting/Script.h"
#include "Utilities/Coordinates.h"

#include <stdexcept>

namespace galaxy_balancing
{

// The casts make both components plain int, so the script receives integers. Sector (-12, 40)
// becomes the list -12, 40, with x first.
std::vector<ScriptValue> sectorArguments(const Coordinates& sector)
{
    return {ScriptValue(int(sector.x)), ScriptValue(int(sector.y))};
}

} // namespace galaxy_balancing

std::vector<ScriptValue> callForResults(Script& script, const std::string& function,
                                        const std::vector<ScriptValue>& arguments, std::size_t resultCount)
{
    std::vector<ScriptValue> results = script.call(function, arguments);
    // The count is checked before anyone indexes the results, so the helpers below can use [0] and
    // [1] without a test of their own. Surplus results are refused as well, not dropped.
    if (results.size() != resultCount)
        throw std::runtime_error(function + (resultCount == 1 ? " is expected to yield exactly 1 return value"
                                                              : " is expected to yield exactly " +
                                                                    std::to_string(resultCount) + " return values"));
    return results;
}

double GalaxyBalancing::number(const std::string& function, const std::vector<ScriptValue>& arguments)
{
    return Scripting::toDouble(callForResults(script, function, arguments, 1)[0]);
}

std::pair<double, int> GalaxyBalancing::numberAndLevel(const std::string& function,
                                                       const std::vector<ScriptValue>& arguments)
{
    // Kept in a local because two elements are read from one call; calling twice could pair a
    // number with a level from another run.
    const std::vector<ScriptValue> results = callForResults(script, function, arguments, 2);
    return {Scripting::toDouble(results[0]), Scripting::toInt(results[1])};
}

double GalaxyBalancing::getShipVolumeDeviation()
{
    return number("Balancing_GetShipVolumeDeviation", {});
}

double GalaxyBalancing::getMaterialBeltSizeRadius()
{
    return number("Balancing_GetMaterialBeltSizeRadius", {});
}

// Makes one script call per tier, so the full list costs Resources::materialCount calls. If one
// throws, the values gathered so far are discarded and the caller gets no partial list.
std::vector<float> GalaxyBalancing::getMaterialProbabilities(const Coordinates& sector)
{
    std::vector<float> probabilities;
    probabilities.reserve(Resources::materialCount);
    for (int tier = 0; tier < int(Resources::materialCount); ++tier)
    {
        std::vector<ScriptValue> arguments = galaxy_balancing::sectorArguments(sector);
        // The tier follows the position: sector (3, -5) and tier 2 are passed as 3, -5, 2.
        arguments.emplace_back(tier);
        probabilities.push_back(float(number("Balancing_GetSingleMaterialProbability", arguments)));
    }
    return probabilities;
}

double GalaxyBalancing::getCraftWeaponDPS(double value)
{
    // Passed as a double without rounding, unlike sector positions and tiers.
    return number("Balancing_GetCraftWeaponDPS", {ScriptValue(value)});
}

double GalaxyBalancing::getMaterialBeltRadius(const Material& material)
{
    // Only the tier reaches the script, so materials of equal tier get the same question.
    return number("Balancing_GetMaterialBeltRadius", {ScriptValue(int(material.tier))});
}

double GalaxyBalancing::getSectorRichnessFactor(const Coordinates& sector)
{
    return number("Balancing_GetSectorRichnessFactor", galaxy_balancing::sectorArguments(sector));
}

double GalaxyBalancing::getSectorMaterialStrength(const Coordinates& sector)
{
    return number("Balancing_GetSectorMaterialStrength", galaxy_balancing::sectorArguments(sector));
}

double GalaxyBalancing::getSectorShipVolume(const Coordinates& sector)
{
    return number("Balancing_GetSectorShipVolume", galaxy_balancing::sectorArguments(sector));
}

// The first member is the damage, the second the level; both come from a single call.
std::pair<double, int> GalaxyBalancing::getSectorWeaponDPS(const Coordinates& sector)
{
    return numberAndLevel("Balancing_GetSectorWeaponDPS", galaxy_balancing::sectorArguments(sector));
}

std::pair<double, int> GalaxyBalancing::getSectorMiningDPS(const Coordinates& sector)
{
    return numberAndLevel("Balancing_GetSectorMiningDPS", galaxy_balancing::sectorArguments(sector));
}
