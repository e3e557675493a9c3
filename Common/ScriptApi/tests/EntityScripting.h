// Game scripts of a scene and a small scene to run them in: how the tests
// reach the bindings that need a scene (entities, components, descriptors).
#pragma once

#include "ScriptApiTesting.h"

#include "Components/Entity.h"
#include "Components/EntityDescriptor.h"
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
