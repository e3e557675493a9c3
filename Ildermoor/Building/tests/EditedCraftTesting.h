#pragma once

// Building mode over a craft of the test program's session whose plan a test
// chooses, with its requests sent as the tools send them (an undo step
// requested right before each) and the frame's input fed through the
// process's GameInput and the window's Input, as the session state hands
// them over.

#include "Components/Entity.h"
#include "Components/Plan.h"
#include "Ildermoor/Building/Brushes/Brush.h"
#include "Ildermoor/Building/PlayerBuildingState.h"
#include "Ildermoor/Building/tests/BuildingTesting.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Session/ClientScene.h"
#include "Ildermoor/Session/Player/GameCamera.h"
#include "Ildermoor/Session/tests/SessionTesting.h"
#include "Ildermoor/UI/Input/GameInput.h"
#include "Ildermoor/UI/Input/Input.h"
#include "Ildermoor/UI/Input/MouseInputEvent.h"
#include "Messages/AddBlockTemplateMessage.h"
#include "Plans/BlockPlan.h"
#include "Plans/BlockPlanItem.h"
#include "Plans/Material.h"
#include "Utilities/Color.h"
#include "Utilities/Matrix.h"

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_keycode.h>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

class EditedCraft
{
public:
    static constexpr float frameSeconds = 0.016f;
    static constexpr int leftButton = 1;

    // One block of a test plan: its index is its place in the list.
    struct PlannedBlock
    {
        glm::vec3 position;
        glm::vec3 size = glm::vec3(1.0f);
        int parent = -1;
        int tier = 0;
    };

    // Grey hull blocks.
    static BlockPlan planOf(const std::vector<PlannedBlock>& blocks)
    {
        BlockPlan plan;
        for (std::size_t index = 0; index < blocks.size(); ++index)
        {
            const PlannedBlock& block = blocks[index];
            plan.addBlock(block.position, block.size, block.parent, int(index), Color(0xff808080u),
                          Material(block.tier), Matrix(), 1);
        }
        return plan;
    }

    // No mirroring, no Safe Mode, nothing held; the block tree is built.
    // After a flight the craft holds the plan while it flies away, and
    // building mode begins again where it stops (enterBuildingModeAfterFlight).
    explicit EditedCraft(const BlockPlan& plan, bool afterFlight = false)
        : state(afterFlight ? enterBuildingModeAfterFlight(*session, plan) : enterBuildingMode(*session))
    {
        GameInput::instance().forgetHeldInputs();
        holdCtrl(false);
        craftPlan().setPlan(plan);
        state.update(frameSeconds);
        state.setMirrorAxis(0);
        state.setSafeMode(false);
    }

    ~EditedCraft()
    {
        holdCtrl(false);
        GameInput::instance().forgetHeldInputs();
        if (Rendering* rendering = Rendering::getInstance())
            rendering->setCamera(state.getCamera());
    }

    cp::Plan& craftPlan() const { return session->getCraft()->get<cp::Plan>(); }
    // Where the scene draws the craft.
    Matrix craftWorld() const { return drawnCraftWorld(*state.getEntity()); }

    // A 1 x 1 x 1 hull block below the parent, placed as the block brush
    // places it: the undo step requested, then the Session's handler.
    void place(const glm::vec3& position, int parent)
    {
        state.requestUndoStep();
        const BlockPlan block =
            createSingleBlockPlan(position, glm::vec3(1.0f), 1, Material(0), Color(0xff808080u), Matrix());
        AddBlockTemplateMessage request(session->getScene()->getSector(), state.getEntityIndex(), parent, 0, block,
                                        true);
        session->addBlockTemplate(request);
    }

    // The state's camera, and the Rendering's, look from one plan point at
    // another; the mouse of the window and of GameInput stands at the pixel
    // (the middle of the window unless given).
    void look(const glm::vec3& from, const glm::vec3& at, const glm::vec3& up = glm::vec3(0.0f, 0.0f, -1.0f))
    {
        const Matrix world = craftWorld();
        state.getCamera().lookAt(world.transformCoord(from), world.transformCoord(at), world.transformNormal(up));
        Rendering::getInstance()->setCamera(state.getCamera());
        moveMouse(middle());
    }

    static glm::vec2 middle() { return 0.5f * Rendering::getInstance()->getRenderTargetSize(); }

    // Where a plan point shows in the window through the state's camera.
    glm::vec2 onScreen(const glm::vec3& planPoint) const
    {
        return glm::vec2(state.getCamera().project(craftWorld().transformCoord(planPoint),
                                                   Rendering::getInstance()->getRenderTargetSize()));
    }

    static void moveMouse(const glm::vec2& at)
    {
        Input& window = *Input::getInstance();
        // Input learns the window's size in its update.
        window.update();
        window.setMousePosition(at);
    }

    static void holdCtrl(bool held)
    {
        Input& keyboard = *Input::getInstance();
        SDL_Event event{};
        event.type = held ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.keysym.sym = SDLK_LCTRL;
        keyboard.processEvent(event);
        while (keyboard.popEvent() != nullptr)
        {
        }
    }

    // One frame: GameInput's mouse moves to the point (the window's too),
    // the left button goes down or up when asked, then the active brush's
    // update of dt.
    enum class Button
    {
        Unchanged,
        Down,
        Up,
    };
    void frame(const glm::vec2& mouse, Button button = Button::Unchanged, float dt = frameSeconds)
    {
        moveMouse(mouse);
        GameInput& input = GameInput::instance();
        input.update();
        MouseInputEvent moved(-1, -1, mouse.x, mouse.y);
        input.receive(moved);
        if (button != Button::Unchanged)
        {
            MouseInputEvent clicked(leftButton, button == Button::Down ? 1 : 0, mouse.x, mouse.y);
            input.receive(clicked);
        }
        state.getActiveBrush()->update(dt);
    }

    SessionOnTestClient session;
    PlayerBuildingState& state;
};
