#include "SectorSpecifics.h"

#include "Generation/SectorSeed.h"
#include "Generation/SectorSpecificsScript.h"
#include "Scripting/GameScript.h"
#include "Scripting/ScriptErrors.h"
#include "Scripting/ScriptTypeRegistry.h"
#include "Utilities/Format.h"
#include "Utilities/Logger.h"

#include <stdexcept>

namespace
{

// Raw values skipped before the planet draws.
constexpr int discardedDraws = 1500;
constexpr float planetProbability = 0.6f;

// A new object of the script type "Seed" holding the seed. The type belongs
// to the script bindings, above this layer, so it is found by name.
std::unique_ptr<UserObject> makeScriptSeed(const Seed& seed)
{
    std::unique_ptr<UserObject> object = createUserObject("Seed");
    auto* part = dynamic_cast<Seed*>(object.get());
    if (part == nullptr)
        throw std::runtime_error("the script type Seed holds no seed");
    *part = seed;
    return object;
}

// The data script is the modder's: an answer of the wrong type costs only
// this one field, and the script stays usable for the others.
bool askTruth(GameScript& lua, const std::string& function)
{
    try
    {
        return lua.call<bool>(function);
    }
    catch (const Scripting::traced_error& error)
    {
        Scripting::writeToLogSinks(ut::format("wrong result of function '%s' in '%s', taking false:\n%s\n", function,
                                              quotedPath(lua.path), error.what()));
        return false;
    }
}

} // namespace

SectorSpecifics::SectorSpecifics(const Coordinates& coordinates, const Seed& galaxySeed)
{
    initialize(coordinates, galaxySeed);
}

void SectorSpecifics::initialize(const Coordinates& sector, const Seed& galaxySeed)
{
    // Copies first: the arguments may be this record's own fields.
    coordinates = Coordinates(sector);
    serverSeed = Seed(galaxySeed);
    const Seed sectorSeed = makeSectorSeed(coordinates, serverSeed);

    const std::shared_ptr<GameScript> lua = sectorSpecificsScript();
    askScript(*lua, sectorSeed);
    drawPlanets(sectorSeed);
}

void SectorSpecifics::askScript(GameScript& lua, const Seed& sectorSeed)
{
    callInitialize(lua, sectorSeed);
    name = lua.call<std::string>("name");
    regular = askTruth(lua, "regular");
    offgrid = askTruth(lua, "offgrid");
    dustyness = lua.call<int>("dustyness");
    script = lua.call<std::string>("getScript");
    gates = askTruth(lua, "gates");
}

void SectorSpecifics::callInitialize(GameScript& lua, const Seed& sectorSeed)
{
    if (!lua.valid || lua.terminated)
        return;
    try
    {
        const std::unique_ptr<UserObject> sectorObject = makeScriptSeed(sectorSeed);
        const std::unique_ptr<UserObject> galaxyObject = makeScriptSeed(serverSeed);
        lua.call<std::vector<ScriptValue>>("initialize", ScriptValue(sectorObject.get()), coordinates.x, coordinates.y,
                                           ScriptValue(galaxyObject.get()));
    }
    catch (const std::exception& error)
    {
        // Seeds that cannot reach the script leave it without a sector to
        // answer for; it counts as failed like any other failed call.
        lua.onError(
            ut::format("could not execute function 'initialize' in '%s':\n%s\n", quotedPath(lua.path), error.what()));
    }
}

void SectorSpecifics::drawPlanets(const Seed& sectorSeed)
{
    Random random(sectorSeed);
    for (int draw = 0; draw < discardedDraws; ++draw)
        random.next();

    planets.clear();
    if (!random.test(planetProbability))
        return;

    PlanetSpecifics planet;
    planet.generate(random);
    planets.push_back(planet);
    planets.insert(planets.end(), planet.moons.begin(), planet.moons.end());
}

Seed makeSkyBoxSeed(const SectorSpecifics& specifics)
{
    return makeSectorSeed(specifics.coordinates, Seed(specifics.serverSeed.value + 1));
}
