/*
 * Collects SDL events into two forms: held-state maps that can be polled, and a queue of event
 * objects for delivery. beginFrame copies the held state so that pressed and released can be told
 * by comparing the two copies. processEvent changes the maps and queues key, text and button
 * events at once, but only sums motion and wheel steps, which update then turns into a single
 * event. The queue outlives the frame; events not popped stay in it.
 */
#include "Input.h"

#include "InputLinks.h"
#include "KeyboardInputEvent.h"
#include "MouseInputEvent.h"
#include "TextInputEvent.h"
#include "Utilities/Logger.h"

#include <SDL2/SDL.h>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>

namespace
{

// Set and cleared by the constructor and destructor; it both enforces the single instance and
// serves getInstance.
Input* livingInput = nullptr;

// The held state of keys or buttons against the frame's start; a code never
// seen is entered as not held.
bool inputWentDown(std::map<int, bool>& now, std::map<int, bool>& before, int code)
{
    // Only the two ends of the frame are compared, so a key that goes down and up again within one
    // frame is neither pressed nor released here, though both events are queued.
    return now[code] && !before[code];
}

bool inputWentUp(std::map<int, bool>& now, std::map<int, bool>& before, int code)
{
    return !now[code] && before[code];
}

} // namespace

Input::Input(SDL_Window* window, int width, int height) : window(window), width(width), height(height)
{
    // Checked before anything is installed. The destructor does not run after this throw, so the
    // first Input keeps its links and its pointer.
    if (livingInput != nullptr)
        throw std::runtime_error("only 1 instance of input is allowed");
    links = std::make_unique<InputLinks>(*this);
    livingInput = this;
}

Input::~Input()
{
    // The seams go first: none of them may reach this object once it is gone.
    links.reset();
    livingInput = nullptr;
}

Input* Input::getInstance()
{
    return livingInput;
}

void Input::beginFrame()
{
    // Must run before the frame's events are processed, or their changes would be in both copies
    // and no press would show.
    previousKeys = keys;
    previousButtons = buttons;
    motionX = 0;
    motionY = 0;
    tracedChanges.clear();
}

void Input::processEvent(const SDL_Event& event)
{
    switch (event.type)
    {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // Auto-repeated key-downs are queued like the first one.
        const bool down = event.type == SDL_KEYDOWN;
        // A repeat sets true over true, so isKeyPressed does not fire again while a key is held.
        keys[event.key.keysym.sym] = down;
        traceChange(SDL_GetKeyName(event.key.keysym.sym), down);
        queue(std::make_shared<KeyboardInputEvent>(event.key.keysym.sym, down ? 1 : 0));
        break;
    }
    case SDL_TEXTINPUT:
        queue(std::make_shared<TextInputEvent>(event.text.text));
        break;
    case SDL_MOUSEMOTION:
        motionX += event.motion.xrel;
        motionY += event.motion.yrel;
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        setButton(event.button.button, event.type == SDL_MOUSEBUTTONDOWN, event.button.x, event.button.y);
        break;
    case SDL_MOUSEWHEEL:
        // Added up until update takes it: steps of 1 and 2 in a frame become 3, and opposite steps
        // cancel out.
        wheelAccumulator += event.wheel.y;
        break;
    default:
        break;
    }
}

void Input::setButton(int button, bool down, int x, int y)
{
    buttons[button] = down;
    traceChange("mouse button " + std::to_string(button), down);
    // The motion covers only what came earlier in this frame, and frameWheel is still the value
    // from the previous update.
    queue(std::make_shared<MouseInputEvent>(button, down ? 1 : 0, float(x), float(y), float(motionX),
                                            float(motionY), float(frameWheel)));
}

void Input::update()
{
    SDL_GetWindowSize(window, &windowWidth, &windowHeight);
    SDL_GetMouseState(&mouseX, &mouseY);
    // Taking and zeroing in one step keeps a wheel step from being reported in two frames.
    frameWheel = std::exchange(wheelAccumulator, 0);
    if (motionX != 0 || motionY != 0 || frameWheel != 0)
    {
        // Button and state are both -1, which marks an event that belongs to no button.
        queue(std::make_shared<MouseInputEvent>(-1, -1, float(mouseX), float(mouseY), float(motionX),
                                                float(motionY), float(frameWheel)));
    }
    writeTracedChanges();
}

