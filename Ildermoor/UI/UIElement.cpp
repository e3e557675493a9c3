/*
 * Decodes raw input into hooks and keeps one element's rectangle, flags and tooltip. receive turns
 * events away while the element is hidden; onMouse stores the event's values first, since the
 * hooks take no event and read the fields, then reports movement, hover changes and the button in
 * that order. The held keys and buttons collected on the way drive the held hooks in update.
 * Geometry setters store and set dirty, so the visible change waits for the next draw.
 */
#include "UIElement.h"

#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/UI/Input/InputEvent.h"
#include "Ildermoor/UI/Input/KeyboardInputEvent.h"
#include "Ildermoor/UI/Input/MouseInputEvent.h"
#include "Ildermoor/UI/Input/TextInputEvent.h"
#include "IPriorityKeeper.h"
#include "UIEnvironment.h"
#include "Utilities/IndexManager.h"
#include "Utilities/Rect.h"

namespace
{

// Each constructor hands out ids of its own; nothing in the toolkit reads them.
int nextDefaultElementId()
{
    static IndexManager ids;
    return ids.getIndex();
}

int nextPlacedElementId()
{
    static IndexManager ids;
    return ids.getIndex();
}

} // namespace

UIElement::UIElement() : id(nextDefaultElementId())
{
}

UIElement::UIElement(const glm::vec2& lower, const glm::vec2& upper)
    : lower(lower), upper(upper), id(nextPlacedElementId())
{
}

UIElement::~UIElement()
{
    // The menu would hand its next event to a freed element.
    givePriorityBack();
}

void UIElement::givePriorityBack()
{
    if (priorityMenu != nullptr)
        priorityMenu->clearPriorityElement();
}

bool UIElement::receive(InputEvent& event)
{
    if (hidden)
        return false;
    return IInputEventReceiver::receive(event);
}

bool UIElement::onKeyboard(KeyboardInputEvent& event)
{
    if (event.state == 1)
    {
        // The hook runs before the key is stored, so on a first press getHeldKeys does not hold it
        // yet. A repeated press adds nothing to the set.
        const bool handled = onKeyDown(event.key);
        heldKeys.insert(event.key);
        return handled;
    }
    // A release whose press went elsewhere is not this element's.
    if (heldKeys.erase(event.key) > 0)
        onKeyUp(event.key);
    // A release is not reported as taken, so other elements holding the key can get it too.
    return false;
}

bool UIElement::onMouse(MouseInputEvent& event)
{
    mousePosition = glm::vec2(event.x, event.y);
    mouseMotion = glm::vec2(event.dx, event.dy);
    mouseWheel = event.wheel;

    bool handled = false;
    // A turn of the wheel without motion also arrives through onMouseMove.
    if (event.dx != 0.0f || event.dy != 0.0f || event.wheel != 0.0f)
        handled = onMouseMove();
    updateHover();

    if (event.state == 1)
        decodeMousePress(event.button, handled);
    else if (event.state == 0)
        decodeMouseRelease(event.button);
    return handled;
}

void UIElement::updateHover()
{
    const bool over = isMouseOver();
    if (over && !mouseOver)
        onMouseEnter();
    else if (!over && mouseOver)
        onMouseLeave();
    mouseOver = over;
}

void UIElement::decodeMousePress(int button, bool& handled)
{
    // Called wherever the mouse is; a hook that wants just the presses inside the element has to
    // test isMouseOver. A result of false leaves handled as the movement set it.
    if (onMouseDown(button))
        handled = true;
    heldButtons.insert(button);

    // Measured from the last release of any button; only the press before
    // has to have been inside. The timer runs from the first release on.
    const bool soonAfterRelease = clickTimer.isRunning() && clickTimer.getSeconds() < doubleClickSeconds;
    // onDoubleClick stands last in the condition so that it runs just when the other tests pass. A
    // press 0.3 s after the release counts, one 0.5 s after it does not, and three quick clicks
    // inside give two double clicks.
    if (soonAfterRelease && getRect().containsStrictly(lastPressPosition) && onDoubleClick())
        handled = true;
    lastPressPosition = mousePosition;
}

void UIElement::decodeMouseRelease(int button)
{
    // Unlike a key release, this is reported even when the press went to another element. A button
    // pressed here is still in the held set during the hook.
    onMouseUp(button);
    heldButtons.erase(button);
    clickTimer.restart();
}

bool UIElement::onText(TextInputEvent& event)
{
    return onTextInput(event.text);
}

void UIElement::reset()
{
    onReset();
}

void UIElement::renderOverlay()
{
    if (hidden || tooltipLines.empty() || !isMouseOver() || !UIEnvironment::get().isMouseVisible())
        return;
    UIEnvironment::get().drawTooltip(tooltipLines, int(mousePosition.x), int(mousePosition.y));
}

