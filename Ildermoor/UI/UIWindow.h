// A movable, closable panel: a container with a drop shadow, a translucent
// body and, while it has a caption or a close box, a title bar 30 pixels high
// directly above its rectangle (the rectangle is the body alone). The close
// box is the 30 x 30 square at the title bar's right end.
//
// Input: a press over the window (title bar included) brings it to the front
// and is consumed when no child takes it. Any button on the close box runs
// onCloseButton and plays "interface/button_click" at 0.85. Button 1 on the
// title strip of a movable window starts a drag, also when no title bar is
// drawn: the window becomes its menu's priority element and takes every event
// as a plain element (its children see none and are not updated) until the
// release of button 1 moves it, children included, by the mouse's offset.
// Escape closes a window that has closeOnEscape.
//
// Closing hides the window, runs onCloseCallback when set, else onClose, and
// plays "interface/close_window" at 0.85; the window is not deleted.
//
// Front to back: bringToFront puts this window at layer 50 and every other
// window of its menu's tree five layers lower, but not below 10; show and
// every press over the window call it. Entering and leaving the close square
// plays "interface/mouseover" at 0.3 (also without a close box).
//
// Drawing, at the window's layer: shadow, title band with frame, caption
// ("Xolonium" 18, centred at the top), close box with an "x" ("Xolonium" 23),
// then the body (ui::panelColor with the window sheen) and its frame. While
// dragging, the overlay outlines where the window would land.
//
// A window ends a drag, without moving, when it is hidden or a container
// above it is, when its menu takes the priority back, and when a press of
// button 1 shows that the release of the drag was lost (outside the game's
// window); that press, the window's alone, may then close it or start a new
// drag. So its menu never keeps a window as priority that cannot see the
// release. Sounds go through the UIEnvironment. Errors: starting a drag
// while another element holds the menu's priority throws the menu's
// std::runtime_error and leaves the window as it was. Threads: the main
// thread only.
#pragma once

#include "UIContainer.h"

#include <functional>
#include <glm/vec2.hpp>
#include <string>

class UIMenu;

class UIWindow : public UIContainer
{
public:
    using CloseCallback = std::function<void(UIWindow&)>;

    // The rectangle is absolute until a container adds the window, which
    // treats it as relative. The menu is not owned and may be null (no drag
    // priority, no other windows).
    UIWindow(UIMenu* menu, const glm::vec2& lower, const glm::vec2& upper);
    // An empty rectangle at the origin, for subclasses that set it later.
    explicit UIWindow(UIMenu* menu);

    // Hidden: false. While dragging the window alone takes the event.
    bool receive(InputEvent& event) override;
    // A press over the window brings it to the front before delivery.
    bool onMouse(MouseInputEvent& event) override;
    // The drag outline while dragging.
    void renderOverlay() override;
    // Close-square hover; children and own hooks only while not dragging.
    void update() override;
    // Ends a drag without moving the window (a hidden window cannot see the
    // release), then the container's hooks.
    void onHide() override;
    // Then bringToFront.
    void show() override;
    // The rectangle, extended upward over the title bar while one is shown.
    bool isMouseOver() const override;
    void render(UIMenu& menu) override;

    // hide, then the callback or onClose, then the close sound.
    virtual void close();
    // The close box's and Escape's action: close. Subclasses may ask first.
    virtual void onCloseButton();
    // Empty; runs on close when no callback is set.
    virtual void onClose();
    virtual void bringToFront();

    // Dirty when the text changes.
    void setCaption(const std::string& value);
    // Dirty when the flag changes.
    void setCloseable(bool value);
    // Centres the rectangle (the title bar not counted) on the screen; stays
    // put without a renderer.
    void center();

    const std::string& getCaption() const { return caption; }
    bool isCloseable() const { return closeable; }
    bool isDragging() const { return dragging; }
    bool isCloseHovered() const { return closeHovered; }
    bool hasTitleBar() const { return !caption.empty() || closeable; }
    UIMenu* getMenu() const { return menu; }

    static constexpr float titleBarHeight = 30.0f;
    static constexpr int frontLayer = 50;
    static constexpr int lowestBackLayer = 10;

protected:
    bool onMouseDown(int button) override;
    void onMouseUp(int button) override;
    bool onKeyDown(int key) override;
    // Ends a drag without moving the window.
    void onPriorityLost() override;

    // The members in their fixed order; owners and subclasses set the public
    // ones directly.
private:
    UIMenu* menu;

public:
    // Run by close, with the window, instead of onClose.
    CloseCallback onCloseCallback;

private:
    std::string caption;
    bool closeable = false;

public:
    bool movable = false;
    bool closeOnEscape = false;

private:
    bool dragging = false;
    bool closeHovered = false;
    glm::vec2 dragStart = glm::vec2(0.0f);

    class PlainDelivery;

    // Strict tests against the stored mouse position.
    bool isMouseOverCloseSquare() const;
    bool isMouseOverTitleStrip() const;
    void startDrag();
    // Releases the menu's priority; the window stays where it is.
    void endDrag();
    void renderTitleBar(UIMenu& menu) const;
    void renderCloseBox(UIMenu& menu) const;
    void renderBody(UIMenu& menu) const;
};
