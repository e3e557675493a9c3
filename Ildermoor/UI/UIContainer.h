// An element that owns other elements: the groups, windows and panels of the
// interface, and the menu at the root of a tree. A plain container is an
// invisible group.
//
// A new child's rectangle is relative to the container's top-left corner and
// becomes absolute when added; a child is lifted to the container's layer
// when below it; moving or re-layering the container moves or re-layers the
// whole subtree. Input goes to the visible children first: keyboard and text
// events by layer, highest first; mouse and drag-and-drop events to hovered
// children first (each child's hover at its own last mouse event), then by
// layer. The first child that takes the event ends the delivery; when none
// does, the container decodes the event itself (a dropped item is refused).
//
// The container owns its children: clear and the destructor delete them.
// removeChild hands one back; an element of the subtree that held its
// menu's priority loses it (UIMenu::takeBackPriority), as it left the tree.
// A caller keeps an element in at most one container. Nothing here throws.
// Threads: the main thread only.
#pragma once

#include "UIElement.h"

#include <vector>

class UIContainer : public UIElement
{
public:
    UIContainer() = default;
    ~UIContainer() override;

    bool onKeyboard(KeyboardInputEvent& event) override;
    bool onMouse(MouseInputEvent& event) override;
    bool onText(TextInputEvent& event) override;
    // onReset of the container, then reset of every child.
    void reset() override;
    // A container shows no tooltip of its own.
    void renderOverlay() override {}
    // Nothing while hidden; else every child's update, then the container's own.
    void update() override;
    bool onDragAndDrop(DragAndDropEvent& event) override;
    // The hook of every child not hidden itself, through the whole subtree;
    // the children's flags stay as they are.
    void onHide() override;
    void onShow() override;
    // Hidden: only clears the flag. Else render, every child's draw, not dirty.
    void draw(UIMenu& menu) override;
    // Visible with children: the own flag or any child's, kept in the own
    // flag until the next draw.
    bool isDirty() const override;
    using UIElement::setLower;
    // Moves every child by the same amount; the own upper corner stays.
    void setLower(const glm::vec2& value) override;
    // Keeps the layer differences in the subtree; marks dirty.
    void setLayer(int value) override;
    // The whole cell.
    glm::vec2 getPreferredSize(const Rect& cell) const override;
    // A plain container draws nothing.
    void render(UIMenu&) override {}

    // Deletes every child; marks dirty.
    virtual void clear();
    // Takes ownership of the child, whose rectangle is relative to this
    // container, and returns it. A null child is not added.
    virtual UIElement* addChild(UIElement* child);
    // Takes ownership of the child as it is: its rectangle stays in screen
    // coordinates and its layer stays. Returns it; a null child is not added.
    UIElement* appendChild(UIElement* child);
    // The container in this subtree (this one included) that holds the
    // element as a child, or null.
    virtual UIContainer* getParentOf(const UIElement* element);
    // Hands the child back to the caller, its rectangle still absolute, and
    // without a menu's priority; marks dirty. An element that is not a child
    // changes nothing.
    virtual void removeChild(UIElement* child);

    const std::vector<UIElement*>& getChildren() const { return children; }

private:
    template <typename Event>
    bool offerToChildren(Event& event, bool (UIElement::*handler)(Event&), bool hoveredFirst);
    void deleteChildren();
    // The menu's priority taken back from the element or its subtree.
    static void takeBackPriorityWithin(UIElement& element);

    std::vector<UIElement*> children;
};
