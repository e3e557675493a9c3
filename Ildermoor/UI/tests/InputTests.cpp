/*
 * Checks the Input device, which takes SDL events, keeps the held state of keys and buttons and
 * queues its own events for others to pop. Most tests run whole frames through runInputFrame and
 * then look at the queue or the state; many need no window and pass null. Key, button and text
 * events are queued as they come, while motion and wheel are summed and queued by update. The
 * device is also a single global instance that other layers ask while it lives, so a test has to
 * destroy one before it makes the next.
 */
#include "Ildermoor/Rendering/GL/ResolutionHook.h"
#include "Ildermoor/SceneRendering/IGameInputView.h"
#include "Ildermoor/UI/Input/Input.h"
#include "Ildermoor/UI/Input/KeyboardInputEvent.h"
#include "Ildermoor/UI/Input/MouseInputEvent.h"
#include "Ildermoor/UI/Input/TextInputEvent.h"
#include "Ildermoor/UI/UIEnvironment.h"
#include "InputTestWindow.h"
#include "Persistence/tests/LogCapture.h"
#include "Utilities/tests/TemporaryFolder.h"

#include <SDL2/SDL.h>
#include <cstring>
#include <gtest/gtest.h>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

SDL_Event inputKeyEvent(SDL_Keycode key, bool down)
{
    SDL_Event event = {};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.sym = key;
    return event;
}

// Sets the relative motion alone; the absolute position stays 0 from the zeroed event.
SDL_Event inputMotionEvent(int xrel, int yrel)
{
    SDL_Event event = {};
    event.type = SDL_MOUSEMOTION;
    event.motion.xrel = xrel;
    event.motion.yrel = yrel;
    return event;
}

SDL_Event inputButtonEvent(int button, bool down, int x, int y)
{
    SDL_Event event = {};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    // SDL keeps the button in 8 bits, so the narrowing is written out.
    event.button.button = Uint8(button);
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event inputWheelEvent(int steps)
{
    SDL_Event event = {};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = steps;
    return event;
}

// One frame of the device: its beginning, the events, the update.
void runInputFrame(Input& input, const std::vector<SDL_Event>& events)
{
    // The order matters: beginFrame fixes the state that pressed and released are compared with,
    // so it comes before the events, and update comes after them to queue the summed motion.
    input.beginFrame();
    for (const SDL_Event& event : events)
        input.processEvent(event);
    input.update();
}

// Every queued event's text, oldest first; the queue is empty afterwards.
std::vector<std::string> drainInputTexts(Input& input)
{
    std::vector<std::string> texts;
    // popEvent gives null once the queue is empty, which ends the loop.
    while (const std::shared_ptr<InputEvent> event = input.popEvent())
    {
        std::ostringstream text;
        event->toString(text);
        texts.push_back(text.str());
    }
    return texts;
}

} // namespace

TEST(Input, SumsTheFramesMotionIntoOneEventAfterItsButtonEvents)
{
    Input input(nullptr, 800, 600);
    // The motions add up to 3 + 4 = 7 and 1 + 2 = 3. The button event reports the (3, 1) that came
    // before it, and the sum at the end still includes that part.
    runInputFrame(input, {inputMotionEvent(3, 1), inputButtonEvent(1, true, 10, 20), inputMotionEvent(4, 2)});

    const std::shared_ptr<InputEvent> first = input.popEvent();
    const auto* button = dynamic_cast<MouseInputEvent*>(first.get());
    // The cast gives null for an empty queue as well as for an event of another kind, so this
    // stops the test in both cases before the pointer is used.
    ASSERT_NE(button, nullptr);
    // Its own position, and the motion before it in this frame.
    EXPECT_EQ(button->button, 1);
    EXPECT_EQ(button->state, 1);
    EXPECT_EQ(button->x, 10.0f);
    EXPECT_EQ(button->y, 20.0f);
    EXPECT_EQ(button->dx, 3.0f);
    EXPECT_EQ(button->dy, 1.0f);

    const std::shared_ptr<InputEvent> second = input.popEvent();
    const auto* motion = dynamic_cast<MouseInputEvent*>(second.get());
    ASSERT_NE(motion, nullptr);
    EXPECT_TRUE(motion->isMotionEvent());
    EXPECT_EQ(motion->dx, 7.0f);
    EXPECT_EQ(motion->dy, 3.0f);
    EXPECT_EQ(motion->wheel, 0.0f);
    EXPECT_EQ(input.popEvent(), nullptr);
    EXPECT_EQ(input.getMouseMotion(), glm::vec3(7.0f, 3.0f, 0.0f));
}

