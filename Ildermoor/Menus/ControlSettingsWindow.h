// The window "Control Settings" (300 x 200, closes on Escape, with a close
// box): the mouse sensitivity (0.05 to 5 in steps of 0.05, stored in the
// client's UserSettings and saved at once) and "Key Bindings", which hides
// this window and shows its key layout window. The key layout window lives
// in the same menu, hidden until then; closing it shows this window again.
// Showing this window hides the key layout window (which writes
// "controls.xml") and fills the slider from the settings (its handler saves
// again).
//
// A save that cannot write "settings.ini" is logged (Client::saveSettings)
// and the value stays in memory. Threads: the main thread only.
#pragma once

#include "Ildermoor/UI/UIWindow.h"

#include <glm/vec2.hpp>

class Client;
class KeyLayoutWindow;
class UIMenu;
class UISlider;

class ControlSettingsWindow : public UIWindow
{
public:
    // From position to position + (300, 200); the key layout window at the
    // same position, added to the menu and hidden. Neither menu nor client
    // is owned.
    ControlSettingsWindow(UIMenu* menu, Client* client, const glm::vec2& position);

    // The key layout window hidden, the slider from the settings.
    void onShow() override;
    // What "Key Bindings" does.
    void showKeyLayout();

    KeyLayoutWindow* getKeyLayoutWindow() const { return keyLayout; }
    UISlider* getMouseSensitivitySlider() const { return mouseSensitivity; }

private:
    Client* client;
    KeyLayoutWindow* keyLayout;
    UISlider* mouseSensitivity = nullptr;
};
