/*
 * Each frame applies the polled game actions first and moves the camera afterwards, so a
 * free-camera toggle already takes effect in the frame of its key press. A change of mode is
 * merely recorded in next, where the owner of the state reads it through nextState. Messages and
 * the scene are reached through the session kept by the base class.
 */
#include "PlayerFlyingState.h"

#include "ClientPlayer.h"
#include "Components/Entity.h"
#include "Components/Owner.h"
#include "GameCamera.h"
#include "Ildermoor/Session/ClientScene.h"
#include "Ildermoor/Session/Session.h"
#include "Ildermoor/UI/Input/GameInput.h"

#include <string>

PlayerFlyingState::PlayerFlyingState(ClientPlayer& player) : PlayerState(player)
{
}

// The base class has already allocated the camera, so its contents are replaced, not the object
// itself.
PlayerFlyingState::PlayerFlyingState(ClientPlayer& player, const GameCamera& previous) : PlayerState(player)
{
    *camera = previous;
}

bool PlayerFlyingState::receive(InputEvent&)
{
    return false;
}

void PlayerFlyingState::update(float dt)
{
    handleInput();
    if (freeCamera)
    {
        camera->updateFreeCamera(dt);
        return;
    }
    // Asked for anew each frame; without a craft the camera stays where it was.
    Entity* craft = player.getCraft();
    if (craft == nullptr)
        return;
    if (GameInput::instance().getControlStyle().type == GameInput::ControlStyle::MouseSteering)
        camera->chaseWithMouseSteering(dt, *craft);
    else
        camera->chaseWithKeyboardSteering(dt, *craft);
}

void PlayerFlyingState::handleInput()
{
    const GameInput& input = GameInput::instance();
    if (input.isPressed(GameInput::EnterShip))
        lookAtSelectedObject();
    if (input.isPressed(GameInput::BuildMode))
        requestBuildingMode();
    if (input.isPressed(GameInput::ToggleFreeCamera))
        freeCamera = !freeCamera;
}

void PlayerFlyingState::requestBuildingMode()
{
    // Read only after a refusal, which leaves next untouched: a building request already recorded
    // is not withdrawn.
    std::string reason;
    if (player.canBuild(reason))
        next = building;
    else
        session.addServerMessage(reason);
}

void PlayerFlyingState::lookAtSelectedObject() const
{
    // Boarding another craft is not part of this game yet: the lookup is
    // where it would begin.
    const int selected = player.getSelectedObject();
    ClientScene* scene = session.getScene();
    if (scene == nullptr || selected == player.getCraftIndex())
        return;
    Entity* object = scene->getEntity(selected);
    if (object == nullptr)
        return;
    [[maybe_unused]] const cp::Owner* owner = object->tryGet<cp::Owner>();
    [[maybe_unused]] const int faction = player.getIndex();
}
