/*
 * Keeps the process's one view pointer in a function-local static and falls back to a do-nothing
 * view while that pointer is null, so callers of current get a reference without a null check.
 */
#include "IGameInputView.h"

namespace
{

// No input device at all.
class NoGameInput final : public IGameInputView
{
public:
    bool isPressed(int) const override { return false; }
    bool isReleased(int) const override { return false; }
    bool isDown(int) const override { return false; }
    bool isHeldLong(int) const override { return false; }
    int getControlStyleType() const override { return -1; }
    glm::vec2 getMousePosition() const override { return glm::vec2(0.0f); }
    bool isKeyDown(int) const override { return false; }
};

IGameInputView*& installedGameInputView()
{
    // Initialised to null on the first call, so installing from another file's static initialiser
    // does not depend on initialisation order.
    static IGameInputView* installed = nullptr;
    return installed;
}

} // namespace

IGameInputView& IGameInputView::current()
{
    static NoGameInput none;
    IGameInputView* installed = installedGameInputView();
    return installed ? *installed : none;
}

IGameInputView* IGameInputView::install(IGameInputView* view)
{
    IGameInputView* previous = installedGameInputView();
    installedGameInputView() = view;
    return previous;
}
