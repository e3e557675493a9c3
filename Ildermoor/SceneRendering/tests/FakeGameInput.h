// Scripted player input, installed as the process's input view while it
// lives (the view before comes back at the end). A test presses and releases
// actions in the current frame, runs the code under test and then moves to
// the next frame with advance: the frame's presses and releases end there,
// held actions age by the time step, and an action held for more than
// 0.35 s counts as held long. No style is chosen until the test sets one.
#pragma once

#include "Ildermoor/SceneRendering/IGameInputView.h"

#include <map>
#include <set>

class FakeGameInput final : public IGameInputView
{
public:
    FakeGameInput() : previous(IGameInputView::install(this)) {}
    ~FakeGameInput() { IGameInputView::install(previous); }
    FakeGameInput(const FakeGameInput&) = delete;
    FakeGameInput& operator=(const FakeGameInput&) = delete;

    // The action goes down in this frame and stays held.
    void press(int action)
    {
        pressed.insert(action);
        heldFor[action] = 0.0f;
    }
    // The action goes up in this frame.
    void release(int action)
    {
        released.insert(action);
        heldFor.erase(action);
    }
    // The next frame, seconds after this one.
    void advance(float seconds)
    {
        pressed.clear();
        released.clear();
        for (auto& [action, time] : heldFor)
            time += seconds;
    }

    void setStyle(int type) { style = type; }
    void setMousePosition(const glm::vec2& position) { mouse = position; }
    void setKeyDown(int key, bool down)
    {
        if (down)
            keys.insert(key);
        else
            keys.erase(key);
    }

    bool isPressed(int action) const override { return pressed.contains(action); }
    bool isReleased(int action) const override { return released.contains(action); }
    bool isDown(int action) const override { return heldFor.contains(action); }
    bool isHeldLong(int action) const override
    {
        const auto held = heldFor.find(action);
        return held != heldFor.end() && held->second > 0.35f;
    }
    int getControlStyleType() const override { return style; }
    glm::vec2 getMousePosition() const override { return mouse; }
    bool isKeyDown(int key) const override { return keys.contains(key); }

private:
    IGameInputView* previous;
    std::set<int> pressed;
    std::set<int> released;
    // Seconds since each held action went down.
    std::map<int, float> heldFor;
    int style = -1;
    glm::vec2 mouse{0.0f};
    std::set<int> keys;
};
