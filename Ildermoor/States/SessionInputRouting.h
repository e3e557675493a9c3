// Who sees an input event while a game session runs.
//
// While the pause menu is shown it alone sees the event, and its answer is
// the result. Otherwise the session sees it first; the game-action layer then
// sees every key release and mouse-button release, and any event the session
// left unhandled (so a handled key press never reaches it, its release
// does, and a handled mouse motion never does); the layer's answer is
// ignored and the session's is the result. When the layer has "Pause Game"
// pressed after that, the pause menu is shown and the layer forgets what is
// held (the menu will take the releases, and a key left held would ignore
// its next press); a press the session handled never got there, so it shows
// nothing.
//
// Threads: the main thread only.
#pragma once

class GameInput;
class IInputEventReceiver;
class InputEvent;
class UIElement;

// The event is a key release or a mouse-button release (not a motion).
bool isInputRelease(const InputEvent& event);

// Whether the event was handled.
bool routeSessionInput(InputEvent& event, UIElement& pauseMenu, IInputEventReceiver& session, GameInput& gameInput);
