// UIMenu's frame: input with a priority element, the status line, the
// per-frame update and the walk of the draw list.

#include "UIMenu.h"

#include "UIPalette.h"

#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/GL/RequireRendering.h"
#include "Ildermoor/Rendering/Text/TextAlignment.h"
#include "Ildermoor/Rendering/Text/TextRenderer.h"

#include <stdexcept>

namespace
{

// The status line: its font, and its text box from 10 pixels off the left
// edge and 32.5 above the bottom to the screen's bottom-right corner.
const char* const statusFontName = "Xolonium";
constexpr int statusFontSize = 25;
constexpr float statusTextLeft = 10.0f;
// On a screen 1080 pixels high the text box starts at 1080 - 32.5 = 1047.5, inside the bar, which
// starts at 1080 - 40 = 1040.
constexpr float statusTextRise = 32.5f;
// The bar behind it.
constexpr float statusBarHeight = 40.0f;

} // namespace

UIMenu::UIMenu()
{
    // statusDuration is still 0 here, so no elapsed time counts as showing a status and the hint
    // is drawn until the first message.
    statusTimer.start();
}

UIMenu::~UIMenu()
{
    UIContainer::clear();
    // A holder that outlives the menu would otherwise keep a priorityMenu pointer to a destroyed
    // object.
    clearPriorityElement();
}

bool UIMenu::receive(InputEvent& event)
{
    if (hidden)
        return false;
    // Hidden or out of the tree, it would take every event unseen, and
    // nothing would end its hold.
    if (priorityElement != nullptr && !showsElement(*priorityElement))
        takeBackPriority();
    // Tested afresh, because takeBackPriority may just have emptied it, or onPriorityLost may have
    // set another element, which then gets this event.
    if (priorityElement == nullptr)
        return UIContainer::receive(event);
    priorityElement->receive(event);
    return true;
}

void UIMenu::setPriorityElement(UIElement* element)
{
    // The argument is not looked at first, so even null throws while an element holds priority.
    // Releasing goes through clearPriorityElement.
    if (priorityElement != nullptr)
        throw std::runtime_error("There is already an element with priority");
    priorityElement = element;
    if (element != nullptr)
        element->priorityMenu = this;
}

void UIMenu::clearPriorityElement()
{
    if (priorityElement != nullptr)
        priorityElement->priorityMenu = nullptr;
    priorityElement = nullptr;
}

void UIMenu::takeBackPriority()
{
    UIElement* holder = priorityElement;
    if (holder == nullptr)
        return;
    // Cleared before the holder is told, so that onPriorityLost finds the menu free and may set a
    // new priority element without the exception. The local pointer keeps the holder reachable for
    // that call.
    clearPriorityElement();
    holder->onPriorityLost();
}

bool UIMenu::showsElement(const UIElement& element) const
{
    return !hidden && showsWithin(*this, element);
}

// Searches depth first and compares addresses. The container passed in is not itself compared,
// only what lies below it.
bool UIMenu::showsWithin(const UIContainer& container, const UIElement& element)
{
    for (const UIElement* child : container.getChildren())
    {
        // This comes before the comparison, so a hidden element is not found even when it is the
        // one looked for, nor is anything beneath it.
        if (child->hidden)
            continue;
        if (child == &element)
            return true;
        const auto* inner = dynamic_cast<const UIContainer*>(child);
        if (inner != nullptr && showsWithin(*inner, element))
            return true;
    }
    return false;
}

void UIMenu::setStatusBarShown(bool shown)
{
    if (shown == statusBarShown)
        return;
    statusBarShown = shown;
    // The bar is part of a batch's triangles, so it appears or goes only with a rebuild.
    dirty = true;
}

void UIMenu::setTooltip(const std::string& text)
{
    hintText = text;
}

void UIMenu::showError(const std::string& text)
{
    showStatus(text, ui::errorColor());
}

void UIMenu::showWarning(const std::string& text)
{
    showStatus(text, ui::warningColor());
}

void UIMenu::showMessage(const std::string& text)
{
    showStatus(text, ui::messageColor());
}

// Needs no dirty mark: drawStatusLine reads these fields every frame, outside the batches.
// Restarting the timer gives a new text its full time even when it replaces one still showing.
void UIMenu::showStatus(const std::string& text, const Color& color)
{
    statusColor = color;
    statusText = text;
    statusTimer.restart();
    statusDuration = statusSeconds;
}

void UIMenu::update()
{
    // A hint lives from the update that sets it to the next one.
    hintText.clear();
    UIContainer::update();
}

void UIMenu::render(UIMenu&)
{
    const Rendering* rendering = Rendering::getInstance();
    if (hidden || !statusBarShown || rendering == nullptr)
        return;
    const glm::vec2 screen = rendering->getResolution();
    fillRect(glm::vec2(0.0f, screen.y - statusBarHeight), screen, ui::backdropColor(), layer);
}

void UIMenu::renderOverlay()
{
    if (hidden)
        return;
    Rendering& rendering = requireRendering("UIMenu::renderOverlay");
    // Must precede the walk, since a rebuild replaces the batches and the list whose entries point
    // to them.
    if (isDirty())
        draw(*this);
    rendering.setBlendMode(Rendering::BlendMode::Alpha);
    rendering.disableZBuffer();
    for (const DrawEntry& entry : drawList)
    {
        // An entry carries either an element or a batch, so without an element the batch is set.
        if (entry.element != nullptr)
            entry.element->renderOverlay();
        else
            drawBatch(*entry.batch);
    }
    // With the depth test off, drawing last puts it on top, so an open list is not covered by
    // elements of higher layers.
    if (priorityElement != nullptr)
        priorityElement->renderOverlay();
    drawStatusLine();
}

void UIMenu::drawStatusLine() const
{
    const glm::vec2 screen = requireRendering("UIMenu::drawStatusLine").getResolution();
    // For a duration of 5 s the status still shows at 4.9 s and gives way to the hint at exactly
    // 5.
    const bool statusShowing = statusTimer.getSeconds() < double(statusDuration);
    const TextRenderer text(statusFontName, statusFontSize, true, false);
    text.render(statusShowing ? statusText : hintText, glm::vec2(statusTextLeft, screen.y - statusTextRise), screen,
                TextAlignment::Left, statusShowing ? statusColor : ui::statusTextColor(), layer);
}
