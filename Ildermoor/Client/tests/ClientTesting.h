// The one Client of the test program (a process may initialise only one),
// made on first use as the program makes its own: settings.ini asks for a
// 640 x 480 window with a border, no driver warning box and a small sky
// (background and planets), in a settings folder of the run's own; its
// loading screen and main menu get a craft of one block at once. It is
// deleted, with the client's shut-down, when the program ends.
#pragma once

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_keycode.h>
#include <cstdint>
#include <string>
#include <vector>

class Client;
class Color;

Client& testClient();
// SDL's event of the key going down (or up), as the window would send it.
SDL_Event keyEvent(SDL_Keycode key, bool down);
// Starts the input device's frame with the keys going down (or up), as the
// main loop's pass does before its frame.
void startFrameWithKeys(Client& client, const std::vector<SDL_Keycode>& keys, bool down = true);
// The back buffer's pixels as glReadPixels gives them (RGBA, the bottom row
// first), saved the right way up as <name>.png in the folder that
// VANTREL_PICTURE_FOLDER names, to look at; nothing without it.
void saveClientPicture(const std::vector<uint8_t>& pixels, int width, int height, const std::string& name);
// A picture read back from GL (its bottom row first) as rows from the top;
// saved as <name>.png to look at when VANTREL_PICTURE_FOLDER is set.
std::vector<Color> rowsFromTheTop(const std::vector<Color>& bottomUp, int width, int height, const std::string& name);
