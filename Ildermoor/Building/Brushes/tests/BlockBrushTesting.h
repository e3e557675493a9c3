#pragma once

// The block brush of the test program's session over a craft of one hull
// plate, with the frame's input fed through the process's GameInput as the
// session state hands it over.

#include "Components/Entity.h"
#include "Components/Plan.h"
#include "Ildermoor/Building/Brushes/BlockBrush.h"
#include "Ildermoor/Building/PlayerBuildingState.h"
#include "Ildermoor/Building/tests/BuildingTesting.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Session/Player/GameCamera.h"
#include "Ildermoor/Session/tests/SessionTesting.h"
#include "Ildermoor/UI/Input/GameInput.h"
#include "Ildermoor/UI/Input/Input.h"
#include "Ildermoor/UI/Input/KeyboardInputEvent.h"
#include "Ildermoor/UI/Input/MouseInputEvent.h"
#include "Plans/BlockPlan.h"
#include "Plans/Material.h"
#include "Utilities/Color.h"
#include "Utilities/Matrix.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <vector>

namespace blockBrushTesting
{

inline void expectNear(const glm::vec3& actual, const glm::vec3& wanted, float tolerance = 1e-3f)
{
    EXPECT_NEAR(actual.x, wanted.x, tolerance);
    EXPECT_NEAR(actual.y, wanted.y, tolerance);
    EXPECT_NEAR(actual.z, wanted.z, tolerance);
}

} // namespace blockBrushTesting

class BlockBrushOnPlate
{
public:
    static constexpr float frameSeconds = 0.016f;

    // A hull plate of the size (index 0, grey Iron) around the centre.
    static BlockPlan plate(const glm::vec3& centre, const glm::vec3& size)
    {
        BlockPlan plan;
        plan.addBlock(centre, size, -1, 0, Color(0xff808080u), Material(0), Matrix(), 1);
        return plan;
    }

    // The craft becomes a 4 x 2 x 4 plate around the centre (its top at
    // y = 1); the brush places 1 x 1 x 1 hull blocks, no mirroring.
    explicit BlockBrushOnPlate(const glm::vec3& centre = glm::vec3(0.0f))
        : BlockBrushOnPlate(plate(centre, glm::vec3(4.0f, 2.0f, 4.0f)), false)
    {
    }

    // The craft holds the plan instead; after a flight it holds it while it
    // flies away, and building mode begins again where it stops
    // (enterBuildingModeAfterFlight).
    BlockBrushOnPlate(const BlockPlan& plan, bool afterFlight)
        : state(afterFlight ? enterBuildingModeAfterFlight(*session, plan) : enterBuildingMode(*session))
    {
        GameInput::instance().forgetHeldInputs();
        session->getCraft()->get<cp::Plan>().setPlan(plan);
        // Builds the block tree.
        state.update(frameSeconds);
        state.setMirrorAxis(0);
        brush().setSize(glm::vec3(1.0f));
    }

    BlockBrush& brush() const { return state.getBlockBrush(); }
    cp::Plan& plan() const { return session->getCraft()->get<cp::Plan>(); }
    // Where the scene draws the craft.
    Matrix craftWorld() const { return drawnCraftWorld(*state.getEntity()); }

    // The state's camera looks from one plan point at another, and the
    // window's mouse and GameInput's stand in the middle of the window.
    void look(const glm::vec3& from, const glm::vec3& at, const glm::vec3& up = glm::vec3(0.0f, 0.0f, -1.0f))
    {
        const Matrix world = craftWorld();
        state.getCamera().lookAt(world.transformCoord(from), world.transformCoord(at), world.transformNormal(up));
        Input& window = *Input::getInstance();
        // Input learns the window's size in its update.
        window.update();
        window.setMousePosition(middle());
        frame({}, {middle()});
    }

    static glm::vec2 middle() { return 0.5f * Rendering::getInstance()->getRenderTargetSize(); }

    // One frame of input through GameInput, then the brush's update.
    struct Press
    {
        int key;
        bool down;
    };
    void frame(const std::vector<Press>& keys, const std::vector<glm::vec2>& mouse = {}, int button = 0,
               bool buttonDown = true)
    {
        feed(keys, mouse, button, buttonDown);
        brush().update(frameSeconds);
    }

    // A new frame of GameInput with these events; no brush is updated.
    static void feed(const std::vector<Press>& keys, const std::vector<glm::vec2>& mouse = {}, int button = 0,
                     bool buttonDown = true)
    {
        GameInput& input = GameInput::instance();
        input.update();
        for (const glm::vec2& at : mouse)
        {
            MouseInputEvent moved(-1, -1, at.x, at.y);
            input.receive(moved);
        }
        for (const Press& press : keys)
        {
            KeyboardInputEvent event(press.key, press.down ? 1 : 0);
            input.receive(event);
        }
        if (button != 0)
        {
            const glm::vec2 at = input.getMousePosition();
            MouseInputEvent clicked(button, buttonDown ? 1 : 0, at.x, at.y);
            input.receive(clicked);
        }
    }

    static int keyOf(GameInput::Action action) { return GameInput::instance().getKeyBinding(action).primaryKey; }

    SessionOnTestClient session;
    PlayerBuildingState& state;
};
