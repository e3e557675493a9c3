/*
 * Turns keyboard and mouse events into per-code marks and answers the game's input questions from
 * them. An event enters through receive, which has it call back the handler for its kind; press
 * and release then write the marks of the keys or of the buttons. Queries end in passes, reached
 * directly for a raw key or button, or through answers for an action bound in the current style.
 * update closes a frame by clearing its marks, so it has to run before the next frame's events
 * arrive. getShowMouse decides from the host's state whether the mouse steers, and both the
 * capture and the cursor position follow it.
 */
#include "GameInput.h"

#include "IGameInputHost.h"
#include "Input.h"
#include "InputEvent.h"
#include "KeyboardInputEvent.h"
#include "MouseInputEvent.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace
{

// A hold up to this long is a tap.
constexpr int64_t gameInputTapMicroseconds = 350000;

// Uses find, not the index operator, so that asking about a code never seen adds no entry and
// works on a const map.
bool gameInputFlag(const std::map<int, bool>& flags, int code)
{
    const auto found = flags.find(code);
    return found != flags.end() && found->second;
}

// Both readings in clock seconds; compared in whole microseconds, the
// clock's resolution, so that rounding cannot make a tap a long hold.
bool gameInputHeldLongerThanATap(double pressTime, double time)
{
    // A press at 2.0 and a release at 2.35 give 2350000 - 2000000 = 350000, which is not greater,
    // so a tap; one microsecond more makes it a long hold.
    return std::llround(time * 1e6) - std::llround(pressTime * 1e6) > gameInputTapMicroseconds;
}

} // namespace

GameInput& GameInput::instance()
{
    static GameInput layer;
    return layer;
}

GameInput::GameInput()
{
    // The clock has to run before the first event, because press stores its reading.
    clock.start();
}

void GameInput::initialize(IGameInputHost* newHost, int newWidth, int newHeight)
{
    host = newHost;
    width = newWidth;
    height = newHeight;
    // The defaults come first because load replaces just the bindings the file names and may
    // return without applying anything.
    resetToDefaults();
    load(getControlsFilePath());
}

bool GameInput::receive(InputEvent& event)
{
    event.dispatchTo(*this);
    return true;
}

bool GameInput::onKeyboard(KeyboardInputEvent& event)
{
    // A state other than 1 or 0 leaves the keys as they are.
    if (event.state == 1)
        press(keys, event.key);
    else if (event.state == 0)
        release(keys, event.key);
    return true;
}

bool GameInput::onMouse(MouseInputEvent& event)
{
    mousePosition = glm::vec2(event.x, event.y);
    // Assigned, not summed: events with dx 3 and then 5 in one frame leave 5.
    motionX = event.dx;
    motionY = event.dy;
    wheel = event.wheel;
    if (event.state == 1)
        press(buttons, event.button);
    else if (event.state == 0)
        release(buttons, event.button);
    return true;
}

bool GameInput::onText(TextInputEvent&)
{
    return true;
}

double GameInput::now() const
{
    return clock.getSeconds();
}

// An auto-repeated down of a held key keeps the first press and its time.
void GameInput::press(Presses& presses, int code)
{
    if (gameInputFlag(presses.held, code))
        return;
    presses.held[code] = true;
    presses.pressed[code] = true;
    presses.pressTime[code] = now();
}

void GameInput::release(Presses& presses, int code)
{
    // An up without a known press, as after forgetHeldInputs, leaves no released mark.
    if (!gameInputFlag(presses.held, code))
        return;
    presses.held[code] = false;
    presses.released[code] = true;
    // Has to read the press time before the next line zeroes it. It is written on each release, so
    // a tap following a long hold within one frame counts as a tap.
    presses.longReleased[code] = gameInputHeldLongerThanATap(presses.pressTime[code], now());
    presses.pressTime[code] = 0.0;
}

void GameInput::forgetHeldInputs()
{
    // With held empty, release ignores an up that still arrives, and press takes the next down as
    // new instead of as a repeat.
    for (Presses* presses : {&keys, &buttons})
    {
        presses->held.clear();
        presses->pressTime.clear();
    }
}

void GameInput::update()
{
    // Runs before the pressed marks are cleared, or the swap would never be seen. Without styles
    // the query would throw, hence the first test.
    if (hasControlStyles() && isPressed(SwapControls))
        swapControlStyle();
    // The axes keep the last event's values, so without this a resting mouse would go on reporting
    // motion.
    motionX = 0.0f;
    motionY = 0.0f;
    wheel = 0.0f;
    keys.pressed.clear();
    keys.released.clear();
    keys.longReleased.clear();
    buttons.released.clear();
    buttons.longReleased.clear();
    buttons.pressed.clear();
    // Comes after the swap so that the mouse follows the new style in the same frame.
    captureOrShowMouse();
}

void GameInput::swapControlStyle()
{
    setControlStyle(currentStyle == ControlStyle::KeyboardSteering ? ControlStyle::MouseSteering
                                                                   : ControlStyle::KeyboardSteering);
}

