/*
 * Makes block plans for scripts, either generated from a craft style or loaded from a file. The
 * two generating functions differ just in where the style comes from: a script object or a path.
 * Both read the same five further arguments into a request and share pushGeneratedPlan, which runs
 * the generator, sets the material and pushes the plan.
 */
#include "ScriptPlanFunctions.h"

#include "Generation/CraftStyle.h"
#include "Generation/PlanGenerator.h"
#include "ScriptApi/ScriptBlockPlan.h"
#include "ScriptApi/ScriptCraftStyle.h"
#include "ScriptApi/ScriptMaterial.h"
#include "Scripting/ArgumentChecks.h"
#include "Scripting/NumberArguments.h"
#include "Scripting/ScriptAPIContents.h"
#include "Utilities/Seed.h"

#include <lua.hpp>

using namespace Scripting;

namespace
{

// What GeneratePlanFromStyle and GeneratePlanFromFile read after the style.
struct PlanGenerationRequest
{
    Material material;
    bool scaleToVolume = false;
    int blockCount = 0;
    float volume = 0.0f;
    int seed = 0;
};

// Positions 6 down to 2.
PlanGenerationRequest readGenerationRequest(lua_State* state)
{
    // Reading from 6 down makes a short call fail at its highest missing position; the callers
    // read position 1 afterwards to keep to that.
    PlanGenerationRequest request;
    request.material = *checkUserObject<ScriptMaterial>(state, 6);
    request.scaleToVolume = getInt(state, 5) != 0;
    request.blockCount = getInt(state, 4);
    request.volume = getFloat(state, 3);
    request.seed = getInt(state, 2);
    return request;
}

int pushGeneratedPlan(lua_State* state, const CraftStyle& style, const PlanGenerationRequest& request)
{
    // The generator grows from the node named "root"; without it there is nothing to start from.
    if (style.getRootIndex() < 0)
        throwError(state, "craft style has no node named \"root\" to generate from");
    PlanGenerator generator(style);
    // The seed widens with its sign: 5 stays 5, and -1 becomes 18446744073709551615.
    const Seed seed(static_cast<uint64_t>(static_cast<int64_t>(request.seed)));
    BlockPlan plan = generator.generate(seed, request.volume, unsigned(request.blockCount), request.scaleToVolume);
    // The generator is given no material, so it has to be set on the finished plan, before the
    // plan is moved away.
    plan.setMaterial(request.material);
    return push(state, std::move(plan));
}

int generatePlanFromStyle(lua_State* state)
{
    const PlanGenerationRequest request = readGenerationRequest(state);
    const ScriptCraftStyle& style = *checkUserObject<ScriptCraftStyle>(state, 1);
    return pushGeneratedPlan(state, style, request);
}

int generatePlanFromFile(lua_State* state)
{
    const PlanGenerationRequest request = readGenerationRequest(state);
    // The path is read last, so a bad argument at positions 2 to 6 fails before a style is built
    // from it.
    const CraftStyle style(getString(state, 1));
    return pushGeneratedPlan(state, style, request);
}

int loadPlanFromFile(lua_State* state)
{
    const std::string path = getString(state, 1);
    BlockPlan plan;
    plan.load(path);
    return push(state, std::move(plan));
}

const std::vector<luaL_Reg> planFunctions = {{"GeneratePlanFromStyle", generatePlanFromStyle},
                                             {"GeneratePlanFromFile", generatePlanFromFile},
                                             {"LoadPlanFromFile", loadPlanFromFile}};

ScriptAPIFunctionsRegistrar planFunctionsInScripts(ScriptAPILayer::Common, 4, planFunctions);

} // namespace

const std::vector<luaL_Reg>& planScriptFunctions()
{
    return planFunctions;
}
