/*
 * Runs a panel that can be dragged, closed and raised above its fellow windows. Events enter
 * through receive, which offers them to the children unless a drag is on; onMouse raises the
 * window before delivery, and onMouseDown decides between closing, dragging and merely consuming
 * the press. A drag moves nothing until the button is released: dragStart and the stored mouse
 * position give the offset for both the outline and the final move. Every way out of a drag passes
 * through endDrag, which keeps the dragging flag and the menu's priority in step.
 */
#include "UIWindow.h"

#include "UIChange.h"
#include "UIEnvironment.h"
#include "UIMenu.h"
#include "UIPalette.h"
#include "UISounds.h"

#include "Ildermoor/Rendering/Drawing/QuadRenderer.h"
#include "Ildermoor/Rendering/Text/TextAlignment.h"
#include "Ildermoor/UI/Input/IInputEventReceiver.h"
#include "Ildermoor/UI/Input/InputEvent.h"
#include "Ildermoor/UI/Input/MouseInputEvent.h"

#include <algorithm>
#include <vector>

namespace
{

const char* const windowFontName = "Xolonium";
constexpr int windowCaptionFontSize = 18;
constexpr int windowCloseFontSize = 23;
// The caption's box starts this far below the title bar's top; the "x"'s
// box reaches this far above it.
constexpr float windowCaptionInset = 4.0f;
constexpr float windowCloseGlyphRaise = 5.0f;
constexpr float windowShadowAlpha = 0.5f;
constexpr float windowSoundVolume = 0.85f;
constexpr int windowLeftButton = 1;
constexpr int windowEscapeKey = 27; // SDLK_ESCAPE
constexpr int windowLayerStep = 5;
const Color windowTextWhite(255, 255, 255);

// Every window of the tree below the container, in pre-order.
void collectWindowsBelow(const UIContainer& container, std::vector<UIWindow*>& windows)
{
    // A window is a container too, so both casts can match one child: it is listed first and then
    // searched for windows nested in it.
    for (UIElement* child : container.getChildren())
    {
        if (auto* window = dynamic_cast<UIWindow*>(child))
            windows.push_back(window);
        if (const auto* inner = dynamic_cast<const UIContainer*>(child))
            collectWindowsBelow(*inner, windows);
    }
}

} // namespace

// Hands a dragging window's events to its own handlers as a plain element,
// so that its children are not offered any.
class UIWindow::PlainDelivery final : public IInputEventReceiver
{
public:
    explicit PlainDelivery(UIWindow& window) : window(window) {}

    // The qualified call skips the container's override, which is where children would get the
    // event.
    bool onKeyboard(KeyboardInputEvent& event) override { return window.UIElement::onKeyboard(event); }
    // Goes to the window's own onMouse, which still raises it on a press and picks the plain
    // delivery itself while dragging.
    bool onMouse(MouseInputEvent& event) override { return window.onMouse(event); }
    bool onText(TextInputEvent& event) override { return window.UIElement::onText(event); }

private:
    UIWindow& window;
};

UIWindow::UIWindow(UIMenu* menu, const glm::vec2& lower, const glm::vec2& upper) : menu(menu)
{
    this->lower = lower;
    this->upper = upper;
}

UIWindow::UIWindow(UIMenu* menu) : UIWindow(menu, glm::vec2(0.0f), glm::vec2(0.0f))
{
}

bool UIWindow::receive(InputEvent& event)
{
    if (hidden)
        return false;
    if (!dragging)
        return UIContainer::receive(event);
    PlainDelivery plain(*this);
    return plain.receive(event);
}

bool UIWindow::onMouse(MouseInputEvent& event)
{
    if (hidden)
        return false;
    // The position this window stored last, not the event's.
    if (event.state == 1 && isMouseOver())
        bringToFront();
    // The flag is read before delivery, so a press that finds a stale drag goes to this window
    // alone, even though onMouseDown then ends that drag.
    return dragging ? UIElement::onMouse(event) : UIContainer::onMouse(event);
}

