// Helpers of the weapons and weapon tests: a holder whose answers the test
// sets and that keeps the rays it was asked about and logs the energy
// questions ("hasEnergy 2e+06", "consumeEnergy 2e+06"); a receiver that logs
// the fire events ("onFire <weapon name> <craft> <faction>", "onStartFiring",
// "onStopFiring"); and a weapons component in a scene.
#pragma once

#include "Components/EntityDescriptor.h"
#include "Components/Weapons.h"
#include "Game/Weapon.h"
#include "PlanTesting.h"
#include "Scene/Shot.h"
#include "Scene/tests/TestScene.h"
#include "Utilities/Ray.h"

#include <limits>
#include <string>
#include <vector>

class FakeWeaponsHolder final : public cp::Weapons::IWeaponsHolder
{
public:
    bool hasFreeLineOfFire() override { return lineOfFireFree; }
    bool isLineOfFireFree(const Ray& ray) override
    {
        rays.push_back(ray);
        return lineOfFireFree;
    }
    int getParentIndex() override { return parentIndex; }
    int getFactionIndex() override { return factionIndex; }
    Matrix getFrame() override { return frame; }
    // Yes while the supply holds the amount.
    bool hasEnergy(double amount) override
    {
        log.push_back("hasEnergy " + textOf(amount));
        return amount <= energy;
    }
    void consumeEnergy(double amount) override
    {
        log.push_back("consumeEnergy " + textOf(amount));
        energy -= amount;
    }

    Matrix frame;
    bool lineOfFireFree = true;
    int parentIndex = -1;
    int factionIndex = -1;
    double energy = std::numeric_limits<double>::infinity();
    // One per salvo of one weapon.
    std::vector<Ray> rays;
    EventLog log;
};

class RecordingFireReceiver final : public cp::Weapons::FireCallbackReceiver
{
public:
    explicit RecordingFireReceiver(EventLog& log) : log(log) {}

    void onFire(cp::Weapons&, Weapon& weapon, Shot& shot) override
    {
        log.push_back("onFire " + weapon.name + " " + textOf(shot.craft) + " " + textOf(shot.faction));
        shots.push_back(&shot);
    }
    void onStartFiring(cp::Weapons&) override { log.push_back("onStartFiring"); }
    void onStopFiring(cp::Weapons&) override { log.push_back("onStopFiring"); }

    std::vector<Shot*> shots;

private:
    EventLog& log;
};

// A weapon named by the text, with the fire delay, its one shot leaving from
// its local position.
inline Weapon namedWeapon(const std::string& name, float fireDelay, const glm::vec3& localPosition = glm::vec3(0.0f))
{
    Weapon weapon;
    weapon.name = name;
    weapon.fireDelay = fireDelay;
    weapon.localPosition = localPosition;
    return weapon;
}

// A weapons component on an entity of its own in a scene, held by the fake
// holder, with the receiver listening.
struct ArmedTurret
{
    ArmedTurret()
    {
        EntityDescriptor descriptor;
        descriptor.addComponent(cp::Weapons());
        entity = scene.createEntity(descriptor);
        weapons().holder = &holder;
        weapons().fireReceivers.insert(&receiver);
    }

    cp::Weapons& weapons() { return entity->get<cp::Weapons>(); }

    TestScene scene;
    Entity* entity = nullptr;
    FakeWeaponsHolder holder;
    EventLog log;
    RecordingFireReceiver receiver{log};
};
