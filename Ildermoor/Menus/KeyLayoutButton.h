// One input of one action in the key layout's rows: the primary or the
// secondary slot of the action's binding in the current control style,
// showing the name of the key or mouse button bound there.
//
// A click starts a capture: the button takes its menu's input priority, so
// that every later event of the menu reaches it alone, and shows "...". The
// next key pressed becomes the slot's input on the keyboard (device 0), the
// next mouse button pressed, anywhere and the left one included, on the
// mouse (device 1); either way the caption shows its name. Escape cancels:
// the binding and the caption stay as before, so Escape can never be bound.
// Nothing checks whether another action uses the input already.
//
// A capture ends, without change, when the button is hidden (its window
// closing, its row scrolled out of the frame), disabled, taken out of the
// tree or destroyed (its row cleared), or when its menu takes the priority
// back: the menu never keeps an element as its priority that cannot take
// the key.
//
// Errors: a click while another element holds the menu's priority throws
// the menu's std::runtime_error (no press reaches the button then). Threads:
// the main thread only.
#pragma once

#include "Ildermoor/UI/Input/GameInput.h"
#include "Ildermoor/UI/Widgets/UITooltipButton.h"

#include <glm/vec2.hpp>
#include <string>

class UIMenu;

class KeyLayoutButton : public UITooltipButton
{
public:
    // The caption is the slot's key name; font size 15, not bold. The menu
    // is not owned.
    KeyLayoutButton(UIMenu* menu, GameInput::Action action, bool primary, const std::string& caption,
                    const glm::vec2& lower, const glm::vec2& upper);
    // Starts the capture.
    void onPressed() override;
    // Each ends a capture without change.
    void onHide() override;
    void setEnabled(bool value) override;

    GameInput::Action getAction() const { return action; }
    bool isPrimary() const { return primary; }
    bool isWaiting() const { return waiting; }

protected:
    // While capturing: the key, or Escape to cancel; true. Else false.
    bool onKeyDown(int key) override;
    // While capturing: the button; true. Else the plain button's handling.
    bool onMouseDown(int button) override;
    void onPriorityLost() override;

private:
    UIMenu* menu;
    GameInput::Action action;
    bool primary;
    bool waiting = false;
    std::string savedCaption;

    // Not waiting, the priority given back when this button holds it.
    void stopWaiting();
    // The capture ended without change: the caption from before it.
    void cancelCapture();
    // The capture ends with the slot's input, and its name as the caption.
    void bind(int key, int device);
};
