/*
 * Shows a column of elements through a fixed window with a scroll bar at its right. Wheel, drag,
 * track clicks and scrollSteps all end in scrollBy, which clamps the position, shifts the content
 * by the distance really moved and updates what is visible. Adding content or changing a padding
 * recomputes the range first. The two scroll buttons are children but not content, so they neither
 * move nor count towards the range.
 */
#include "UIScrollFrame.h"

#include "Ildermoor/UI/Widgets/ScrollButton.h"
#include "UIMenu.h"
#include "UIPalette.h"

#include "Ildermoor/UI/Input/MouseInputEvent.h"

#include <algorithm>
#include <cmath>

UIScrollFrame::UIScrollFrame(const glm::vec2& lower, const glm::vec2& upper)
{
    this->lower = lower;
    this->upper = upper;
    // The buttons are placed relative to the frame, so its size is needed here and not its
    // corners.
    const glm::vec2 size = upper - lower;
    // Through the plain container: children, but no content.
    UIContainer::addChild(
        new ScrollButton(this, glm::vec2(size.x - barWidth, 0.0f), glm::vec2(size.x, barWidth), -1));
    UIContainer::addChild(
        new ScrollButton(this, glm::vec2(size.x - barWidth, size.y - barWidth), glm::vec2(size.x, size.y), 1));
}

bool UIScrollFrame::onMouse(MouseInputEvent& event)
{
    if (hidden)
        return false;
    // Over the frame by the position of the event before: the wheel's own
    // event may carry none.
    if (event.wheel != 0.0f && isMouseOver())
    {
        // A positive wheel value scrolls up: with a step of 30, a wheel of 1 gives -30. The event
        // counts as handled even at the end of the range.
        scrollBy(int(std::trunc(float(step) * -event.wheel)));
        return true;
    }
    return UIContainer::onMouse(event);
}

void UIScrollFrame::update()
{
    if (hidden)
        return;
    UIContainer::update();
    // Worked out at each update, and onMouseDown relies on the stored result to tell a grab from a
    // click on the track.
    const bool hovered = isMouseOverHandle();
    if (hovered != handleHovered)
    {
        handleHovered = hovered;
        dirty = true;
    }
    if (dragging)
        dragHandle();
}

void UIScrollFrame::dragHandle()
{
    dirty = true;
    // With nothing to scroll the handle fills the track and cannot move.
    if (maxScroll == minScroll)
        return;
    // The lower limit of 1 keeps the integer division below from dividing by zero when a step is
    // less than a pixel.
    const float pixelsPerStep = std::max(float(step) / float(maxScroll - minScroll) * trackLength(), 1.0f);
    // The distance from the handle's top to where it should be for the grabbed point to stay under
    // the mouse.
    const int pixelsToGo = int(std::trunc(mousePosition.y - float(grabOffset) - handleTop()));
    // Moves in whole steps: at 5 pixels per step, 12 pixels give 2 steps, and the remaining 2
    // pixels wait for further movement.
    scrollBy(step * (pixelsToGo / int(pixelsPerStep)));
}

void UIScrollFrame::render(UIMenu& menu)
{
    if (hidden)
        return;
    updateVisibility();
    menu.fillRect(lower, upper, ui::panelColor(), layer);
    menu.drawFrame(lower, upper, ui::borderColor(), layer);

    const glm::vec2 barLower(upper.x - barWidth, lower.y);
    menu.fillRect(barLower, upper, ui::panelColor(), layer);
    menu.drawFrame(barLower, upper, ui::borderColor(), layer);

    glm::vec2 handleLower;
    glm::vec2 handleUpper;
    getHandleRect(handleLower, handleUpper);
    // Dragging is tested first, so the handle keeps its pressed look when the mouse slips off it.
    const Color handleColor = dragging        ? ui::buttonPressedColor()
                              : handleHovered ? ui::buttonHoverColor()
                                              : ui::buttonColor();
    menu.fillRect(handleLower, handleUpper, handleColor, layer);
    menu.drawFrame(handleLower, handleUpper, ui::borderColor(), layer);
}

UIElement* UIScrollFrame::addChild(UIElement* child)
{
    if (UIContainer::addChild(child) == nullptr)
        return nullptr;
    content.push_back(child);
    // The caller places the child as if nothing were scrolled; at position 30 a child meant for y
    // = 50 is moved to 20 to line up with the rest.
    child->setPosition(child->lower - glm::vec2(0.0f, float(position)));
    updateRange();
    updateVisibility();
    return child;
}

void UIScrollFrame::clear()
{
    std::vector<UIElement*> deleted;
    // The list is emptied before the deletions, so content holds no pointer to a deleted element
    // while they run.
    deleted.swap(content);
    for (UIElement* element : deleted)
    {
        UIContainer::removeChild(element);
        delete element;
    }
}

// Detaches without deleting, unlike clear. A child that is not content, such as a scroll button,
// leaves the content list unchanged.
void UIScrollFrame::removeChild(UIElement* child)
{
    // A content entry left behind would be moved after its owner deleted it.
    content.erase(std::remove(content.begin(), content.end(), child), content.end());
    UIContainer::removeChild(child);
}

