// A container whose content is taller than itself: the content moves up and
// down in whole pixels, and a scroll bar 20 pixels wide runs along the right
// edge, with an up button at its top, a down button at its bottom and the
// track with its handle between them.
//
// Content: the elements given to addChild (rectangles relative to the frame,
// as for any container). The two scroll buttons are children too, but no
// content: they neither scroll nor count for the range. Only content that
// lies strictly inside the frame left of the bar is shown; everything else,
// also an element touching the frame's edge or reaching under the bar, is
// hidden whole (nothing is clipped). The pass that decides it runs on
// every scroll, on addChild and on every render.
//
// Scrolling: position is how far the content is moved up, in pixels, kept
// between minScroll and maxScroll. The range covers the content from its top
// less topPadding to its bottom plus bottomPadding; content that fits makes
// both 0. The range follows addChild and the padding setters only: content
// moved or resized by other means, and clear, leave it as it was. The wheel
// over the frame scrolls step pixels per notch (away from the user scrolls
// up) and is not offered to the children; the buttons scroll one step; a
// press on the track above or below the handle scrolls a page, the frame's
// height in whole steps; dragging the handle scrolls in whole steps.
//
// Handle (h the frame's height, R = maxScroll - minScroll + h): it starts
// (position - minScroll) / R of the track below the track's top and is
// h / R of the track long, so with nothing to scroll it fills the track.
//
// Nothing here throws. Threads: the main thread only.
#pragma once

#include "UIContainer.h"

#include <glm/vec2.hpp>
#include <vector>

class MouseInputEvent;
class ScrollButton;
class UIMenu;

class UIScrollFrame : public UIContainer
{
public:
    static constexpr float barWidth = 20.0f;

    UIScrollFrame(const glm::vec2& lower, const glm::vec2& upper);

    // The wheel over the frame scrolls; other events go to the children
    // first, then to the frame. False while hidden.
    bool onMouse(MouseInputEvent& event) override;
    // The container's update, then the handle's hover and its drag.
    void update() override;
    // Nothing while hidden; else the visibility pass, then the background,
    // the bar's track and the handle (pressed colour while dragged, hover
    // colour while hovered), each filled and framed, in the frame's layer.
    void render(UIMenu& menu) override;

    // The container's addChild, then the element joins the content, moved
    // up by the current position; the range is computed again.
    UIElement* addChild(UIElement* child) override;
    // Deletes the content; the buttons, the range and the position stay.
    void clear() override;
    // Hands a child back; content leaves the content list too.
    void removeChild(UIElement* child) override;

    // Moves the content by delta pixels (positive: up), the position held
    // in its range, then the visibility pass.
    void scrollBy(int delta);
    void scrollSteps(int steps);
    // Pixels per wheel notch, per button press and the unit of paging and
    // dragging; the position stays.
    void setStep(int value) { step = value; }
    // The range from the content's extent and the paddings, then the
    // position clamped into it.
    void updateRange();
    void setTopPadding(int value);
    void setBottomPadding(int value);
    void updateVisibility();

    void getHandleRect(glm::vec2& handleLower, glm::vec2& handleUpper) const;
    // By the stored mouse position, strictly inside the handle or the bar.
    bool isMouseOverHandle() const;
    bool isMouseOverTrack() const;

    const std::vector<UIElement*>& getContent() const { return content; }
    int getScrollPosition() const { return position; }
    int getMinScroll() const { return minScroll; }
    int getMaxScroll() const { return maxScroll; }
    int getStep() const { return step; }
    bool isHandleHovered() const { return handleHovered; }
    bool isDragging() const { return dragging; }

protected:
    // Any button: on the hovered handle a drag starts; on the track above or
    // below the handle a page is scrolled. True over the bar.
    bool onMouseDown(int button) override;
    // Any button ends a drag.
    void onMouseUp(int button) override;

private:
    // Not owned: the container's child list owns them.
    std::vector<UIElement*> content;
    int position = 0;
    int minScroll = 0;
    int maxScroll = 0;
    int step = 10;
    int topPadding = 10;
    int bottomPadding = 10;
    bool handleHovered = false;
    bool dragging = false;
    // The mouse's distance below the handle's top when the drag began.
    int grabOffset = 0;

    float height() const { return upper.y - lower.y; }
    float trackLength() const { return height() - 2.0f * barWidth; }
    float handleTop() const;
    float handleLength() const;
    // Strictly inside the frame, left of the bar.
    bool liesInside(const UIElement& element) const;
    void dragHandle();
};
