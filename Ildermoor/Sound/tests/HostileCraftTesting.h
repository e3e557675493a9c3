// Craft for the hostile check, the music selection and its benchmark: a
// scene with the player's faction (index 1), own craft and foreign craft,
// each with the owner, control unit, velocity and bounding sphere that make
// it a candidate. An own craft carries one block of 2 x 2 x 2 at its centre
// (bounding radius sqrt(3)); a foreign craft has no plan (radius 0) and,
// when armed, one weapon whose shots do damage.
//
// Header-only and free of GoogleTest, so that the benchmark shares it.
#pragma once

#include "Components/BoundingSphere.h"
#include "Components/ControlUnit.h"
#include "Components/Entity.h"
#include "Components/EntityDescriptor.h"
#include "Components/EntityType.h"
#include "Components/Owner.h"
#include "Components/Plan.h"
#include "Components/Position.h"
#include "Components/Velocity.h"
#include "Components/Weapons.h"
#include "Game/Faction.h"
#include "Game/Weapon.h"
#include "Plans/BlockPlan.h"
#include "Plans/Material.h"
#include "Scene/FakeScene.h"
#include "Scene/Projectile.h"
#include "Utilities/Color.h"
#include "Utilities/Matrix.h"

#include <glm/vec3.hpp>

class HostileCraftScene
{
public:
    static constexpr int playerFaction = 1;

    HostileCraftScene() { player.setIndex(playerFaction); }

    Entity& addOwnCraft(const glm::vec3& position, const glm::vec3& velocity = glm::vec3(0.0f))
    {
        EntityDescriptor descriptor = candidate(playerFaction, position, velocity);
        static_cast<cp::Plan&>(*descriptor.addComponent(cp::Plan()))
            .setPlan(
                createSingleBlockPlan(glm::vec3(0.0f), glm::vec3(2.0f), 1, Material(0), Color(0xffffffffu), Matrix()));
        return *scene.createEntity(descriptor);
    }

    Entity& addForeignCraft(int faction, const glm::vec3& aim, bool firing, bool armed = true)
    {
        EntityDescriptor descriptor = candidate(faction, glm::vec3(1000.0f, 0.0f, 0.0f), glm::vec3(0.0f));
        cp::ControlUnit& control = descriptor.get<cp::ControlUnit>();
        control.desiredVelocity = aim;
        control.actions = firing ? cp::ControlUnit::fire : 0;
        Weapon weapon;
        Projectile shell;
        shell.component(ShotComponentType::Damage).number = armed ? 10.0f : 0.0f;
        weapon.shot.setProjectile(shell);
        static_cast<cp::Weapons&>(*descriptor.addComponent(cp::Weapons())).addWeapon(weapon);
        return *scene.createEntity(descriptor);
    }

    FakeScene scene;
    Faction player;

private:
    EntityDescriptor candidate(int faction, const glm::vec3& position, const glm::vec3& velocity)
    {
        EntityDescriptor descriptor;
        descriptor.index = nextIndex++;
        descriptor.addComponent(cp::EntityType(1, nullptr));
        static_cast<cp::Position&>(*descriptor.addComponent(cp::Position())).jumpTo(position);
        static_cast<cp::Velocity&>(*descriptor.addComponent(cp::Velocity())).setVelocity(velocity);
        static_cast<cp::Owner&>(*descriptor.addComponent(cp::Owner())).setFactionIndex(faction);
        descriptor.addComponent(cp::ControlUnit());
        descriptor.addComponent(cp::BoundingSphere());
        return descriptor;
    }

    int nextIndex = 1;
};