TEST(Input, TheWheelAloneGivesOneMotionEventAndAQuietFrameNone)
{
    Input input(nullptr, 800, 600);
    // Two steps up and three down leave 2 - 3 = -1, in one event instead of two.
    runInputFrame(input, {inputWheelEvent(2), inputWheelEvent(-3)});
    EXPECT_EQ(drainInputTexts(input), std::vector<std::string>{"MouseMove: by (0, 0, -1)"});

    // The wheel is taken once: the next frame is quiet.
    runInputFrame(input, {});
    EXPECT_EQ(drainInputTexts(input), std::vector<std::string>{});
    EXPECT_EQ(input.getMouseMotion(), glm::vec3(0.0f));
}

TEST(Input, KeysAreHeldPressedAndReleasedAgainstTheFramesStart)
{
    Input input(nullptr, 800, 600);
    EXPECT_FALSE(input.isKeyDown(SDLK_b)); // never seen

    // Down and up within one frame: both queued, nothing held or changed.
    runInputFrame(input, {inputKeyEvent(SDLK_a, true), inputKeyEvent(SDLK_a, false)});
    EXPECT_EQ(drainInputTexts(input), (std::vector<std::string>{"KeyDown: 97A", "KeyUp: 97A"}));
    // Up at the start of the frame and up at its end: compared with the start nothing has changed,
    // although both events were queued.
    EXPECT_FALSE(input.isKeyPressed(SDLK_a));
    EXPECT_FALSE(input.isKeyReleased(SDLK_a));
    EXPECT_FALSE(input.isKeyDown(SDLK_a));

    // Held with auto-repeat: every repeat is queued, pressed only at first.
    runInputFrame(input, {inputKeyEvent(SDLK_a, true)});
    EXPECT_TRUE(input.isKeyPressed(SDLK_a));
    runInputFrame(input, {inputKeyEvent(SDLK_a, true), inputKeyEvent(SDLK_a, true)});
    EXPECT_FALSE(input.isKeyPressed(SDLK_a));
    EXPECT_TRUE(input.isKeyDown(SDLK_a));
    // The queue was last drained before the key went down for good, so it holds that press and the
    // two repeats.
    EXPECT_EQ(drainInputTexts(input).size(), 3u);

    runInputFrame(input, {inputKeyEvent(SDLK_a, false)});
    EXPECT_TRUE(input.isKeyReleased(SDLK_a));
    // An empty frame is enough to end the released state, because its start already finds the key
    // up.
    runInputFrame(input, {});
    EXPECT_FALSE(input.isKeyReleased(SDLK_a));
}

TEST(Input, MouseButtonsAreHeldPressedAndReleasedAgainstTheFramesStart)
{
    Input input(nullptr, 800, 600);
    runInputFrame(input, {inputButtonEvent(3, true, 1, 2)});
    EXPECT_TRUE(input.isMouseButtonPressed(3));
    EXPECT_TRUE(input.isMouseButtonDown(3));
    EXPECT_FALSE(input.isMouseButtonDown(1));
    // The button stays down through a frame without events; it is merely no longer newly pressed.
    runInputFrame(input, {});
    EXPECT_FALSE(input.isMouseButtonPressed(3));
    runInputFrame(input, {inputButtonEvent(3, false, 1, 2)});
    EXPECT_TRUE(input.isMouseButtonReleased(3));
    EXPECT_EQ(drainInputTexts(input), (std::vector<std::string>{"MouseDown: Right Mouse", "MouseUp: Right Mouse"}));
}

