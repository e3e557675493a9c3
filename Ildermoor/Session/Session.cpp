#include "Session.h"

Session::Session(Client& client, bool buildStation, const std::string& playerName)
    : client(&client), buildStation(buildStation), playerName(playerName)
{
}

Session::~Session() = default;

bool Session::receive(InputEvent&)
{
    return false;
}

bool Session::onKeyboard(KeyboardInputEvent&)
{
    return false;
}

bool Session::onMouse(MouseInputEvent&)
{
    return false;
}

bool Session::onText(TextInputEvent&)
{
    return false;
}

void Session::update(float, bool)
{
}

void Session::render()
{
}

void Session::notifyResolutionChanged()
{
}
