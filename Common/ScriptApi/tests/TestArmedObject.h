// The smallest armed object: a Lua type "TestArmedObject" over a cp::Weapons
// of its own, with IArmedObject as its base and no property of its own, the
// way turret items name it. Every component it makes tells one shared
// FireCounter, so tests can count the firing changes that scripts cause.
#pragma once

#include "Components/Weapons.h"
#include "ScriptApi/ScriptArmedObject.h"
#include "Scripting/CommonScriptAPI.h"

#include <memory>

class FireCounter final : public cp::Weapons::FireCallbackReceiver
{
public:
    void onFire(cp::Weapons&, Weapon&, Shot&) override {}
    void onStartFiring(cp::Weapons&) override { ++starts; }
    void onStopFiring(cp::Weapons&) override { ++stops; }

    int starts = 0;
    int stops = 0;
};

class TestArmedObject final : public ScriptArmedObject
{
public:
    TestArmedObject();
    TestArmedObject(const TestArmedObject& other);

    const cp::Weapons& getWeapons() const override { return *weapons; }
    cp::Weapons& getWeapons() override { return *weapons; }

    // Registered at the component of every object; tests compare its counts
    // before and after a script runs.
    static FireCounter& fireCounter();

private:
    std::unique_ptr<cp::Weapons> weapons;
};

template <> ScriptTypeInfo* scriptTypeInfo<TestArmedObject>();

// The common scripts' environment with TestArmedObject installed as well.
CommonScriptAPI& armedTestAPI();
