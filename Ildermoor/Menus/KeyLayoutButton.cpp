/*
 * Captures the next key or mouse press as one binding slot of an action. onPressed takes the
 * menu's priority and sets waiting; onKeyDown and onMouseDown intercept input only under that flag
 * and end in bind or cancelCapture, which both go through stopWaiting. Hiding, disabling and
 * losing the priority also call cancelCapture, which does nothing when no capture runs.
 */
#include "KeyLayoutButton.h"

#include "Ildermoor/UI/UIMenu.h"

namespace
{

constexpr int keyLayoutButtonFontSize = 15;
constexpr int keyLayoutEscapeKey = 27;

} // namespace

KeyLayoutButton::KeyLayoutButton(UIMenu* menu, GameInput::Action action, bool primary, const std::string& caption,
                                 const glm::vec2& lower, const glm::vec2& upper)
    : UITooltipButton(menu, caption, "", lower, upper), menu(menu), action(action), primary(primary)
{
    setFontSize(keyLayoutButtonFontSize);
    setBold(false);
}

void KeyLayoutButton::onPressed()
{
    // The priority comes first: if the menu throws here, waiting and the caption are still
    // untouched.
    menu->setPriorityElement(this);
    waiting = true;
    savedCaption = getCaption();
    setCaption("...");
}

void KeyLayoutButton::onHide()
{
    UITooltipButton::onHide();
    cancelCapture();
}

void KeyLayoutButton::setEnabled(bool value)
{
    UITooltipButton::setEnabled(value);
    if (!value)
        cancelCapture();
}

void KeyLayoutButton::onPriorityLost()
{
    cancelCapture();
}

void KeyLayoutButton::cancelCapture()
{
    if (!waiting)
        return;
    stopWaiting();
    setCaption(savedCaption);
}

bool KeyLayoutButton::onKeyDown(int key)
{
    if (!waiting)
        return false;
    if (key == keyLayoutEscapeKey)
        cancelCapture();
    else
        bind(key, GameInput::keyboard);
    return true;
}

bool KeyLayoutButton::onMouseDown(int button)
{
    if (!waiting)
        return UITooltipButton::onMouseDown(button);
    bind(button, GameInput::mouse);
    return true;
}

void KeyLayoutButton::stopWaiting()
{
    // The flag falls before the priority is given back, so an onPriorityLost caused by that call
    // finds nothing to cancel.
    waiting = false;
    givePriorityBack();
}

void KeyLayoutButton::bind(int key, int device)
{
    stopWaiting();
    if (primary)
        GameInput::instance().setPrimaryKey(action, key, device);
    else
        GameInput::instance().setSecondaryKey(action, key, device);
    setCaption(getKeyName(key, device));
}
