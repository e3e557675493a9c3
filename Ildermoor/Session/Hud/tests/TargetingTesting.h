// A session with its craft for the targeting tests, and entities made to
// order in its scene: a one-block plan at a place with the parts asked for.
#pragma once

#include "Components/BoundingBox.h"
#include "Components/BoundingSphere.h"
#include "Components/BspTree.h"
#include "Components/Durability.h"
#include "Components/EnergySystem.h"
#include "Components/Entity.h"
#include "Components/EntityDescriptor.h"
#include "Components/EntityType.h"
#include "Components/Intersection.h"
#include "Components/Name.h"
#include "Components/Owner.h"
#include "Components/Plan.h"
#include "Components/Position.h"
#include "Components/Shield.h"
#include "Components/Title.h"
#include "Components/Velocity.h"
#include "Ildermoor/Session/ClientScene.h"
#include "Ildermoor/Session/Player/ClientPlayer.h"
#include "Ildermoor/Session/Session.h"
#include "Ildermoor/Session/tests/SessionTesting.h"
#include "Plans/BlockPlan.h"
#include "Plans/Material.h"
#include "Utilities/Color.h"
#include "Utilities/Matrix.h"

#include <glm/vec3.hpp>

// Which parts a made entity gets besides type, position and plan.
enum TargetingParts : unsigned
{
    targetingBounds = 1,       // bounding sphere and box, BSP tree, intersection
    targetingEnergy = 2,       // energy system
    targetingDurability = 4,   // durability
    targetingShield = 8,       // shield
    targetingOwner = 16,       // owner
    targetingVelocity = 32,    // velocity
};

class TargetingSession
{
public:
    TargetingSession()
    {
        session->update(0.016f, false);
    }

    ClientScene& scene() const { return *session->getScene(); }
    ClientPlayer& player() const { return *session->getPlayer(); }
    Entity& craft() const { return *session->getCraft(); }

    // A one-block hull of side blockSize at the place; faction is used with
    // targetingOwner.
    Entity& add(const glm::vec3& place, unsigned parts, int faction = 0, int type = 1, float blockSize = 1.0f)
    {
        EntityDescriptor descriptor;
        descriptor.addComponent(cp::EntityType(type, nullptr));
        static_cast<cp::Position&>(*descriptor.addComponent(cp::Position())).jumpTo(place);
        static_cast<cp::Plan&>(*descriptor.addComponent(cp::Plan()))
            .setPlan(createSingleBlockPlan(glm::vec3(0.0f), glm::vec3(blockSize), 1, Material(0),
                                           Color(255, 255, 255), Matrix()));
        if (parts & targetingBounds)
        {
            descriptor.addComponent(cp::BoundingSphere());
            descriptor.addComponent(cp::BoundingBox());
            descriptor.addComponent(cp::BspTree());
            descriptor.addComponent(cp::Intersection());
        }
        if (parts & targetingEnergy)
            descriptor.addComponent(cp::EnergySystem());
        if (parts & targetingDurability)
            descriptor.addComponent(cp::Durability());
        if (parts & targetingShield)
            descriptor.addComponent(cp::Shield());
        if (parts & targetingOwner)
            static_cast<cp::Owner&>(*descriptor.addComponent(cp::Owner())).setFactionIndex(faction);
        if (parts & targetingVelocity)
            descriptor.addComponent(cp::Velocity());
        return *scene().createEntity(descriptor);
    }

    SessionOnTestClient session;
};
