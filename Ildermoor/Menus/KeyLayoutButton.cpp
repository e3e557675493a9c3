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

KeyLayoutButton::~KeyLayoutButton()
{
    // A row cleared or a window deleted during a capture: the menu would
    // hand its next event to a freed button.
    stopWaiting();
}

void KeyLayoutButton::onPressed()
{
    menu->setPriorityElement(this);
    waiting = true;
    savedCaption = getCaption();
    setCaption("...");
}

void KeyLayoutButton::onHide()
{
    UITooltipButton::onHide();
    if (!waiting)
        return;
    stopWaiting();
    setCaption(savedCaption);
}

bool KeyLayoutButton::onKeyDown(int key)
{
    if (!waiting)
        return false;
    stopWaiting();
    if (key == keyLayoutEscapeKey)
        setCaption(savedCaption);
    else
        bind(key, GameInput::keyboard);
    return true;
}

bool KeyLayoutButton::onMouseDown(int button)
{
    if (!waiting)
        return UITooltipButton::onMouseDown(button);
    stopWaiting();
    bind(button, GameInput::mouse);
    return true;
}

void KeyLayoutButton::stopWaiting()
{
    waiting = false;
    if (menu != nullptr && menu->getPriorityElement() == this)
        menu->clearPriorityElement();
}

void KeyLayoutButton::bind(int key, int device)
{
    if (primary)
        GameInput::instance().setPrimaryKey(action, key, device);
    else
        GameInput::instance().setSecondaryKey(action, key, device);
    setCaption(getKeyName(key, device));
}
