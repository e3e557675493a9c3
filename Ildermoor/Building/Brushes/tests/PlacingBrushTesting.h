#pragma once

// A brush of building mode other than the block brush, driven over the test
// session's plate (BlockBrushOnPlate) with the frame's input fed through
// GameInput and the window's mouse put where GameInput's is.

#include "Components/Entity.h"
#include "Components/Plan.h"
#include "Components/Weapons.h"
#include "Game/Inventory/Inventory.h"
#include "Game/TurretTemplate.h"
#include "Ildermoor/Building/Brushes/Brush.h"
#include "Ildermoor/Building/Brushes/tests/BlockBrushTesting.h"
#include "Ildermoor/Building/PlayerBuildingState.h"
#include "Ildermoor/Building/Statistics/BuildingStats.h"
#include "Ildermoor/Building/Windows/BuildingHud.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Session/Hud/Hud.h"
#include "Ildermoor/Session/Player/ClientPlayer.h"
#include "Ildermoor/Session/Player/GameCamera.h"
#include "Ildermoor/UI/Input/Input.h"
#include "Plans/BlockPlan.h"
#include "Plans/Material.h"
#include "Utilities/Color.h"
#include "Utilities/Matrix.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

class PlacingBrushOnPlate
{
public:
    using Press = BlockBrushOnPlate::Press;

    explicit PlacingBrushOnPlate(Brush& (*choose)(PlayerBuildingState&)) : active(choose(plate.state))
    {
        plate.state.setSnapMode(PlayerBuildingState::BlockMiddle);
    }

    // Over a craft of the plan instead, after a flight or not (BlockBrushOnPlate).
    PlacingBrushOnPlate(Brush& (*choose)(PlayerBuildingState&), const BlockPlan& plan, bool afterFlight)
        : plate(plan, afterFlight), active(choose(plate.state))
    {
        plate.state.setSnapMode(PlayerBuildingState::BlockMiddle);
    }

    PlayerBuildingState& state() const { return plate.state; }
    cp::Plan& plan() const { return plate.plan(); }
    Matrix craftWorld() const { return plate.craftWorld(); }
    BuildingStats& stats() const { return *plate.session->getHud()->getBuildingHud()->getStats(); }

    // A template of two grey hull cubes side by side along x, far from the
    // origin: the root (index 3) and its child (index 5) one unit further out.
    static BlockPlan templatePair()
    {
        BlockPlan plan;
        plan.addBlock({10.0f, 0.0f, 0.0f}, glm::vec3(1.0f), -1, 3, Color(0xff808080u), Material(0), Matrix(), 1);
        plan.addBlock({11.0f, 0.0f, 0.0f}, glm::vec3(1.0f), 3, 5, Color(0xff808080u), Material(0), Matrix(), 1);
        return plan;
    }

    // The inventory position of the player's first Iron turret, whose
    // stored item (which the brush and the session read) becomes of size 1;
    // -1 when the inventory holds none.
    int chooseIronTurretOfSizeOne() const
    {
        Inventory& inventory = *plate.session->getPlayer()->getInventory();
        for (uint32_t position = 0; position < inventory.size(); ++position)
        {
            const std::shared_ptr<TurretTemplate> turret = inventory.get<TurretTemplate>(position);
            if (turret && turret->getWeapons().getMaterial().tier == 0)
            {
                turret->size = 1.0f;
                return int(position);
            }
        }
        return -1;
    }

    // The state's camera, shaped as the window, looks from one plan point at
    // another and the mouse stands in the middle of the window; no brush is
    // updated.
    void aim(const glm::vec3& from, const glm::vec3& at, const glm::vec3& up = glm::vec3(0.0f, 0.0f, -1.0f))
    {
        const Matrix world = craftWorld();
        GameCamera& camera = state().getCamera();
        const glm::vec2 screen = Rendering::getInstance()->getRenderTargetSize();
        camera.setAspectRatio(screen.x / screen.y);
        camera.lookAt(world.transformCoord(from), world.transformCoord(at), world.transformNormal(up));
        // Input learns the window's size in its update.
        Input::getInstance()->update();
        pointAt(BlockBrushOnPlate::middle());
    }

    // Both mice at the window point (pixels, origin top left).
    static void pointAt(const glm::vec2& at)
    {
        Input::getInstance()->setMousePosition(at);
        BlockBrushOnPlate::feed({}, {at});
    }

    // The window point of a plan point, through the state's camera.
    glm::vec2 onScreen(const glm::vec3& planPoint) const
    {
        const glm::vec2 screen = Rendering::getInstance()->getRenderTargetSize();
        return glm::vec2(state().getCamera().project(craftWorld().transformCoord(planPoint), screen));
    }

    // One frame: the events (the mouse moved to the last point, both mice),
    // then the brush's update.
    void frame(const std::vector<Press>& keys, const std::vector<glm::vec2>& mouse = {}, int button = 0,
               bool buttonDown = true)
    {
        if (!mouse.empty())
            Input::getInstance()->setMousePosition(mouse.back());
        BlockBrushOnPlate::feed(keys, mouse, button, buttonDown);
        active.update(BlockBrushOnPlate::frameSeconds);
    }

    // A left click held across two frames.
    void click(int button)
    {
        frame({}, {}, button);
        frame({}, {}, button, false);
    }

    BlockBrushOnPlate plate;
    Brush& active;
};
