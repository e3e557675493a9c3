/*
 * Turns a click into a scroll step and draws the arrow over the plain button. UIButton handles the
 * mouse and calls onPressed, but only while no callback is set; the frame pointer must stay valid
 * for as long as clicks can arrive.
 */
#include "ScrollButton.h"

#include "Ildermoor/UI/UIMenu.h"
#include "Ildermoor/UI/UIPalette.h"
#include "Ildermoor/UI/UIScrollFrame.h"

ScrollButton::ScrollButton(UIScrollFrame* frame, const glm::vec2& lower, const glm::vec2& upper, int direction)
    : UIButton("", lower, upper), frame(frame), direction(direction)
{
}

void ScrollButton::onPressed()
{
    frame->scrollBy(direction * frame->getStep());
}

void ScrollButton::render(UIMenu& menu)
{
    UIButton::render(menu);
    // The base returns without a sign when hidden, so the arrow needs its own test.
    if (hidden || direction == 0)
        return;
    // The square's side is the button's height: a button from (0, 0) to (100, 20) gives side 20
    // and c at (90, 10).
    const float side = upper.y - lower.y;
    const glm::vec2 c(upper.x - side / 2.0f, lower.y + side / 2.0f);
    // The base's left and right corners and the tip, up or down; the down
    // arrow's triangle starts at its right corner.
    glm::vec2 first;
    glm::vec2 second;
    glm::vec2 tip;
    if (direction < 0)
    {
        first = c + glm::vec2(-6.0f, 3.0f);
        second = c + glm::vec2(6.0f, 3.0f);
        tip = c + glm::vec2(0.0f, -3.0f);
        menu.fillTriangle(first, second, tip, ui::buttonColor(), layer);
    }
    else
    {
        first = c + glm::vec2(-6.0f, -3.0f);
        second = c + glm::vec2(6.0f, -3.0f);
        tip = c + glm::vec2(0.0f, 3.0f);
        menu.fillTriangle(second, first, tip, ui::buttonColor(), layer);
    }
    menu.drawLine(first, second, ui::borderColor(), layer);
    menu.drawLine(second, tip, ui::borderColor(), layer);
    menu.drawLine(first, tip, ui::borderColor(), layer);
}
