/*
 * Keeps one galaxy script for the whole process and asks it balancing questions through free
 * functions. galaxyScript builds the script on first use and then returns the same object. The
 * getters work on whichever script they are given: they assemble arguments, and the helpers in
 * galaxy_script call through callForResults and convert the results. The getters keep no state of
 * their own, so each answer comes from a fresh call.
 */
#include "Game/GalaxyScript.h"

#include "Plans/Material.h"
#include "Plans/Resources.h"
#include "Scripting/CommonScriptAPI.h"
#include "Scripting/GameScript.h"
#include "Scripting/ScriptPathRules.h"
#include "Utilities/Coordinates.h"
#include "Utilities/Logger.h"

#include <stdexcept>

namespace galaxy_script
{

// The script keeps nothing of its API once the API is installed, so a
// temporary one serves.
template <typename T> T& temporary(T&& value)
{
    // Gives a temporary a name, so that it can bind to a non-const reference parameter. The
    // reference is valid only until the end of the full expression that made the temporary;
    // storing it would leave it dangling.
    return value;
}

// The shipped path; a link that leads it out of the script folder, or a FIFO
// or device in its place, is refused (and asked again on the next call).
std::string checkedPath()
{
    // A relative path, so it depends on the working directory at the time of the call.
    const std::string path = "data/scripts/lib/galaxy.lua";
    // A path reported as missing skips the confinement check and is returned all the same, which
    // leaves the absent file to the GameScript constructor.
    if (!Scripting::isMissingPath(path))
        Scripting::requireConfinedScriptFile(path);
    return path;
}

// Explicit int casts fix the type the script sees; x comes before y, as the Lua functions expect.
std::vector<ScriptValue> sectorArguments(const Coordinates& sector)
{
    return {ScriptValue(int(sector.x)), ScriptValue(int(sector.y))};
}

// For functions with a single result. The count is enforced before [0] is read, so an empty list
// throws instead of being indexed.
double number(Script& script, const std::string& function, const std::vector<ScriptValue>& arguments)
{
    return Scripting::toDouble(callForResults(script, function, arguments, 1)[0]);
}

// For functions that yield a number and a level. One call supplies both, so they belong together.
std::pair<double, int> numberAndLevel(Script& script, const std::string& function,
                                      const std::vector<ScriptValue>& arguments)
{
    const std::vector<ScriptValue> results = callForResults(script, function, arguments, 2);
    return {Scripting::toDouble(results[0]), Scripting::toInt(results[1])};
}

} // namespace galaxy_script

GameScript& galaxyScript()
{
    // The script logs its termination at process exit: the logger must be
    // made first, so that it is destroyed after the script, even when no
    // line was logged before the galaxy script's first use.
    Logger::getInstance();
    // A function-local static is built once, even if several threads arrive together. If
    // checkedPath or the constructor throws, it counts as not built and the next call tries again.
    // The temporary API lives until this initialisation is complete.
    static GameScript script(galaxy_script::checkedPath(), galaxy_script::temporary(CommonScriptAPI()));
    return script;
}

// Takes the base type Script, so it needs nothing specific to GameScript. The function name is put
// into the message to show which Lua function broke the agreement.
std::vector<ScriptValue> callForResults(Script& script, const std::string& function,
                                        const std::vector<ScriptValue>& arguments, std::size_t resultCount)
{
    std::vector<ScriptValue> results = script.call(function, arguments);
    // Both too few and too many results are errors. The singular wording is used only for a count
    // of 1.
    if (results.size() != resultCount)
        throw std::runtime_error(function + (resultCount == 1 ? " is expected to yield exactly 1 return value"
                                                              : " is expected to yield exactly " +
                                                                    std::to_string(resultCount) + " return values"));
    return results;
}

double getShipVolumeDeviation(GameScript& script)
{
    return galaxy_script::number(script, "Balancing_GetShipVolumeDeviation", {});
}

double getMaterialBeltSizeRadius(GameScript& script)
{
    return galaxy_script::number(script, "Balancing_GetMaterialBeltSizeRadius", {});
}

std::vector<float> getMaterialProbabilities(const Coordinates& sector, GameScript& script)
{
    std::vector<float> probabilities;
    probabilities.reserve(Resources::materialCount);
    // The cast keeps the comparison between ints, and tier itself stays an int, so it reaches the
    // script as an integer.
    for (int tier = 0; tier < int(Resources::materialCount); ++tier)
    {
        std::vector<ScriptValue> arguments = galaxy_script::sectorArguments(sector);
        arguments.emplace_back(tier);
        // The script's double is narrowed to float here. Appending in loop order makes the
        // position in the list equal to the tier.
        probabilities.push_back(
            float(galaxy_script::number(script, "Balancing_GetSingleMaterialProbability", arguments)));
    }
    return probabilities;
}

double getCraftWeaponDPS(double value, GameScript& script)
{
    return galaxy_script::number(script, "Balancing_GetCraftWeaponDPS", {ScriptValue(value)});
}

double getMaterialBeltRadius(const Material& material, GameScript& script)
{
    // The material is reduced to its tier number; its other properties play no part in the answer.
    return galaxy_script::number(script, "Balancing_GetMaterialBeltRadius", {ScriptValue(int(material.tier))});
}

double getSectorRichnessFactor(const Coordinates& sector, GameScript& script)
{
    return galaxy_script::number(script, "Balancing_GetSectorRichnessFactor", galaxy_script::sectorArguments(sector));
}

double getSectorMaterialStrength(const Coordinates& sector, GameScript& script)
{
    return galaxy_script::number(script, "Balancing_GetSectorMaterialStrength", galaxy_script::sectorArguments(sector));
}

double getSectorShipVolume(const Coordinates& sector, GameScript& script)
{
    return galaxy_script::number(script, "Balancing_GetSectorShipVolume", galaxy_script::sectorArguments(sector));
}

// The damage keeps its fraction, while the level is cut to an int: results of 850.5 and 12.9 give
// the pair 850.5 and 12.
std::pair<double, int> getSectorWeaponDPS(const Coordinates& sector, GameScript& script)
{
    return galaxy_script::numberAndLevel(script, "Balancing_GetSectorWeaponDPS",
                                         galaxy_script::sectorArguments(sector));
}

// Returns its pair in the same order as getSectorWeaponDPS, but asks a separate Lua function.
std::pair<double, int> getSectorMiningDPS(const Coordinates& sector, GameScript& script)
{
    return galaxy_script::numberAndLevel(script, "Balancing_GetSectorMiningDPS",
                                         galaxy_script::sectorArguments(sector));
}
