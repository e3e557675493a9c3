// A button that shows other elements when pressed, typically a menu button
// that opens its window and closes the sibling windows. It needs no callback:
// its two lists are its whole configuration.
//
// A press with toggle set (the default) hides every shown element when the
// first of them is visible and shows them all when it is hidden: the first
// one decides for all. Without toggle a press shows them all. Then every
// element of the hidden list is hidden, so an element on both lists ends
// hidden. Neither list owns its elements; their owner keeps them alive while
// the button lives.
//
// Errors: a null target or list element throws std::invalid_argument. Threads: the main
// thread only.
#pragma once

#include "UIButton.h"

#include <glm/vec2.hpp>
#include <list>
#include <string>

class UIShowButton : public UIButton
{
public:
    UIShowButton(UIElement* target, const std::string& caption, const glm::vec2& lower, const glm::vec2& upper);

    void addShownElement(UIElement* element);
    void addHiddenElement(UIElement* element);

    void onPressed() override;

    const std::list<UIElement*>& getShownElements() const { return shownElements; }
    const std::list<UIElement*>& getHiddenElements() const { return hiddenElements; }

    // Pressing toggles the shown elements rather than only showing them.
    bool toggle = true;

private:
    // Never empty: the target comes first.
    std::list<UIElement*> shownElements;
    std::list<UIElement*> hiddenElements;
};