void GameInput::captureOrShowMouse()
{
    Input* input = Input::getInstance();
    if (input == nullptr)
        return;
    if (!getShowMouse())
    {
        // Remembers the point just when the mouse goes from visible to hidden; events received
        // while it is hidden must not overwrite it.
        if (input->isMouseVisible())
            rememberedPosition = mousePosition;
        input->setMouseVisible(false);
        return;
    }
    // Read before the mouse is made visible. The position is restored on that change alone; doing
    // it every frame would pin the cursor to one spot.
    const bool wasHidden = !input->isMouseVisible();
    input->setMouseVisible(true);
    if (wasHidden)
        input->setMousePosition(rememberedPosition);
}

// The marks are independent: a key that goes down and up between two updates answers Pressed,
// Released and Tapped, but not Down.
bool GameInput::passes(const Presses& presses, int code, Test test) const
{
    switch (test)
    {
    case Test::Down:
        return gameInputFlag(presses.held, code);
    case Test::Pressed:
        return gameInputFlag(presses.pressed, code);
    case Test::Released:
        return gameInputFlag(presses.released, code);
    case Test::Tapped:
        return gameInputFlag(presses.released, code) && !gameInputFlag(presses.longReleased, code);
    case Test::ReleasedAfterHold:
        return gameInputFlag(presses.released, code) && gameInputFlag(presses.longReleased, code);
    case Test::HeldLong:
    {
        if (!gameInputFlag(presses.held, code))
            return false;
        // Measured against the present time, so the answer turns true without a new event and
        // stays so until the release.
        const auto pressTime = presses.pressTime.find(code);
        return pressTime != presses.pressTime.end() && gameInputHeldLongerThanATap(pressTime->second, now());
    }
    }
    return false;
}

// Either slot is enough. If one input is released while the other is still held, the action is
// both released and down.
bool GameInput::answers(Action action, Test test) const
{
    const KeyBinding& binding = getKeyBinding(action);
    const auto slotPasses = [&](int key, int device) {
        if (key == noKey)
            return false;
        if (device == keyboard)
            return passes(keys, key, test);
        if (device == mouse)
            return passes(buttons, key, test);
        return false;
    };
    return slotPasses(binding.primaryKey, binding.primaryDevice) ||
           slotPasses(binding.secondaryKey, binding.secondaryDevice);
}

bool GameInput::isDown(Action action) const
{
    return answers(action, Test::Down);
}

bool GameInput::isPressed(Action action) const
{
    return answers(action, Test::Pressed);
}

bool GameInput::isReleased(Action action) const
{
    return answers(action, Test::Released);
}

bool GameInput::isTapped(Action action) const
{
    return answers(action, Test::Tapped);
}

bool GameInput::isReleasedAfterHold(Action action) const
{
    return answers(action, Test::ReleasedAfterHold);
}

bool GameInput::isHeldLong(Action action) const
{
    return answers(action, Test::HeldLong);
}

// The raw queries bypass the bindings, so they work before any style exists and do not throw for
// an unknown code.
bool GameInput::isKeyDown(int key) const
{
    return passes(keys, key, Test::Down);
}

bool GameInput::isKeyPressed(int key) const
{
    return passes(keys, key, Test::Pressed);
}

bool GameInput::isKeyReleased(int key) const
{
    return passes(keys, key, Test::Released);
}

bool GameInput::isKeyTapped(int key) const
{
    return passes(keys, key, Test::Tapped);
}

bool GameInput::isKeyReleasedAfterHold(int key) const
{
    return passes(keys, key, Test::ReleasedAfterHold);
}

bool GameInput::isKeyHeldLong(int key) const
{
    return passes(keys, key, Test::HeldLong);
}

// Buttons have their own marks, so button 1 and key code 1 never mix.
bool GameInput::isMouseButtonDown(int button) const
{
    return passes(buttons, button, Test::Down);
}

bool GameInput::isMouseButtonPressed(int button) const
{
    return passes(buttons, button, Test::Pressed);
}

bool GameInput::isMouseButtonReleased(int button) const
{
    return passes(buttons, button, Test::Released);
}

bool GameInput::isMouseButtonTapped(int button) const
{
    return passes(buttons, button, Test::Tapped);
}

bool GameInput::isMouseButtonReleasedAfterHold(int button) const
{
    return passes(buttons, button, Test::ReleasedAfterHold);
}

bool GameInput::isMouseButtonHeldLong(int button) const
{
    return passes(buttons, button, Test::HeldLong);
}

float GameInput::getMouseAxis(int axis) const
{
    switch (axis)
    {
    case 0:
        return motionX;
    case 1:
        return motionY;
    case 2:
        return wheel;
    default:
        throw std::invalid_argument("Unknown mouse axis");
    }
}

glm::vec2 GameInput::getMousePosition() const
{
    return mousePosition;
}