TEST(Input, EachModifierKeyCountsForItsGroup)
{
    struct Case
    {
        SDL_Keycode key;
        bool ctrl;
        bool shift;
        bool alt;
    };
    const Case cases[] = {
        {SDLK_LCTRL, true, false, false}, {SDLK_RCTRL, true, false, false}, {SDLK_LSHIFT, false, true, false},
        {SDLK_RSHIFT, false, true, false}, {SDLK_LALT, false, false, true}, {SDLK_RALT, false, false, true},
        {SDLK_LGUI, false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(SDL_GetKeyName(c.key));
        // A new device for each key, so that no modifier stays down from the case before. The old
        // one is gone by then, as it has to be, since two may not live at once.
        Input input(nullptr, 800, 600);
        runInputFrame(input, {inputKeyEvent(c.key, true)});
        EXPECT_EQ(input.isCtrlDown(), c.ctrl);
        EXPECT_EQ(input.isShiftDown(), c.shift);
        EXPECT_EQ(input.isAltDown(), c.alt);
        EXPECT_EQ(input.isModifierDown(), c.ctrl || c.shift || c.alt);
    }
}

TEST(Input, QueuesTextAndPushedEventsInArrivalOrder)
{
    Input input(nullptr, 800, 600);
    SDL_Event text = {};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "x");
    // There is no update in this test: these events have to be in the queue as soon as they are
    // processed or pushed.
    input.beginFrame();
    input.processEvent(inputKeyEvent(SDLK_x, true));
    input.pushEvent(std::make_shared<TextInputEvent>("pushed"));
    input.processEvent(text);
    SDL_Event ignored = {};
    // A kind of event that the device does not handle; it must leave nothing in the queue.
    ignored.type = SDL_WINDOWEVENT;
    input.processEvent(ignored);
    EXPECT_EQ(drainInputTexts(input), (std::vector<std::string>{"KeyDown: 120X", "TextInput: pushed", "TextInput: x"}));
}

TEST(Input, ConvertsBetweenWindowPixelsAndTheRenderingResolution)
{
    const InputTestWindow window(800, 600);
    ASSERT_NE(window.get(), nullptr) << SDL_GetError();
    Input input(window.get(), 1600, 1200);
    input.update(); // reads the window's size
    // The rendering size is twice the window size in each direction, so (100, 50) becomes (200,
    // 100).
    EXPECT_EQ(input.windowToScreen(100, 50), glm::vec2(200.0f, 100.0f));

    // Given in rendering units, kept in window pixels.
    input.setMousePosition(glm::vec2(400.0f, 300.0f));
    // The way back halves: (400 / 2, 300 / 2) = (200, 150).
    EXPECT_EQ(input.getMousePosition(), glm::vec2(200.0f, 150.0f));

    input.setResolution(800, 600);
    // With both sizes at 800 by 600, x is 2 * 200 / 800 - 1 = -0.5 and y is 1 - 2 * 150 / 600 =
    // 0.5.
    EXPECT_EQ(input.getMousePositionNDC(), glm::vec2(-0.5f, 0.5f));
}

