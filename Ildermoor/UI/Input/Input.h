// The client's one input device. It turns the SDL events of a frame into the
// held state of keys and mouse buttons (now and at the start of the frame)
// and into a first-in, first-out queue of input events, which the frame hands
// to the current state.
//
// Keys are SDL key codes, buttons SDL button numbers (1 left, 2 middle, 3
// right). Mouse positions are window pixels, origin at the top left, y
// downward; the rendering resolution (width, height) is what the coordinate
// conversions scale to. A key or button never seen reads as not held.
//
// Per frame, in this order: beginFrame, processEvent for every SDL event of
// the frame, update (which adds at most one motion event, after all others),
// then popEvent until the queue is empty. Mouse motion and wheel steps are
// summed per frame, not queued per SDL event.
//
// With the log's "input" trace channel on, update writes the frame's key and
// button changes in the order of their events as one line, "Input: F12 down,
// Left Ctrl up, mouse button 1 down" (keys by SDL's names); a frame without
// any writes none. The line comes only once the frame has taken all its
// events, so whoever drives the game from outside (the end-to-end tests)
// knows from it that a later press falls into a later frame.
//
// While it lives, the one Input is reachable through getInstance and answers
// three seams of lower layers: the renderer's resolution hook, the UI
// environment's mouse visibility, and the mouse position and raw keys of the
// game input view. Its destructor gives all four back, so a later Input may
// be made.
//
// Errors: a second Input while one lives throws std::runtime_error "only 1
// instance of input is allowed"; the first stays. Threads: the main thread
// only; nothing is locked.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <list>
#include <map>
#include <memory>
#include <string>

class InputEvent;
class InputLinks;
struct SDL_Window;
union SDL_Event;

class Input
{
public:
    // The window is not owned; width and height are the rendering resolution.
    Input(SDL_Window* window, int width, int height);
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // The living Input, or null.
    static Input* getInstance();

    // Remembers the held keys and buttons as the frame's start and sets the
    // frame's motion to zero; the wheel is left alone.
    void beginFrame();
    // Key down and up, text input, mouse buttons, motion and wheel; every
    // other event type is ignored.
    void processEvent(const SDL_Event& event);
    // Reads the window size and the mouse position, takes the wheel steps of
    // the frame and queues one motion event when the mouse moved or the wheel
    // turned; writes the frame's line of the input trace.
    void update();

    // The oldest queued event, removed; empty when none is queued.
    std::shared_ptr<InputEvent> popEvent();
    // Queues an event made elsewhere (a drop), delivered like the others.
    void pushEvent(std::shared_ptr<InputEvent> event);

    // Held now; pressed: held now and not at the frame's start; released:
    // the other way round.
    bool isKeyDown(int key);
    bool isKeyPressed(int key);
    bool isKeyReleased(int key);
    bool isMouseButtonDown(int button);
    bool isMouseButtonPressed(int button);
    bool isMouseButtonReleased(int button);
    // Left or right key held.
    bool isCtrlDown();
    bool isShiftDown();
    bool isAltDown();
    // Any of Ctrl, Shift and Alt, left or right, held.
    bool isModifierDown();

    // Window pixels.
    glm::vec2 getMousePosition() const;
    // The frame's motion (x, y) and the wheel steps of the last update.
    glm::vec3 getMouseMotion() const;
    // The mouse in -1 to 1 over the rendering resolution, y upward.
    glm::vec2 getMousePositionNDC() const;
    // Window pixels scaled to the rendering resolution.
    glm::vec2 windowToScreen(int x, int y) const;
    // Moves the cursor to the position given in rendering-resolution units.
    void setMousePosition(const glm::vec2& position);
    void setResolution(int width, int height);
    // A hidden mouse is SDL's relative mouse mode.
    void setMouseVisible(bool visible);
    bool isMouseVisible() const;

private:
    SDL_Window* window;
    int width;
    int height;
    int windowWidth = 0;
    int windowHeight = 0;
    int wheelAccumulator = 0;
    int frameWheel = 0;
    std::map<int, bool> keys;
    std::map<int, bool> previousKeys;
    std::map<int, bool> buttons;
    std::map<int, bool> previousButtons;
    int mouseX = 0;
    int mouseY = 0;
    int motionX = 0;
    int motionY = 0;
    std::list<std::shared_ptr<InputEvent>> events;
    // The frame's key and button changes for the input trace, while it is on.
    std::string tracedChanges;
    // The seams this Input answers while it lives.
    std::unique_ptr<InputLinks> links;

    void queue(std::shared_ptr<InputEvent> event);
    void setButton(int button, bool down, int x, int y);
    void traceChange(const std::string& input, bool down);
    void writeTracedChanges();
};