glm::vec2 GameInput::getMousePositionNDC() const
{
    // At 1920 by 1080, the point (1440, 270) gives ((0.75 - 0.5) * 2, (0.5 - 0.25) * 2) = (0.5,
    // 0.5). The size must be nonzero, so initialize comes first.
    return {(mousePosition.x / float(width) - 0.5f) * 2.0f, (0.5f - mousePosition.y / float(height)) * 2.0f};
}

glm::vec2 GameInput::getCursorPosition() const
{
    // The style is tested too because the mouse can also be hidden in the keyboard style, while
    // building or turning the camera; there the last position is returned.
    if (!getShowMouse() && currentStyle == ControlStyle::MouseSteering)
        return {0.5f * float(width), 0.5f * float(height)};
    return mousePosition;
}

bool GameInput::getShowMouse() const
{
    // The null test must stay first: the lines below use the host, and isDown needs a style, which
    // does not exist before initialize.
    if (host == nullptr || !host->hasInputFocus())
        return true;
    if (isDown(FreeMouse))
        return true;
    if (!host->isSessionCurrent() || !host->isPauseMenuHidden())
        return true;
    if (host->isChatTyping())
        return true;
    switch (host->getPlayerStateKind())
    {
    case IGameInputHost::flying:
        // In flight the mouse shows only in the keyboard style while it is not turning the camera.
        return !(getControlStyle().type == ControlStyle::MouseSteering || host->isCameraTurnedByMouse());
    case IGameInputHost::building:
        return !(!host->brushShowsMouse() || host->isCameraTurnedByMouse());
    default:
        return true;
    }
}

// Narrower than getShowMouse: an open pause menu or a typing chat shows the mouse without making
// it free.
bool GameInput::isMouseFree() const
{
    return host == nullptr || !host->hasInputFocus() || isDown(FreeMouse);
}

bool GameInput::isPauseMenuHidden() const
{
    if (host == nullptr || !host->isSessionCurrent())
        return true;
    return host->isPauseMenuHidden();
}

const GameInput::KeyBinding& GameInput::getKeyBinding(Action action) const
{
    const ControlStyle& style = getControlStyle();
    const auto found = style.bindings.find(action);
    if (found == style.bindings.end())
        throw std::invalid_argument(keyBindingError(action, " does not exist."));
    return found->second;
}

// The reference points into the style's map, so the setters change the binding in place. An
// unbound action throws instead of gaining an empty binding.
GameInput::KeyBinding& GameInput::getKeyBinding(Action action)
{
    ControlStyle& style = getControlStyle();
    const auto found = style.bindings.find(action);
    if (found == style.bindings.end())
        throw std::invalid_argument(keyBindingError(action, " does not exist."));
    return found->second;
}

const GameInput::ControlStyle& GameInput::getControlStyle() const
{
    return styles.at(currentStyle);
}

GameInput::ControlStyle& GameInput::getControlStyle()
{
    return styles.at(currentStyle);
}

void GameInput::setControlStyle(ControlStyle::Type type)
{
    // Checked before the assignment, so a failed call keeps the old style and getControlStyle
    // still finds one.
    if (styles.count(type) == 0)
        throw std::invalid_argument("Error: Control style " + std::to_string(type) + " does not exist.");
    currentStyle = type;
}

// Changes the current style alone. Other actions are not checked for the same input; two that
// share it both answer.
void GameInput::setPrimaryKey(Action action, int key, int device)
{
    KeyBinding& binding = getKeyBinding(action);
    binding.primaryKey = key;
    binding.primaryDevice = device;
}

void GameInput::setSecondaryKey(Action action, int key, int device)
{
    KeyBinding& binding = getKeyBinding(action);
    binding.secondaryKey = key;
    binding.secondaryDevice = device;
}

bool GameInput::isBoundTo(Action action, int key, int device) const
{
    const ControlStyle& style = getControlStyle();
    const auto found = style.bindings.find(action);
    if (found == style.bindings.end())
        return false;
    const KeyBinding& binding = found->second;
    // Key and device must match within the same slot: key 1 on the keyboard is not mouse button 1.
    return (device == binding.primaryDevice && key == binding.primaryKey) ||
           (device == binding.secondaryDevice && key == binding.secondaryKey);
}

std::string GameInput::getKeyName(Action action) const
{
    const KeyBinding& binding = getKeyBinding(action);
    // The leading colons reach the free function, which the member of the same name would
    // otherwise hide.
    return ::getKeyName(binding.primaryKey, binding.primaryDevice);
}

const std::map<GameInput::Action, GameInput::KeyBinding>& GameInput::getBindings(ControlStyle::Type type) const
{
    return styles.at(type).bindings;
}

std::string getKeyName(int key, int device)
{
    if (key == GameInput::noKey)
        return "";
    if (device == GameInput::mouse)
        return MouseInputEvent::buttonName(key);
    return KeyboardInputEvent::keyName(key);
}
