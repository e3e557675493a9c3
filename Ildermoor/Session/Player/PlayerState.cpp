/*
 * Fits a new mode's camera to the render target and routes input events by double dispatch to
 * handlers that decline them by default.
 */
#include "PlayerState.h"

#include "ClientPlayer.h"
#include "GameCamera.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Session/Session.h"
#include "Ildermoor/UI/Input/InputEvent.h"

#include <glm/vec2.hpp>

PlayerState::PlayerState(ClientPlayer& player)
    : player(player), client(player.getClient()), session(player.getSession()), camera(std::make_unique<GameCamera>())
{
    if (const Rendering* rendering = Rendering::getInstance())
    {
        const glm::vec2 size = rendering->getRenderTargetSize();
        // A zero height would divide by zero; the camera then keeps its default aspect ratio.
        if (size.y > 0.0f)
            camera->setAspectRatio(size.x / size.y);
    }
    camera->setFarPlane(farPlane);
}

// Defined here because unique_ptr needs the complete GameCamera to delete it.
PlayerState::~PlayerState() = default;

bool PlayerState::receive(InputEvent& event)
{
    return event.dispatchTo(*this);
}

bool PlayerState::onKeyboard(KeyboardInputEvent&)
{
    return false;
}

bool PlayerState::onMouse(MouseInputEvent&)
{
    return false;
}

bool PlayerState::onText(TextInputEvent&)
{
    return false;
}