void UIScrollFrame::scrollBy(int delta)
{
    const int newPosition = std::min(std::max(position + delta, minScroll), maxScroll);
    // The distance after clamping, not delta: from 90 with a maximum of 100, a delta of 30 moves
    // the content by 10. Using delta would let content and position drift apart.
    const float moved = float(newPosition - position);
    if (newPosition != position)
        dirty = true; // the handle moves, also without content
    position = newPosition;
    for (UIElement* element : content)
        element->setPosition(element->lower - glm::vec2(0.0f, moved));
    updateVisibility();
}

void UIScrollFrame::scrollSteps(int steps)
{
    scrollBy(steps * step);
}

void UIScrollFrame::updateRange()
{
    // In content coordinates: frame-relative y with the scrolling undone.
    int top = 0;
    int bottom = 0;
    if (!content.empty())
    {
        // Starts from a real element and not from 0, so content lying wholly below the top is
        // measured correctly.
        float highest = content.front()->lower.y;
        float lowest = content.front()->upper.y;
        for (const UIElement* element : content)
        {
            highest = std::min(highest, element->lower.y);
            lowest = std::max(lowest, element->upper.y);
        }
        // For a frame at y = 100 scrolled by 40, an element now at 80 has the content position 80
        // - 100 + 40 = 20.
        top = int(std::trunc(highest - lower.y + float(position)));
        bottom = int(std::trunc(lowest - lower.y + float(position)));
    }
    minScroll = top - topPadding;
    // With bottom at 500, a padding of 5 and a height of 200 the maximum is 305, where the padded
    // end meets the frame's lower edge.
    maxScroll = int(std::trunc(float(bottom + bottomPadding) - height()));
    if (maxScroll < minScroll)
    {
        minScroll = 0;
        maxScroll = 0;
    }
    // Scrolling by nothing still clamps, which pulls the position and the content back into a
    // range that has shrunk.
    scrollBy(0);
}

void UIScrollFrame::setTopPadding(int value)
{
    topPadding = value;
    updateRange();
}

void UIScrollFrame::setBottomPadding(int value)
{
    bottomPadding = value;
    updateRange();
}

// Elements are shown or hidden whole, not clipped. Content inside the frame is shown again here
// even if someone else had hidden it.
void UIScrollFrame::updateVisibility()
{
    for (UIElement* element : content)
    {
        if (liesInside(*element))
            element->show();
        else
            element->hide();
    }
}

bool UIScrollFrame::liesInside(const UIElement& element) const
{
    // The comparisons are strict, so an element that just touches an edge or the bar is hidden.
    return element.lower.x > lower.x && element.lower.y > lower.y && element.upper.x < upper.x - barWidth &&
           element.upper.y < upper.y;
}

float UIScrollFrame::handleTop() const
{
    const float range = float(maxScroll - minScroll) + height();
    // A frame without height has no range to divide by.
    if (range <= 0.0f)
        return lower.y + barWidth;
    // With a scroll range of 0 to 300, a height of 100 and a track of 60, position 50 puts the
    // handle 7.5 pixels down. At 300 it is 45 down, and its length of 15 ends exactly at the
    // track's end.
    return lower.y + barWidth + float(position - minScroll) / range * trackLength();
}

float UIScrollFrame::handleLength() const
{
    const float range = float(maxScroll - minScroll) + height();
    if (range <= 0.0f)
        return trackLength();
    return height() / range * trackLength();
}

void UIScrollFrame::getHandleRect(glm::vec2& handleLower, glm::vec2& handleUpper) const
{
    const float top = handleTop();
    handleLower = glm::vec2(upper.x - barWidth, top);
    handleUpper = glm::vec2(upper.x, top + handleLength());
}

bool UIScrollFrame::isMouseOverHandle() const
{
    const float top = handleTop();
    return mousePosition.x > upper.x - barWidth && mousePosition.x < upper.x && mousePosition.y > top &&
           mousePosition.y < top + handleLength();
}

bool UIScrollFrame::isMouseOverTrack() const
{
    return mousePosition.x > upper.x - barWidth && mousePosition.x < upper.x && mousePosition.y > lower.y &&
           mousePosition.y < upper.y;
}

bool UIScrollFrame::onMouseDown(int)
{
    if (handleHovered)
    {
        dragging = true;
        // Remembers where on the handle it was grabbed, so that it does not jump to the mouse when
        // the drag begins.
        grabOffset = int(std::trunc(mousePosition.y - handleTop()));
        return true;
    }
    if (!isMouseOverTrack())
        return false;
    const float y = mousePosition.y;
    const float top = handleTop();
    // A page is the number of whole steps that fit: height 250 and step 40 give 6 steps, or 240
    // pixels.
    const int stepsPerPage = int(std::trunc(height() / float(step)));
    if (y < top)
        scrollBy(-step * stepsPerPage);
    else if (y > top + handleLength())
        scrollBy(step * stepsPerPage);
    return true;
}

// Ends the drag wherever the mouse is, and marks the frame dirty so the handle loses its pressed
// colour.
void UIScrollFrame::onMouseUp(int)
{
    if (!dragging)
        return;
    dragging = false;
    dirty = true;
}
