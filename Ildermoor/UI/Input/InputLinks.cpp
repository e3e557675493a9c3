#include "InputLinks.h"

#include "GameInput.h"
#include "Input.h"
#include "Ildermoor/SceneRendering/IGameInputView.h"
#include "Ildermoor/UI/UIEnvironment.h"
#include "Ildermoor/UI/UITooltip.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{

// The mouse visibility of the input device and the tooltip box; every other
// answer comes from the environment installed before, or the default one.
class InputUIEnvironment final : public UIEnvironment
{
public:
    explicit InputUIEnvironment(const Input& input) : input(input) {}

    bool isMouseVisible() const override { return input.isMouseVisible(); }
    // The game-action layer's answer once it holds its styles.
    bool isCursorShown() const override
    {
        if (GameInput::instance().hasControlStyles())
            return GameInput::instance().getShowMouse();
        return previous != nullptr ? previous->isCursorShown() : UIEnvironment::isCursorShown();
    }
    void drawTooltip(const std::vector<UITooltipLine>& lines, int x, int y) override
    {
        UITooltip tooltip;
        tooltip.addLines(lines);
        tooltip.drawAtMouse(x, y);
    }
    void playSound(const std::string& name, float volume) override
    {
        if (previous != nullptr)
            previous->playSound(name, volume);
        else
            UIEnvironment::playSound(name, volume);
    }

    // The one installed before this one; null for the default.
    UIEnvironment* previous = nullptr;

private:
    const Input& input;
};

// The raw side of the input device (the mouse position and the keys) and
// the actions and style of the game-action layer. Before the layer holds its
// styles no action is held and the style is -1; an action that the current
// style does not bind is never held.
class InputGameView final : public IGameInputView
{
public:
    explicit InputGameView(Input& input) : input(input) {}

    bool isPressed(int action) const override
    {
        return isBound(action) && actions().isPressed(GameInput::Action(action));
    }
    bool isReleased(int action) const override
    {
        return isBound(action) && actions().isReleased(GameInput::Action(action));
    }
    bool isDown(int action) const override { return isBound(action) && actions().isDown(GameInput::Action(action)); }
    bool isHeldLong(int action) const override
    {
        return isBound(action) && actions().isHeldLong(GameInput::Action(action));
    }
    int getControlStyleType() const override
    {
        return actions().hasControlStyles() ? int(actions().getControlStyle().type) : -1;
    }
    glm::vec2 getMousePosition() const override { return input.getMousePosition(); }
    bool isKeyDown(int key) const override { return input.isKeyDown(key); }

private:
    Input& input;

    static const GameInput& actions() { return GameInput::instance(); }
    static bool isBound(int action)
    {
        return actions().hasControlStyles() &&
               actions().getControlStyle().bindings.count(GameInput::Action(action)) != 0;
    }
};

} // namespace

struct InputLinks::Answers
{
    explicit Answers(Input& input) : environment(input), gameInputView(input) {}

    InputUIEnvironment environment;
    InputGameView gameInputView;
};

InputLinks::InputLinks(Input& input) : answers(std::make_unique<Answers>(input))
{
    ResolutionHook::Receiver resolutionReceiver = [&input](int width, int height) {
        input.setResolution(width, height);
    };
    // Nothing below throws: all three are installed or none.
    previousEnvironment = UIEnvironment::install(&answers->environment);
    answers->environment.previous = previousEnvironment;
    previousGameInputView = IGameInputView::install(&answers->gameInputView);
    previousResolutionReceiver = ResolutionHook::install(std::move(resolutionReceiver));
}

InputLinks::~InputLinks()
{
    ResolutionHook::install(std::move(previousResolutionReceiver));
    IGameInputView::install(previousGameInputView);
    UIEnvironment::install(previousEnvironment);
}
