#include "InputLinks.h"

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
    bool isCursorShown() const override
    {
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

// The raw side of the input device: the mouse position and the keys. No
// game action is bound yet.
class InputGameView final : public IGameInputView
{
public:
    explicit InputGameView(Input& input) : input(input) {}

    bool isPressed(int) const override { return false; }
    bool isReleased(int) const override { return false; }
    bool isDown(int) const override { return false; }
    bool isHeldLong(int) const override { return false; }
    int getControlStyleType() const override { return -1; }
    glm::vec2 getMousePosition() const override { return input.getMousePosition(); }
    bool isKeyDown(int key) const override { return input.isKeyDown(key); }

private:
    Input& input;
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