bool UIWindow::onMouseDown(int button)
{
    // Button 1 went down again: its release was lost outside the game's
    // window, and the drag would wait for it in vain.
    if (button == windowLeftButton)
        endDrag();
    // Must be tested before the title strip, which contains the close square; the other way round,
    // button 1 on the "x" of a movable window would start a drag.
    if (closeable && isMouseOverCloseSquare())
    {
        onCloseButton();
        UIEnvironment::get().playSound("interface/button_click", windowSoundVolume);
        return true;
    }
    if (button == windowLeftButton && movable && isMouseOverTitleStrip())
    {
        startDrag();
        return true;
    }
    return isMouseOver();
}

void UIWindow::onMouseUp(int button)
{
    if (button != windowLeftButton || !dragging)
        return;
    // A drag begun at (100, 50) and released at (130, 40) shifts both corners by (30, -10), so the
    // size is kept. Releasing without having moved gives an offset of zero.
    const glm::vec2 offset = mousePosition - dragStart;
    UIContainer::setLower(lower + offset);
    setUpper(upper + offset);
    endDrag();
}

bool UIWindow::onKeyDown(int key)
{
    // Independent of closeable: a window without a close box can still be closed by Escape.
    if (key != windowEscapeKey || !closeOnEscape)
        return false;
    onCloseButton();
    return true;
}

void UIWindow::startDrag()
{
    // Taken first: a refusal leaves no drag half begun.
    if (menu != nullptr)
        menu->setPriorityElement(this);
    dragStart = mousePosition;
    dragging = true;
}

void UIWindow::endDrag()
{
    if (!dragging)
        return;
    // Cleared before the priority is returned, so that if this leads back to onPriorityLost, the
    // nested endDrag finds no drag and returns.
    dragging = false;
    givePriorityBack();
}

void UIWindow::onPriorityLost()
{
    endDrag();
}

void UIWindow::close()
{
    // Hidden first, so the callback or onClose meets a window already out of sight and may show it
    // again without this undoing it.
    hide();
    if (onCloseCallback)
        onCloseCallback(*this);
    else
        onClose();
    UIEnvironment::get().playSound("interface/close_window", windowSoundVolume);
}

void UIWindow::onCloseButton()
{
    close();
}

void UIWindow::onClose()
{
}

void UIWindow::bringToFront()
{
    std::vector<UIWindow*> windows;
    if (menu != nullptr)
    {
        // The search below begins at the menu's children, so a menu that is itself a window has to
        // be added here.
        if (auto* menuWindow = dynamic_cast<UIWindow*>(static_cast<UIContainer*>(menu)))
            windows.push_back(menuWindow);
        collectWindowsBelow(*menu, windows);
    }
    for (UIWindow* window : windows)
    {
        // A layer of 50 becomes 45, and 12 becomes 10; a window below 10 is lifted to 10. The
        // other windows sink again on every call, so after eight calls one that was at 50 rests at
        // 10, where the order among windows at the limit is lost.
        if (window != this)
            window->setLayer(std::max(window->layer - windowLayerStep, lowestBackLayer));
    }
    // Outside the menu check, so a window without a menu still gets the front layer.
    setLayer(frontLayer);
}

void UIWindow::onHide()
{
    endDrag();
    UIContainer::onHide();
}

void UIWindow::show()
{
    UIContainer::show();
    bringToFront();
}

void UIWindow::setCaption(const std::string& value)
{
    changeMarkingDirty(*this, caption, value);
}

void UIWindow::setCloseable(bool value)
{
    changeMarkingDirty(*this, closeable, value);
}

void UIWindow::center()
{
    centerOnScreen();
}

bool UIWindow::isMouseOver() const
{
    const float top = hasTitleBar() ? lower.y - titleBarHeight : lower.y;
    // The comparisons are strict, so a point exactly on an edge is outside.
    return mousePosition.x > lower.x && mousePosition.x < upper.x && mousePosition.y > top && mousePosition.y < upper.y;
}

