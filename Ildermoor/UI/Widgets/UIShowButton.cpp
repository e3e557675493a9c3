/*
 * Shows and hides other elements on a press: the two lists are filled beforehand, null pointers
 * being refused on entry, and onPressed walks the shown list and then the hidden one.
 */
#include "UIShowButton.h"

#include <stdexcept>

namespace
{

// Refused when added rather than at the press that would follow the pointer.
UIElement* requireShowButtonElement(UIElement* element)
{
    if (element == nullptr)
        throw std::invalid_argument("UIShowButton: an element to show or hide is null");
    return element;
}

} // namespace

UIShowButton::UIShowButton(UIElement* target, const std::string& caption, const glm::vec2& lower,
                           const glm::vec2& upper)
    : UIButton(caption, lower, upper)
{
    shownElements.push_back(requireShowButtonElement(target));
}

void UIShowButton::addShownElement(UIElement* element)
{
    shownElements.push_back(requireShowButtonElement(element));
}

void UIShowButton::addHiddenElement(UIElement* element)
{
    hiddenElements.push_back(requireShowButtonElement(element));
}

void UIShowButton::onPressed()
{
    // Decided once before the loop, since the loop changes the first element's own state; asking
    // again inside it would split the list. front() is valid because the constructor adds the
    // target.
    const bool hideShown = toggle && !shownElements.front()->hidden;
    for (UIElement* element : shownElements)
    {
        if (hideShown)
            element->hide();
        else
            element->show();
    }
    for (UIElement* element : hiddenElements)
        element->hide();
}
