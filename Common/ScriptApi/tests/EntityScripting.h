// A scene with a ship, a station and a bare entity, and game scripts of that
// scene that run bits of Lua, for the tests of the Entity type and its
// method families.
#pragma once

#include "CommonTestScripts.h"
#include "ScriptApiTesting.h"

#include "Components/ClientHooks.h"
#include "Components/Entity.h"
#include "Components/EntityType.h"
#include "Components/Position.h"
#include "Components/ShipDescriptor.h"
#include "Components/StationDescriptor.h"
#include "Scene/FakeScene.h"
#include "Scripting/GameScript.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <vector>

// A game script of a scene, owned by the entity when one is given, whose
// function run(code) runs the code as a chunk.
class SceneScript : public GameScript
{
public:
    explicit SceneScript(Scene* ofScene, Entity* owner = nullptr)
    {
        initFromString("function run(code) return load(code)() end", CommonScriptAPI::shared());
        scene = ofScene;
        entity = owner;
    }

    std::vector<ScriptValue> run(const std::string& code) { return call("run", {ScriptValue(code)}); }

    // The type and text of the one value the code returns, as resultOf gives them.
    std::string resultOf(const std::string& code)
    {
        const std::vector<ScriptValue> results = run("local value = (function() " + code +
                                                     " end)()\n"
                                                     "return type(value) .. ' ' .. tostring(value)");
        const auto* text = results.size() == 1 ? std::get_if<std::string>(&results[0]) : nullptr;
        return text != nullptr ? *text : "no result";
    }

    // What the script writes to the console while the code runs.
    std::string logOf(const std::string& code)
    {
        CoutCapture console;
        run(code);
        return console.str();
    }
};

inline EntityDescriptor bareDescriptor(int index)
{
    EntityDescriptor descriptor;
    descriptor.index = index;
    descriptor.addComponent(cp::EntityType(200, nullptr));
    descriptor.addComponent(cp::Position());
    return descriptor;
}

// A scene with a ship (index 1), a station (index 2) and an entity with a
// type and a position only (index 3).
struct CraftScene
{
    CraftScene()
    {
        ShipDescriptor shipDescriptor;
        shipDescriptor.index = 1;
        ship = scene.createEntity(shipDescriptor);
        StationDescriptor stationDescriptor;
        stationDescriptor.index = 2;
        station = scene.createEntity(stationDescriptor);
        bare = scene.createEntity(bareDescriptor(3));
    }

    FakeScene scene;
    Entity* ship = nullptr;
    Entity* station = nullptr;
    Entity* bare = nullptr;
};

struct EntityCase
{
    const char* code;
    const char* result;
    const char* error = "";
};

// Each case in a new script of the scene, since a failure ends its script.
inline void expectEntityCases(Scene& scene, std::initializer_list<EntityCase> cases)
{
    for (const EntityCase& c : cases)
    {
        SCOPED_TRACE(c.code);
        SceneScript script(&scene);
        if (*c.error == '\0')
        {
            EXPECT_EQ(script.resultOf(c.code), c.result);
            continue;
        }
        const std::string log = script.logOf(c.code);
        EXPECT_NE(log.find(c.error), std::string::npos) << log;
    }
}

// The log of a construction that gives nil in the script.
inline std::string failedConstruction(SceneScript& script, const std::string& construction)
{
    CoutCapture console;
    EXPECT_EQ(script.run("return " + construction + " == nil"), std::vector<ScriptValue>{ScriptValue(1)});
    return console.str();
}

// The client factory of the entity tests: it makes the scripts component, so
// ships and stations made while it is installed carry one.
inline cp::BaseComponent* makeCommonTestScripts(int type)
{
    return cp::ComponentType(type) == cp::ComponentType::Scripts ? new CommonTestScripts() : nullptr;
}

// Keeps that factory installed for its lifetime, then none.
struct CommonTestScriptsFactory
{
    CommonTestScriptsFactory()
    {
        cp::ClientHooks hooks;
        hooks.createComponent = makeCommonTestScripts;
        cp::installClientHooks(hooks);
    }
    ~CommonTestScriptsFactory() { cp::installClientHooks({}); }

    CommonTestScriptsFactory(const CommonTestScriptsFactory&) = delete;
    CommonTestScriptsFactory& operator=(const CommonTestScriptsFactory&) = delete;
};

// A CraftScene whose ship and station carry a scripts component (the bare
// entity has none).
struct ScriptedCraftScene
{
    CommonTestScriptsFactory factory;
    CraftScene craft;
};
