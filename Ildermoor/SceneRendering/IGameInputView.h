// What the client's components read of the player's input: the game actions
// of the current control style by action id, the style itself, the mouse
// position and raw keys. One view serves the whole process; the input
// system installs the view that answers from the real devices, tests install
// a scripted one. Until a view is installed the default answers that nothing
// is held: every query false, style -1, the mouse at (0, 0).
//
// Pressed and released mean "went down" and "went up" in the current frame;
// held long means held for more than 0.35 s. Mouse positions are window
// pixels, origin at the top left, y downwards.
//
// Threads: the main thread only; installing is not locked.
#pragma once

#include <glm/vec2.hpp>

class IGameInputView
{
public:
    // The control style types.
    static constexpr int keyboardSteering = 0;
    static constexpr int mouseSteering = 1;

    // The installed view, or the default one.
    static IGameInputView& current();
    // Makes the view (not owned; it must outlive its installation) the
    // current one; null puts the default back. Returns the view installed
    // before, null for the default.
    static IGameInputView* install(IGameInputView* view);

    virtual bool isPressed(int action) const = 0;
    virtual bool isReleased(int action) const = 0;
    virtual bool isDown(int action) const = 0;
    virtual bool isHeldLong(int action) const = 0;
    // keyboardSteering, mouseSteering, or -1 for none.
    virtual int getControlStyleType() const = 0;
    virtual glm::vec2 getMousePosition() const = 0;
    // A raw key by its SDL key code, whatever it is bound to.
    virtual bool isKeyDown(int key) const = 0;

protected:
    IGameInputView() = default;
    IGameInputView(const IGameInputView&) = default;
    IGameInputView& operator=(const IGameInputView&) = default;
    ~IGameInputView() = default;
};