bool UIWindow::isMouseOverCloseSquare() const
{
    // With upper.x at 400 and lower.y at 100 the square spans x 370 to 400 and y 70 to 100. It
    // does not ask for closeable; callers that need a real close box test that themselves.
    return mousePosition.x > upper.x - titleBarHeight && mousePosition.x < upper.x &&
           mousePosition.y > lower.y - titleBarHeight && mousePosition.y < lower.y;
}

bool UIWindow::isMouseOverTitleStrip() const
{
    return mousePosition.x > lower.x && mousePosition.x < upper.x && mousePosition.y > lower.y - titleBarHeight &&
           mousePosition.y < lower.y;
}

void UIWindow::update()
{
    if (hidden)
        return;
    // True when the flag flips in either direction, and the dirty mark gets the hover fill
    // redrawn. It stands before the drag test, so hovering is tracked during a drag too.
    if (changeMarkingDirty(*this, closeHovered, isMouseOverCloseSquare()))
        ui::playHoverSound();
    if (!dragging)
        UIContainer::update();
}

void UIWindow::render(UIMenu& menu)
{
    if (hidden)
        return;
    if (hasTitleBar())
        renderTitleBar(menu);
    else
        menu.drawShadow(lower, upper, layer, windowShadowAlpha);
    renderBody(menu);
}

void UIWindow::renderTitleBar(UIMenu& menu) const
{
    const glm::vec2 barLower(lower.x, lower.y - titleBarHeight);
    const glm::vec2 barUpper(upper.x, lower.y);
    // Reaches to the body's upper corner, not the bar's, so one shadow lies under bar and body
    // together; that is why render draws its own only without a title bar.
    menu.drawShadow(barLower, upper, layer, windowShadowAlpha);
    menu.fillRect(barLower, barUpper, ui::windowGradientColors().front(), layer);
    menu.drawFrame(barLower, barUpper, ui::borderColor(), layer);
    if (!caption.empty())
    {
        // The caption is centred in the space left of the close box, which places it 15 pixels
        // further left than in a window without one.
        const float right = closeable ? upper.x - titleBarHeight : upper.x;
        menu.setFont(windowFontName, windowCaptionFontSize, false, false);
        menu.drawText(caption, glm::vec2(lower.x, barLower.y + windowCaptionInset), glm::vec2(right, lower.y),
                      TextAlignment::Top | TextAlignment::Center, windowTextWhite, layer);
    }
    if (closeable)
        renderCloseBox(menu);
}

void UIWindow::renderCloseBox(UIMenu& menu) const
{
    const glm::vec2 boxLower(upper.x - titleBarHeight, lower.y - titleBarHeight);
    if (closeHovered)
        menu.fillRect(boxLower, glm::vec2(upper.x, lower.y), ui::buttonHoverColor(), layer);
    menu.drawLine(boxLower, glm::vec2(boxLower.x, lower.y), ui::borderColor(), layer);
    menu.setFont(windowFontName, windowCloseFontSize, false, false);
    menu.drawText("x", glm::vec2(boxLower.x, boxLower.y - windowCloseGlyphRaise), glm::vec2(upper.x, lower.y),
                  TextAlignment::Center, windowTextWhite, layer);
}

void UIWindow::renderBody(UIMenu& menu) const
{
    // The plain colour goes first because the gradient is laid over it; the frame comes last so
    // that neither fill covers it.
    menu.fillRect(lower, upper, ui::panelColor(), layer);
    menu.fillRect(lower, upper, ui::windowGradientColors(), layer);
    menu.drawFrame(lower, upper, ui::borderColor(), layer);
}

void UIWindow::renderOverlay()
{
    if (hidden)
        return;
    if (dragging)
    {
        const glm::vec2 offset = mousePosition - dragStart;
        // Drawn directly each frame instead of through the menu, so the outline follows the mouse
        // without marking the window dirty. It includes the title strip's height even when no
        // title bar is shown.
        QuadRenderer::renderFrame(glm::vec2(lower.x, lower.y - titleBarHeight) + offset, upper + offset,
                                  ui::borderColor(), layer);
    }
    UIContainer::renderOverlay();
}