TEST(Input, OnlyOneLivesAndItAnswersTheLowerLayersWhileItDoes)
{
    const InputTestWindow window(800, 600);
    ASSERT_NE(window.get(), nullptr) << SDL_GetError();
    EXPECT_EQ(Input::getInstance(), nullptr);
    {
        Input input(window.get(), 1600, 1200);
        EXPECT_EQ(Input::getInstance(), &input);
        try
        {
            // The constructor throws, so this object never comes to life. The check after the
            // catch makes sure that the failed attempt did not displace the first device.
            Input second(nullptr, 1, 1);
            FAIL() << "a second input was made";
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_STREQ(error.what(), "only 1 instance of input is allowed");
        }
        EXPECT_EQ(Input::getInstance(), &input);

        // The renderer's new resolution reaches the device.
        input.update();
        input.setMousePosition(glm::vec2(400.0f, 300.0f));
        // Nothing calls the device directly here; the notice alone has to change the resolution it
        // reckons with.
        ResolutionHook::notify(800, 600);
        EXPECT_EQ(input.getMousePositionNDC(), glm::vec2(-0.5f, 0.5f));

        // The game input view reads its mouse and raw keys.
        runInputFrame(input, {inputKeyEvent(SDLK_q, true)});
        EXPECT_TRUE(IGameInputView::current().isKeyDown(SDLK_q));
        EXPECT_FALSE(IGameInputView::current().isKeyDown(SDLK_w));
        EXPECT_EQ(IGameInputView::current().getMousePosition(), input.getMousePosition());
        EXPECT_EQ(UIEnvironment::get().isMouseVisible(), input.isMouseVisible());
    }
    // Gone with it: nothing reaches the deleted device (AddressSanitizer
    // would report it), and a new one may be made.
    EXPECT_EQ(Input::getInstance(), nullptr);
    // The notice now finds no device to tell, and the answers below fall back to their defaults:
    // no key is down and the mouse is visible, even though q was never released.
    ResolutionHook::notify(640, 480);
    EXPECT_FALSE(IGameInputView::current().isKeyDown(SDLK_q));
    EXPECT_TRUE(UIEnvironment::get().isMouseVisible());
    const Input next(nullptr, 1, 1);
    EXPECT_EQ(Input::getInstance(), &next);
}

TEST(Input, PassesTheUIEnvironmentsOtherAnswersToTheOneBefore)
{
    struct SilentCursor : UIEnvironment
    {
        // Differs from the answer given when nothing is set up, where the cursor is shown, so a
        // false below can only have come from this object.
        bool isCursorShown() const override { return false; }
    } before;
    const ScopedUIEnvironment scoped(before);
    {
        const Input input(nullptr, 800, 600);
        // The device has put an environment of its own in front. It answers for the mouse itself
        // and hands this question on to the one before it.
        EXPECT_NE(&UIEnvironment::get(), &before);
        EXPECT_FALSE(UIEnvironment::get().isCursorShown());
    }
    // Destroying the device has to put back the environment it found.
    EXPECT_EQ(&UIEnvironment::get(), &before);
}

// Whoever drives the real game from outside waits for these lines before a
// key goes down again: each comes once its frame has taken all its events.
TEST(Input, TracesEachFramesKeyAndButtonChangesAsOneLineWhileTheInputChannelIsOn)
{
    const TemporaryFolder folder;
    Input input(nullptr, 800, 600);
    {
        const LogCapture log(folder / "input.log", {"input"});
        // The changes are listed in the order they came, with the motion left out. F12 and button
        // 3 are released without ever having gone down, and are listed all the same.
        runInputFrame(input, {inputKeyEvent(SDLK_LCTRL, true), inputMotionEvent(3, 1),
                              inputButtonEvent(1, true, 10, 20), inputKeyEvent(SDLK_F12, false),
                              inputButtonEvent(3, false, 10, 20)});
        // Motion, the wheel and text change nothing held: no line.
        SDL_Event text = {};
        text.type = SDL_TEXTINPUT;
        runInputFrame(input, {inputMotionEvent(1, 1), inputWheelEvent(2), text});
        runInputFrame(input, {});
        // Nothing is held after this frame, yet both changes are listed: the line follows the
        // events, not the state at the end.
        runInputFrame(input, {inputKeyEvent(SDLK_w, true), inputKeyEvent(SDLK_w, false)});
        // Four frames ran but two lines are expected, so a frame without a change must not even
        // write an empty one.
        EXPECT_EQ(log.lines(), (std::vector<std::string>{
                                   "Input: Left Ctrl down, mouse button 1 down, F12 up, mouse button 3 up",
                                   "Input: W down, W up"}));
    }
    // The first capture has ended with its block. Here another channel is on, and a key and a
    // button change must write nothing.
    const LogCapture quiet(folder / "quiet.log", {"io"});
    runInputFrame(input, {inputKeyEvent(SDLK_F12, true), inputButtonEvent(1, false, 0, 0)});
    EXPECT_EQ(quiet.lines(), std::vector<std::string>{});
}
