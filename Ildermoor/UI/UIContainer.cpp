/*
 * Passes input, updates, drawing and geometry changes down a tree of owned elements. Input goes
 * through offerToChildren, and the container's own decoding from UIElement runs just when no child
 * took the event. Drawing runs the other way round: the container renders before its children.
 * Children are kept in screen coordinates, which is why setLower and addChild shift them instead
 * of leaving a translation to draw.
 */
#include "UIContainer.h"

#include "IPriorityKeeper.h"
#include "Utilities/Rect.h"

#include <algorithm>
#include <cstddef>

UIContainer::~UIContainer()
{
    deleteChildren();
}

template <typename Event>
bool UIContainer::offerToChildren(Event& event, bool (UIElement::*handler)(Event&), bool hoveredFirst)
{
    // A copy: handlers may add, remove or re-layer children meanwhile.
    std::vector<UIElement*> candidates = children;
    // The sort is stable, so children that tie keep the order they were added in: layers 0, 5, 5
    // are offered as 5, 5, 0. With hoveredFirst a hovered child on layer 0 still comes before an
    // unhovered one on layer 5.
    std::stable_sort(candidates.begin(), candidates.end(), [hoveredFirst](const UIElement* a, const UIElement* b) {
        if (hoveredFirst)
        {
            const bool aOver = a->isMouseOver();
            const bool bOver = b->isMouseOver();
            if (aOver != bOver)
                return aOver;
        }
        return a->layer > b->layer;
    });
    for (UIElement* child : candidates)
    {
        // The hidden flag is read at delivery, so a child that an earlier handler hid during this
        // event is passed over.
        if (!child->hidden && (child->*handler)(event))
            return true;
    }
    return false;
}

bool UIContainer::onKeyboard(KeyboardInputEvent& event)
{
    if (hidden)
        return false;
    return offerToChildren(event, &UIElement::onKeyboard, false) || UIElement::onKeyboard(event);
}

bool UIContainer::onMouse(MouseInputEvent& event)
{
    if (hidden)
        return false;
    // A child that takes the event also keeps the container's own mousePosition from being
    // updated, so the container's hover then reflects an older event.
    return offerToChildren(event, &UIElement::onMouse, true) || UIElement::onMouse(event);
}

bool UIContainer::onText(TextInputEvent& event)
{
    if (hidden)
        return false;
    return offerToChildren(event, &UIElement::onText, false) || UIElement::onText(event);
}

bool UIContainer::onDragAndDrop(DragAndDropEvent& event)
{
    if (hidden)
        return false;
    return offerToChildren(event, &UIElement::onDragAndDrop, true);
}

void UIContainer::reset()
{
    onReset();
    // By index, re-reading the size: a hook may add children meanwhile.
    for (size_t i = 0; i < children.size(); ++i)
        children[i]->reset();
}

void UIContainer::update()
{
    if (hidden)
        return;
    for (size_t i = 0; i < children.size(); ++i)
        children[i]->update();
    UIElement::update();
}

void UIContainer::onHide()
{
    for (size_t i = 0; i < children.size(); ++i)
    {
        if (!children[i]->hidden)
            children[i]->onHide();
    }
}

void UIContainer::onShow()
{
    for (size_t i = 0; i < children.size(); ++i)
    {
        if (!children[i]->hidden)
            children[i]->onShow();
    }
}

void UIContainer::draw(UIMenu& menu)
{
    if (!hidden)
    {
        render(menu);
        for (size_t i = 0; i < children.size(); ++i)
            children[i]->draw(menu);
    }
    dirty = false;
}

bool UIContainer::isDirty() const
{
    if (hidden || children.empty())
        return dirty;
    dirty = dirty || std::any_of(children.begin(), children.end(), [](const UIElement* child) {
                return child->isDirty();
            });
    return dirty;
}

void UIContainer::setLower(const glm::vec2& value)
{
    // Taken before lower is overwritten: moving from (10, 10) to (30, 15) gives (20, 5), and a
    // child corner at (12, 12) goes to (32, 17).
    const glm::vec2 delta = value - lower;
    UIElement::setLower(value);
    for (UIElement* child : children)
    {
        child->setLower(child->lower + delta);
        child->setUpper(child->upper + delta);
    }
}

void UIContainer::setLayer(int value)
{
    const int old = layer;
    layer = value;
    // From layer 2 to 5, a child on 4 goes to 5 + 4 - 2 = 7.
    for (UIElement* child : children)
        child->setLayer(value + child->layer - old);
    dirty = true;
}

glm::vec2 UIContainer::getPreferredSize(const Rect& cell) const
{
    return cell.upper - cell.lower;
}

void UIContainer::clear()
{
    deleteChildren();
    dirty = true;
}

void UIContainer::deleteChildren()
{
    // Out of the list first: nothing a child's destructor reaches walks
    // children that are already deleted.
    std::vector<UIElement*> deleted;
    deleted.swap(children);
    for (UIElement* child : deleted)
        delete child;
}

UIElement* UIContainer::addChild(UIElement* child)
{
    if (child == nullptr)
        return nullptr;
    dirty = true;
    // In a container at (100, 50), a child given as (10, 10) to (60, 30) becomes (110, 60) to
    // (160, 80). If the child is a plain container, its setLower carries its own children along.
    child->setLower(lower + child->lower);
    child->setUpper(child->upper + lower);
    if (child->layer < layer)
        child->setLayer(layer);
    children.push_back(child);
    return child;
}

UIElement* UIContainer::appendChild(UIElement* child)
{
    if (child == nullptr)
        return nullptr;
    dirty = true;
    children.push_back(child);
    return child;
}

UIContainer* UIContainer::getParentOf(const UIElement* element)
{
    if (std::find(children.begin(), children.end(), element) != children.end())
        return this;
    for (UIElement* child : children)
    {
        auto* container = dynamic_cast<UIContainer*>(child);
        if (UIContainer* parent = container != nullptr ? container->getParentOf(element) : nullptr)
            return parent;
    }
    return nullptr;
}

void UIContainer::removeChild(UIElement* child)
{
    const auto found = std::find(children.begin(), children.end(), child);
    // Null is never stored in the list, so a null child is not found and the method returns here,
    // before child is dereferenced below.
    if (found == children.end())
        return;
    children.erase(found);
    dirty = true;
    // Comes last, so an element told of the loss is already out of the list.
    takeBackPriorityWithin(*child);
}

void UIContainer::takeBackPriorityWithin(UIElement& element)
{
    if (IPriorityKeeper* menu = element.getPriorityMenu())
        menu->takeBackPriority();
    // A copy: the element told may change its own children.
    if (auto* container = dynamic_cast<UIContainer*>(&element))
        for (UIElement* child : std::vector<UIElement*>(container->children))
            takeBackPriorityWithin(*child);
}
