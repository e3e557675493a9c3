// The one Client of the test program (a process may initialise only one),
// made on first use as the program makes its own: settings.ini asks for a
// 640 x 480 window with a border and no driver warning box, in a settings
// folder of the run's own; its loading screen and main menu get a craft of
// one block at once. It is deleted, with the client's shut-down, when the
// program ends.
#pragma once

#include <SDL2/SDL_keycode.h>
#include <vector>

class Client;

Client& testClient();
// Starts the input device's frame with the keys going down (or up), as the
// main loop's pass does before its frame.
void startFrameWithKeys(Client& client, const std::vector<SDL_Keycode>& keys, bool down = true);
