// Elements and containers that write every hook they run into a shared log
// (as "name.hook" or "name.hook argument") and answer with results the test
// sets, an environment that records tooltips and sounds, and the events the
// tests send.
#pragma once

#include "Ildermoor/UI/Input/DragAndDropEvent.h"
#include "Ildermoor/UI/Input/KeyboardInputEvent.h"
#include "Ildermoor/UI/Input/MouseInputEvent.h"
#include "Ildermoor/UI/Input/TextInputEvent.h"
#include "Ildermoor/UI/UIContainer.h"
#include "Ildermoor/UI/UIElement.h"
#include "Ildermoor/UI/UIEnvironment.h"

#include <cstdio>
#include <glm/vec2.hpp>
#include <string>
#include <utility>
#include <vector>

using UILog = std::vector<std::string>;

template <typename Base> class Recording : public Base
{
public:
    Recording(UILog& log, std::string name, const glm::vec2& lower = glm::vec2(0.0f),
              const glm::vec2& upper = glm::vec2(100.0f, 50.0f))
        : log(log), name(std::move(name))
    {
        this->lower = lower;
        this->upper = upper;
    }
    ~Recording() override
    {
        if (destructions != nullptr)
            ++*destructions;
    }

    // Which events and hooks report "handled".
    bool takesKeys = false;
    bool takesMouse = false;
    bool takesText = false;
    bool takesDrops = false;
    bool takesDoubleClicks = false;
    bool takesMoves = false;
    // Counts this element's destruction when set.
    int* destructions = nullptr;

    // Offers of each kind, logged before the element (or container) handles them.
    bool onKeyboard(KeyboardInputEvent& event) override
    {
        record("keyboard");
        return Base::onKeyboard(event);
    }
    bool onMouse(MouseInputEvent& event) override
    {
        record("mouse");
        return Base::onMouse(event);
    }
    bool onText(TextInputEvent& event) override
    {
        record("text");
        return Base::onText(event);
    }
    bool onDragAndDrop(DragAndDropEvent& event) override
    {
        record("drop");
        return Base::onDragAndDrop(event) || takesDrops;
    }
    void onHide() override
    {
        record("hide");
        Base::onHide();
    }
    void onShow() override
    {
        record("show");
        Base::onShow();
    }
    void update() override
    {
        record("update");
        Base::update();
    }
    void render(UIMenu&) override { record("render"); }

protected:
    bool onMouseHeld(int button) override { return record("mouseHeld", button); }
    bool onMouseDown(int button) override { return record("down", button) || takesMouse; }
    void onMouseUp(int button) override { record("up", button); }
    bool onHover() override { return record("hover"); }
    bool onMouseEnter() override { return record("enter"); }
    bool onMouseLeave() override { return record("leave"); }
    bool onMouseMove() override { return record("move") || takesMoves; }
    bool onKeyDown(int key) override { return record("keyDown", key) || takesKeys; }
    void onKeyUp(int key) override { record("keyUp", key); }
    bool onKeyHeld(int key) override { return record("keyHeld", key); }
    bool onDoubleClick() override { return record("doubleClick") || takesDoubleClicks; }
    bool onTextInput(const std::string& text) override { return record("textInput " + text) || takesText; }
    void onReset() override { record("reset"); }
    void onPriorityLost() override { record("priorityLost"); }

private:
    // Always false, so that a hook's result is its own setting.
    bool record(const std::string& hook) const
    {
        log.push_back(name + "." + hook);
        return false;
    }
    bool record(const std::string& hook, int argument) const { return record(hook + " " + std::to_string(argument)); }

    UILog& log;
    std::string name;
};

using RecordingElement = Recording<UIElement>;
using RecordingContainer = Recording<UIContainer>;

class RecordingUIEnvironment : public UIEnvironment
{
public:
    struct DrawnTooltip
    {
        std::vector<UITooltipLine> lines;
        int x = 0;
        int y = 0;
    };

    bool mouseVisible = true;
    bool cursorShown = true;
    std::vector<DrawnTooltip> tooltips;
    // Each sound played, as "name volume" with the volume to two decimals.
    std::vector<std::string> sounds;

    bool isMouseVisible() const override { return mouseVisible; }
    bool isCursorShown() const override { return cursorShown; }
    void drawTooltip(const std::vector<UITooltipLine>& lines, int x, int y) override
    {
        tooltips.push_back({lines, x, y});
    }
    void playSound(const std::string& name, float volume) override
    {
        char text[16];
        std::snprintf(text, sizeof(text), " %.2f", double(volume));
        sounds.push_back(name + text);
    }
};

inline MouseInputEvent mousePress(int button, float x, float y)
{
    return MouseInputEvent(button, 1, x, y);
}

inline MouseInputEvent mouseRelease(int button, float x, float y)
{
    return MouseInputEvent(button, 0, x, y);
}

inline MouseInputEvent mouseMove(float x, float y, float dx = 0.0f, float dy = 0.0f, float wheel = 0.0f)
{
    return MouseInputEvent(-1, -1, x, y, dx, dy, wheel);
}

// Hands a temporary event to the element's entry point.
inline bool deliver(UIElement& element, InputEvent&& event)
{
    return element.receive(event);
}
