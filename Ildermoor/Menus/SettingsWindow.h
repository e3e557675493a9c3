// The main menu's settings hub: a window without title bar holding
// "Game", "Video", "Sound" and "Controls" (ShowSettingsButtons.h), each 280
// x 40 from x 560 to 840 on screen and 10, 60, 110 and 160 pixels below the
// window's top; the main menu places the window at (550, 100) to
// (850, 310), so they sit 10 pixels inside its edges. The buttons are
// children in screen coordinates.
//
// Threads: the main thread only.
#pragma once

#include "Ildermoor/UI/UIWindow.h"

#include <glm/vec2.hpp>

class Client;
class MainMenu;

class SettingsWindow : public UIWindow
{
public:
    // The menu is not owned; the client is not used.
    SettingsWindow(MainMenu* menu, Client* client, const glm::vec2& lower, const glm::vec2& upper);
};
