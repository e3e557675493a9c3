// The world of the scene effects' tests: a fake client scene whose fake
// player looks through a camera at (0, 0, -50) towards the origin with up +y
// (aspect 1), which is also the camera of a Rendering of the test's own;
// clean shader caches; plans built from lists of blocks, and entities made
// from them in the scene.
#pragma once

#include "Components/BoundingSphere.h"
#include "Components/Entity.h"
#include "Components/EntityDescriptor.h"
#include "Components/EntityType.h"
#include "Components/Plan.h"
#include "Components/Position.h"
#include "FakeClientPlayer.h"
#include "FakeClientScene.h"
#include "Ildermoor/Rendering/Camera/Camera.h"
#include "Ildermoor/Rendering/tests/ScopedRendering.h"
#include "Ildermoor/Rendering/tests/ShaderTesting.h"
#include "Plans/BlockPlan.h"
#include "Plans/Material.h"
#include "Utilities/Color.h"
#include "Utilities/Matrix.h"

#include <algorithm>
#include <glm/vec3.hpp>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

// One block of a test plan: centre, full size, block type id, material tier
// and the block's own colour.
struct EffectTestBlock
{
    glm::vec3 position;
    glm::vec3 size = glm::vec3(1.0f);
    int type = 1;
    int material = 0;
    Color color = Color(0.0f, 1.0f, 0.0f);
};

// The blocks in list order, indices 0, 1, ..., all children of the first.
inline BlockPlan effectTestPlan(const std::vector<EffectTestBlock>& blocks)
{
    BlockPlan plan;
    for (const EffectTestBlock& block : blocks)
        plan.addBlock(block.position, block.size, plan.getItems().empty() ? -1 : 0, -1, block.color,
                      Material(block.material), Matrix(), block.type);
    return plan;
}

class EffectTest : public ShaderObjectTest
{
protected:
    ScopedRendering rendering;
    Camera camera;
    FakeClientPlayer player;
    FakeClientScene scene;

    EffectTest()
    {
        camera.lookAt({0, 0, -50}, {0, 0, 0}, {0, 1, 0});
        rendering->setCamera(camera);
        player.camera = &camera;
        scene.player = &player;
    }

    // Without plan, bounding sphere or further components until added: the
    // type and a position at the place.
    static EntityDescriptor entityAt(int index, const glm::vec3& place, int entityType = 1)
    {
        EntityDescriptor descriptor;
        descriptor.index = index;
        descriptor.addComponent(cp::EntityType(entityType, nullptr));
        static_cast<cp::Position&>(*descriptor.addComponent(cp::Position())).jumpTo(place);
        return descriptor;
    }

    // With the plan and a bounding sphere.
    static EntityDescriptor entityAt(int index, const glm::vec3& place, const BlockPlan& plan, int entityType = 1)
    {
        EntityDescriptor descriptor = entityAt(index, place, entityType);
        static_cast<cp::Plan&>(*descriptor.addComponent(cp::Plan())).setPlan(plan);
        descriptor.addComponent(cp::BoundingSphere());
        return descriptor;
    }

    // The descriptor with the components added, made in the scene.
    Entity* make(EntityDescriptor descriptor, std::initializer_list<const cp::BaseComponent*> components = {})
    {
        for (const cp::BaseComponent* component : components)
            descriptor.addComponent(*component);
        return scene.createEntity(descriptor);
    }

    // An entity put into the scene as it is: its components are never
    // started, so a component that needs a plan may go without one.
    Entity* insertUnstarted(int index, std::initializer_list<const cp::BaseComponent*> components)
    {
        auto entity = std::make_unique<Entity>(&scene);
        entity->addComponent(cp::EntityType(1, nullptr));
        entity->addComponent(cp::Position());
        for (const cp::BaseComponent* component : components)
            entity->addComponent(*component);
        entity->setIndex(index);
        scene.addEntity(entity.get());
        return entity.release();
    }

    // The recorded adder calls that start with the kind ("glow", "sparks" ...).
    std::vector<std::string> callsOf(const std::string& kind) const
    {
        std::vector<std::string> found;
        std::copy_if(scene.calls.begin(), scene.calls.end(), std::back_inserter(found),
                     [&](const std::string& call) { return call.rfind(kind + " ", 0) == 0; });
        return found;
    }
};