void Input::traceChange(const std::string& input, bool down)
{
    if (!Logger::isTraceEnabled(TraceType::Input))
        return;
    tracedChanges += (tracedChanges.empty() ? "" : ", ") + input + (down ? " down" : " up");
}

void Input::writeTracedChanges()
{
    if (tracedChanges.empty())
        return;
    Logger::getInstance().getTraceStream(TraceType::Input) << "Input: " << tracedChanges << std::endl;
    tracedChanges.clear();
}

void Input::queue(std::shared_ptr<InputEvent> event)
{
    events.push_back(std::move(event));
}

std::shared_ptr<InputEvent> Input::popEvent()
{
    if (events.empty())
        return nullptr;
    // Moved out first, since pop_front destroys the list's own pointer.
    std::shared_ptr<InputEvent> oldest = std::move(events.front());
    events.pop_front();
    return oldest;
}

void Input::pushEvent(std::shared_ptr<InputEvent> event)
{
    queue(std::move(event));
}

bool Input::isKeyDown(int key)
{
    return keys[key];
}

bool Input::isKeyPressed(int key)
{
    return inputWentDown(keys, previousKeys, key);
}

bool Input::isKeyReleased(int key)
{
    return inputWentUp(keys, previousKeys, key);
}

bool Input::isMouseButtonDown(int button)
{
    return buttons[button];
}

bool Input::isMouseButtonPressed(int button)
{
    return inputWentDown(buttons, previousButtons, button);
}

bool Input::isMouseButtonReleased(int button)
{
    return inputWentUp(buttons, previousButtons, button);
}

bool Input::isCtrlDown()
{
    return isKeyDown(SDLK_LCTRL) || isKeyDown(SDLK_RCTRL);
}

bool Input::isShiftDown()
{
    return isKeyDown(SDLK_LSHIFT) || isKeyDown(SDLK_RSHIFT);
}

bool Input::isAltDown()
{
    return isKeyDown(SDLK_LALT) || isKeyDown(SDLK_RALT);
}

bool Input::isModifierDown()
{
    return isCtrlDown() || isShiftDown() || isAltDown();
}

glm::vec2 Input::getMousePosition() const
{
    return {float(mouseX), float(mouseY)};
}

glm::vec3 Input::getMouseMotion() const
{
    return {float(motionX), float(motionY), float(frameWheel)};
}

glm::vec2 Input::getMousePositionNDC() const
{
    return {(float(mouseX) / float(width) - 0.5f) * 2.0f, (0.5f - float(mouseY) / float(height)) * 2.0f};
}

// Needs an earlier update, as the window size is zero until then. With a window 1280 wide and a
// resolution 2560 wide, x 640 becomes 1280.
glm::vec2 Input::windowToScreen(int x, int y) const
{
    return {float(x) / float(windowWidth) * float(width), float(y) / float(windowHeight) * float(height)};
}

void Input::setMousePosition(const glm::vec2& position)
{
    // The reverse of windowToScreen, cut to whole pixels. The result is stored as well, so
    // getMousePosition gives the new place before the next update.
    mouseX = int(position.x / float(width) * float(windowWidth));
    mouseY = int(position.y / float(height) * float(windowHeight));
    SDL_WarpMouseInWindow(window, mouseX, mouseY);
}

void Input::setResolution(int newWidth, int newHeight)
{
    width = newWidth;
    height = newHeight;
}

void Input::setMouseVisible(bool visible)
{
    // In relative mode SDL hides the cursor and goes on reporting motion even when the cursor
    // could move no further.
    SDL_SetRelativeMouseMode(visible ? SDL_FALSE : SDL_TRUE);
}

bool Input::isMouseVisible() const
{
    return SDL_GetRelativeMouseMode() == SDL_FALSE;
}
