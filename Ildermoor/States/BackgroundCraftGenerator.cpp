/*
 * Grows the block plan of a background craft through a replaceable function held behind a mutex. A
 * call to generate copies that function under the lock and runs the copy, or the built-in default
 * when none is installed. The default picks a style, a target volume and a seed from the calling
 * thread's random generator and passes them to a PlanGenerator.
 */
#include "BackgroundCraftGenerator.h"

#include "Game/Faction.h"
#include "Generation/CraftStyle.h"
#include "Generation/CraftStyleDescription.h"
#include "Generation/CraftStyleDescriptions.h"
#include "Generation/CraftStyleGenerator.h"
#include "Generation/GenerateCraftStyle.h"
#include "Generation/PlanGenerator.h"
#include "Plans/BlockPlan.h"
#include "Utilities/Random.h"
#include "Utilities/Seed.h"
#include "Utilities/TrackedMutex.h"

#include <mutex>
#include <string>
#include <utility>

namespace
{

std::mutex backgroundCraftFunctionMutex;

BackgroundCraftGenerator::Function& backgroundCraftFunction()
{
    // Made on first use and empty until install stores something; an empty function stands for the
    // default. Callers hold the mutex while they use the reference.
    static BackgroundCraftGenerator::Function function;
    return function;
}

} // namespace

BlockPlan BackgroundCraftGenerator::generate(BackgroundCraft craft)
{
    Function function;
    {
        // The lock covers only the copy. Growing a craft under it would make other workers and
        // install wait until the plan was done.
        TrackedMutex<std::mutex> lock(backgroundCraftFunctionMutex, TRACKED_LOCK_SITE, "backgroundCraftFunction");
        function = backgroundCraftFunction();
    }
    return function ? function(craft) : generateDefault(craft);
}

BackgroundCraftGenerator::Function BackgroundCraftGenerator::install(Function function)
{
    TrackedMutex<std::mutex> lock(backgroundCraftFunctionMutex, TRACKED_LOCK_SITE, "backgroundCraftFunction");
    return std::exchange(backgroundCraftFunction(), std::move(function));
}

BlockPlan BackgroundCraftGenerator::generateDefault(BackgroundCraft craft)
{
    if (craft == BackgroundCraft::MenuCraft)
        return generateMenuCraft();
    return generateLoadingScreenCraft(craft == BackgroundCraft::LoadingStation);
}

BlockPlan BackgroundCraftGenerator::generateLoadingScreenCraft(bool station)
{
    Random& random = threadRandom();
    CraftStyleDescription description;
    if (station)
        makeStationStyleDescription(description, random);
    else
        makeShipStyleDescription(description, random, false);
    CraftStyleGenerator styleGenerator(random, description);
    const CraftStyle style = generateCraftStyle(styleGenerator);
    PlanGenerator planGenerator(style);
    // The style has already drawn from the same generator, so moving this draw or the seed's can
    // change the craft that a given random state yields.
    const int volume = station ? random.getInt(10000, 30000) : random.getInt(500, 3000);
    const Seed seed = random.createSeed();
    return planGenerator.generate(seed, float(volume), station ? 7500 : 2000, true);
}

BlockPlan BackgroundCraftGenerator::generateMenuCraft()
{
    Random& random = threadRandom();
    Faction faction;
    faction.setIndex(random.getInt(0, 200000));
    const std::string styleName = "Style A";
    CraftStyle style;
    float volume = 0.0f;
    if (random.getBool())
    {
        faction.createStationStyle(styleName);
        faction.getStationStyle(styleName, style);
        volume = 50000.0f;
    }
    else
    {
        faction.createShipStyle(styleName);
        faction.getShipStyle(styleName, style);
        volume = 5000.0f;
    }
    PlanGenerator planGenerator(style);
    return planGenerator.generate(random.createSeed(), volume, 7500, true);
}
