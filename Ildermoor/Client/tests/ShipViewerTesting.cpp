/*
 * Feeds the ship viewer state hand-made SDL events, one frame at a time. The events go straight to
 * the client's Input rather than through SDL's queue, so input state is complete before the state
 * renders, receives its UI events and updates. A tap builds on this with one full frame, then the
 * release.
 */
#include "ShipViewerTesting.h"

#include "ClientTesting.h"

#include "Ildermoor/Client/Client.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/States/ClientShipViewerState.h"
#include "Ildermoor/UI/Input/Input.h"
#include "Ildermoor/UI/Input/InputEvent.h"

#include <SDL2/SDL.h>
#include <cstdint>
#include <gtest/gtest.h>
#include <sstream>
#include <utility>

void runShipViewerFrame(ClientShipViewerState& state, Client& client, const ShipViewerFrame& frame)
{
    Input& input = *client.getInput();
    input.beginFrame();
    // Downs go before ups, so a key named in both lists ends the frame released.
    for (const auto& [keys, type] : {std::pair(&frame.down, SDL_KEYDOWN), std::pair(&frame.up, SDL_KEYUP)})
        for (const SDL_Keycode key : *keys)
        {
            SDL_Event event = {};
            event.type = type;
            event.key.keysym.sym = key;
            input.processEvent(event);
        }
    for (const auto& [buttons, type] :
         {std::pair(&frame.buttonsDown, SDL_MOUSEBUTTONDOWN), std::pair(&frame.buttonsUp, SDL_MOUSEBUTTONUP)})
        for (const int button : *buttons)
        {
            SDL_Event event = {};
            event.type = type;
            event.button.button = uint8_t(button);
            input.processEvent(event);
        }
    state.render();
    // A refused event fails the test, but the frame still runs to its end.
    for (const std::shared_ptr<InputEvent>& event : frame.events)
        EXPECT_TRUE(state.receive(*event));
    state.update(frame.timeStep);
    Rendering::getInstance()->present(false);
}

void tapShipViewerKeys(ClientShipViewerState& state, Client& client, const std::vector<SDL_Keycode>& keys,
                       std::vector<std::shared_ptr<InputEvent>> events)
{
    runShipViewerFrame(state, client, {.down = keys, .events = std::move(events)});
    // Released only after a full frame, so the state has updated once with the keys held.
    startFrameWithKeys(client, keys, false);
}

std::vector<std::string> shipViewerLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    // A final line feed adds no empty line: "a\n\nb\n" gives "a", "" and "b", and empty text gives
    // no lines.
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}
