// The world of the client control unit's tests: a fake client scene whose
// fake player flies a one-block craft (index 1) at the origin looking along
// +z, with the client control unit, a bounding sphere and a velocity but no
// thrusters; scripted input without a style yet; and a Rendering of the
// test's own with an 800 x 600 window, a 1024 x 768 render target and a
// camera 10 units behind the craft looking along +z with up +y. A frame
// updates the unit and then moves the input to the next frame.
#pragma once

#include "Components/BoundingSphere.h"
#include "Components/Children.h"
#include "Components/Entity.h"
#include "Components/EntityDescriptor.h"
#include "Components/EntityType.h"
#include "Components/Plan.h"
#include "Components/Position.h"
#include "Components/Velocity.h"
#include "FakeClientPlayer.h"
#include "FakeClientScene.h"
#include "FakeGameInput.h"
#include "Ildermoor/Rendering/tests/ScopedRendering.h"
#include "Ildermoor/SceneRendering/ClientControlUnit.h"
#include "Plans/BlockPlan.h"
#include "Utilities/Color.h"

#include <glm/vec3.hpp>

// A one-block entity of the given index, type and place, looking along +z
// unless told otherwise.
inline EntityDescriptor blockEntityAt(int index, const glm::vec3& place, int entityType = 1)
{
    EntityDescriptor descriptor;
    descriptor.index = index;
    descriptor.addComponent(cp::EntityType(entityType, nullptr));
    auto& position = static_cast<cp::Position&>(*descriptor.addComponent(cp::Position()));
    position.jumpTo(place);
    static_cast<cp::Plan&>(*descriptor.addComponent(cp::Plan())).setPlan(createSingleBlockPlan(1, Color()));
    descriptor.addComponent(cp::BoundingSphere());
    return descriptor;
}

// The same with the client control unit and a velocity: a craft.
inline EntityDescriptor craftAt(int index, const glm::vec3& place)
{
    EntityDescriptor descriptor = blockEntityAt(index, place);
    descriptor.addComponent(cp::Velocity());
    descriptor.addComponent(cp::ClientControlUnit());
    return descriptor;
}

struct PilotedCraft
{
    static constexpr float frameTime = 1.0f / 60.0f;
    static constexpr int craftIndex = 1;

    explicit PilotedCraft(const EntityDescriptor& descriptor = craftAt(craftIndex, glm::vec3(0.0f)))
        : craft(scene.createEntity(descriptor))
    {
        RenderingTestAccess::setResolution(*rendering, glm::vec2(800.0f, 600.0f));
        RenderingTestAccess::setCurrentRenderTarget(*rendering, RenderTarget(0, 0, 0, 1024, 768));
        Camera camera;
        camera.lookAt(glm::vec3(0.0f, 0.0f, -10.0f), glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
        camera.setAspectRatio(800.0f / 600.0f);
        rendering->setCamera(camera);
        player.setCraft(craft);
        scene.player = &player;
        cp::ClientControlUnit::throttleAtPress = 0.0f;
    }

    cp::ClientControlUnit& unit() { return craft->get<cp::ClientControlUnit>(); }
    const Camera& camera() { return rendering->getCamera(); }
    void setCamera(const glm::vec3& position, const glm::vec3& target, const glm::vec3& up)
    {
        Camera turned = camera();
        turned.lookAt(position, target, up);
        rendering->setCamera(turned);
    }

    void frame()
    {
        unit().update(frameTime);
        input.advance(frameTime);
    }
    void frames(int count)
    {
        for (int i = 0; i < count; ++i)
            frame();
    }
    // One frame with the action going down in it.
    void press(int action)
    {
        input.press(action);
        frame();
    }
    void release(int action)
    {
        input.release(action);
        frame();
    }

    FakeGameInput input;
    ScopedRendering rendering;
    FakeClientScene scene;
    FakeClientPlayer player;
    Entity* craft;
};
