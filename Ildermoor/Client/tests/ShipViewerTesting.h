// Frames of the ship viewer as the client runs them, for the viewer's tests:
// keys and buttons going down or up at the start of the input device's
// frame, render, the events, update, present.
#pragma once

#include <SDL2/SDL_keycode.h>
#include <memory>
#include <string>
#include <vector>

class Client;
class ClientShipViewerState;
class InputEvent;

// One frame's input. Keys not named stay as they were.
struct ShipViewerFrame
{
    std::vector<SDL_Keycode> down = {};
    std::vector<SDL_Keycode> up = {};
    std::vector<int> buttonsDown = {};
    std::vector<int> buttonsUp = {};
    std::vector<std::shared_ptr<InputEvent>> events = {};
    float timeStep = 0.016f;
};

void runShipViewerFrame(ClientShipViewerState& state, Client& client, const ShipViewerFrame& frame = {});
// The keys go down in one frame and up at the start of the next.
void tapShipViewerKeys(ClientShipViewerState& state, Client& client, const std::vector<SDL_Keycode>& keys,
                       std::vector<std::shared_ptr<InputEvent>> events = {});
// The text cut at its line feeds.
std::vector<std::string> shipViewerLines(const std::string& text);