void UIElement::update()
{
    // Copies: a hook may hand the element a release, which changes the sets.
    for (int key : std::set<int>(heldKeys))
        onKeyHeld(key);
    for (int button : std::set<int>(heldButtons))
        onMouseHeld(button);
    if (isMouseOver())
        onHover();
}

bool UIElement::onDragAndDrop(DragAndDropEvent&)
{
    return false;
}

void UIElement::hide()
{
    if (hidden)
        return;
    hidden = true;
    dirty = true;
    onHide();
}

void UIElement::show()
{
    if (!hidden)
        return;
    hidden = false;
    dirty = true;
    onShow();
}

void UIElement::onHide()
{
}

void UIElement::onShow()
{
}

void UIElement::draw(UIMenu& menu)
{
    render(menu);
    dirty = false;
}

bool UIElement::isDirty() const
{
    return dirty;
}

void UIElement::setPosition(const glm::vec2& position)
{
    // Read before setLower changes it: (10, 10) to (60, 30) is 50 by 20, so a move to (100, 0)
    // ends at (150, 20).
    const glm::vec2 size = getSize();
    setLower(position);
    // An override of setLower may have adjusted the corner: keep the size from there.
    setUpper(lower + size);
}

void UIElement::setSize(const glm::vec2& size)
{
    // Written directly, so an override of setUpper does not run here.
    upper = lower + size;
    dirty = true;
}

void UIElement::setWidth(float width)
{
    upper.x = lower.x + width;
    dirty = true;
}

void UIElement::setHeight(float height)
{
    upper.y = lower.y + height;
    dirty = true;
}

void UIElement::setLower(const glm::vec2& value)
{
    lower = value;
    dirty = true;
}

void UIElement::setUpper(const glm::vec2& value)
{
    upper = value;
    dirty = true;
}

void UIElement::setLower(int x, int y)
{
    setLower(glm::vec2(float(x), float(y)));
}

void UIElement::setUpper(int x, int y)
{
    setUpper(glm::vec2(float(x), float(y)));
}

void UIElement::centerOnScreen()
{
    const Rendering* rendering = Rendering::getInstance();
    if (rendering == nullptr)
        return;
    const glm::vec2 screen = rendering->getResolution();
    // At 1920 by 1080, an element of 400 by 200 gets its corner at (760, 440).
    setPosition(screen / 2.0f - getSize() / 2.0f);
}

void UIElement::setDirty(bool value)
{
    dirty = value;
}

void UIElement::setLayer(int value)
{
    layer = value;
}

void UIElement::setTooltip(const std::string& text)
{
    setTooltip(text, Color(255, 255, 255), false, false);
}

void UIElement::setTooltip(const std::string& text, Color color, bool bold, bool italic)
{
    setTooltip(std::vector<UITooltipLine>{UITooltipLine{bold, italic, color, text}});
}

void UIElement::setTooltip(const std::vector<UITooltipLine>& lines)
{
    // No dirty mark is needed, as renderOverlay draws the lines every frame, outside the batches.
    tooltipLines = lines;
}

void UIElement::clearTooltip()
{
    setTooltip(std::vector<UITooltipLine>());
}

void UIElement::setVisible(bool visible)
{
    if (visible)
        show();
    else
        hide();
}

glm::vec2 UIElement::getPreferredSize(const Rect&) const
{
    return glm::vec2(50.0f, 50.0f);
}

bool UIElement::isMouseOver() const
{
    // Compares the stored position with the current rectangle, so the answer can change when the
    // element moves under a resting mouse. The edges do not count, so an element without area is
    // never hovered.
    return getRect().containsStrictly(mousePosition);
}

Rect UIElement::getRect() const
{
    Rect rect;
    rect.setBounds(lower, upper);
    return rect;
}

std::string UIElement::getTooltipText() const
{
    std::string text;
    for (const UITooltipLine& line : tooltipLines)
        text += line.text;
    return text;
}

bool UIElement::onMouseHeld(int)
{
    return false;
}

bool UIElement::onMouseDown(int)
{
    // False leaves the event for the next element in the container's order.
    return false;
}

void UIElement::onMouseUp(int)
{
}

bool UIElement::onHover()
{
    return false;
}

bool UIElement::onMouseEnter()
{
    return false;
}

bool UIElement::onMouseLeave()
{
    return false;
}

bool UIElement::onMouseMove()
{
    return false;
}

bool UIElement::onKeyDown(int)
{
    return false;
}

void UIElement::onKeyUp(int)
{
}

bool UIElement::onKeyHeld(int)
{
    return false;
}

bool UIElement::onDoubleClick()
{
    return false;
}

bool UIElement::onTextInput(const std::string&)
{
    return false;
}

void UIElement::onReset()
{
}

void UIElement::onPriorityLost()
{
}
