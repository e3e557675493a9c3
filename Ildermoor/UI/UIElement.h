// The base of every element of the interface: a rectangle in window pixels
// (origin at the top left, y downward; lower is the top-left corner, upper
// the bottom-right one) with a layer, a visibility flag and a dirty flag.
//
// It turns the input events that reach it into hooks (key down, up and held,
// mouse down, up and held, move, enter, leave, hover, double click, text),
// keeps the keys and buttons pressed on it until their release reaches it,
// and shows its tooltip lines beside the mouse while hovered. It draws only
// when its menu rebuilds the batches (draw, then render); renderOverlay draws
// at once, every frame.
//
// A rectangle is absolute once the element is in a tree: its container makes
// the relative rectangle of a new child absolute. Every geometry setter marks
// the element dirty; setLayer does not. Higher layers are drawn later and
// offered input first. A press counts as a double click when it comes less
// than 0.5 s after the element's last release (of any button) and the press
// before lay strictly inside the rectangle.
//
// Priority: while an element is its menu's priority element (UIMenu), the
// menu hands it every event alone. It gives that back when it is deleted,
// and the menu takes it back, telling the element (onPriorityLost), when the
// element leaves the tree or is no longer shown there. Nothing here throws.
// Threads: the main thread only.
#pragma once

#include "Ildermoor/UI/Input/IInputEventReceiver.h"
#include "Ildermoor/UI/Input/UIInputEventReceiver.h"
#include "UITooltipLine.h"
#include "Utilities/Timer.h"

#include <glm/vec2.hpp>
#include <set>
#include <string>
#include <vector>

class Color;
class IPriorityKeeper;
class Rect;
class UIMenu;

class UIElement : public IInputEventReceiver, public UIInputEventReceiver
{
public:
    UIElement();
    UIElement(const glm::vec2& lower, const glm::vec2& upper);
    UIElement(const UIElement&) = delete;
    UIElement& operator=(const UIElement&) = delete;

    // False when hidden, else the event's handler of this element.
    bool receive(InputEvent& event) override;
    bool onKeyboard(KeyboardInputEvent& event) override;
    bool onMouse(MouseInputEvent& event) override;
    bool onText(TextInputEvent& event) override;
    // Does not detach the element from its container: its owner does that
    // first. Gives back its menu's priority when it holds it.
    virtual ~UIElement();
    virtual void reset();
    // The tooltip beside the mouse while visible and hovered.
    virtual void renderOverlay();
    // Once per frame: onKeyHeld of every held key, onMouseHeld of every held
    // button (both in ascending order), then onHover while hovered.
    virtual void update();
    bool onDragAndDrop(DragAndDropEvent& event) override;
    // Both change the state only when it changes, then mark dirty and run the hook.
    virtual void hide();
    virtual void show();
    virtual void onHide();
    virtual void onShow();
    // render, then not dirty. Hidden elements are drawn too: render returns at once for them.
    virtual void draw(UIMenu& menu);
    virtual bool isDirty() const;
    // Moves the rectangle through setLower and setUpper, keeping its size.
    virtual void setPosition(const glm::vec2& position);
    virtual void setSize(const glm::vec2& size);
    virtual void setWidth(float width);
    virtual void setHeight(float height);
    // One corner only: the size changes.
    virtual void setLower(const glm::vec2& value);
    virtual void setUpper(const glm::vec2& value);
    virtual void setLower(int x, int y);
    virtual void setUpper(int x, int y);
    // Centres the element in the resolution the renderer holds; without a
    // renderer the element stays where it is.
    virtual void centerOnScreen();
    virtual void setDirty(bool value);
    virtual void setLayer(int value);
    // One white line, neither bold nor italic.
    virtual void setTooltip(const std::string& text);
    virtual void setTooltip(const std::string& text, Color color, bool bold, bool italic);
    virtual void setTooltip(const std::vector<UITooltipLine>& lines);
    virtual void clearTooltip();
    virtual void setVisible(bool visible);
    virtual glm::vec2 getPreferredSize(const Rect& cell) const;
    // The stored mouse position strictly inside the rectangle.
    virtual bool isMouseOver() const;
    virtual void render(UIMenu& menu) = 0;

    Rect getRect() const;
    glm::vec2 getSize() const { return upper - lower; }
    // The menu whose priority element this is, or null.
    IPriorityKeeper* getPriorityMenu() const { return priorityMenu; }
    // The texts of all tooltip lines, joined without separators.
    std::string getTooltipText() const;
    const std::vector<UITooltipLine>& getTooltipLines() const { return tooltipLines; }
    int getId() const { return id; }

    glm::vec2 lower = glm::vec2(0.0f);
    glm::vec2 upper = glm::vec2(0.0f);
    // The last mouse event this element decoded itself.
    glm::vec2 mousePosition = glm::vec2(0.0f);
    glm::vec2 mouseMotion = glm::vec2(0.0f);
    float mouseWheel = 0.0f;
    // A container caches its subtree's answer here when asked (isDirty is const).
    mutable bool dirty = true;
    int layer = 0;
    bool hidden = false;

protected:
    // Called by this class only; the results of the held, hover, enter and
    // leave hooks are not used.
    virtual bool onMouseHeld(int button);
    virtual bool onMouseDown(int button);
    virtual void onMouseUp(int button);
    virtual bool onHover();
    virtual bool onMouseEnter();
    virtual bool onMouseLeave();
    virtual bool onMouseMove();
    virtual bool onKeyDown(int key);
    virtual void onKeyUp(int key);
    virtual bool onKeyHeld(int key);
    virtual bool onDoubleClick();
    virtual bool onTextInput(const std::string& text);
    virtual void onReset();
    // The menu took its priority back (the element left the tree or is not
    // shown there any more): end what held it, an open list, a focus, a
    // capture or a drag, without reporting anything. Empty here.
    virtual void onPriorityLost();
    // Clears the menu's priority when this element holds it.
    void givePriorityBack();

    const std::set<int>& getHeldKeys() const { return heldKeys; }
    const std::set<int>& getHeldButtons() const { return heldButtons; }

private:
    // The menu keeps priorityMenu and calls onPriorityLost.
    friend class UIMenu;

    static constexpr double doubleClickSeconds = 0.5;

    void decodeMousePress(int button, bool& handled);
    void decodeMouseRelease(int button);
    void updateHover();

    int id;
    // Whether the mouse was over the element at its last mouse event.
    bool mouseOver = false;
    std::set<int> heldKeys;
    std::set<int> heldButtons;
    glm::vec2 lastPressPosition = glm::vec2(0.0f);
    // Restarted at every release; stopped until the first.
    Timer clickTimer;
    std::vector<UITooltipLine> tooltipLines;
    IPriorityKeeper* priorityMenu = nullptr;
};
