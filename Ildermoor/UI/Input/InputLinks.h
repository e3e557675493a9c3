// What the living Input answers for the layers below it, which cannot call
// it: the renderer's resolution hook (Rendering::setResolution reaches
// Input::setResolution), the UI environment's mouse visibility and element
// tooltips (a UITooltip box 25 pixels below the mouse), and the game input
// view's mouse position and raw keys. Once the game-action layer (GameInput)
// holds its styles, it answers the view's actions and control style and the
// environment's cursor (GameInput::getShowMouse); before, no action is held
// and the style is -1. Everything else the environment
// answers goes on to the one installed before.
//
// Made by the Input's constructor, which installs all three; deleted by its
// destructor, which puts back what was installed before, so no seam reaches
// a deleted Input. Threads: the main thread only.
#pragma once

#include "Ildermoor/Rendering/GL/ResolutionHook.h"

#include <memory>

class IGameInputView;
class Input;
class UIEnvironment;

class InputLinks
{
public:
    explicit InputLinks(Input& input);
    ~InputLinks();
    InputLinks(const InputLinks&) = delete;
    InputLinks& operator=(const InputLinks&) = delete;

private:
    // The two answering objects, installed while this lives.
    struct Answers;
    std::unique_ptr<Answers> answers;
    UIEnvironment* previousEnvironment = nullptr;
    IGameInputView* previousGameInputView = nullptr;
    ResolutionHook::Receiver previousResolutionReceiver;
};
