// One of the two buttons at the ends of a scroll frame's bar: a click
// scrolls the frame one step up (direction -1) or down (+1), and the face
// carries a small triangle pointing that way (none for direction 0).
// Nothing here throws. Threads: the main thread only.
#pragma once

#include "UIButton.h"

#include <glm/vec2.hpp>

class UIMenu;
class UIScrollFrame;

class ScrollButton : public UIButton
{
public:
    // The frame is not owned; it owns the button. No caption.
    ScrollButton(UIScrollFrame* frame, const glm::vec2& lower, const glm::vec2& upper, int direction);

    // Scrolls the frame by direction times its step.
    void onPressed() override;
    // The button, then its arrow, in the button's layer: a triangle 12
    // pixels wide and 6 high centred in the square at the button's right
    // end, filled in ui::buttonColor and outlined in ui::borderColor.
    void render(UIMenu& menu) override;

    int getDirection() const { return direction; }

private:
    UIScrollFrame* frame;
    int direction;
};
