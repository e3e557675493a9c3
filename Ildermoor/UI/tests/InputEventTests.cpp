/*
 * Checks the input events on their own, without a device: the text each kind writes, the split of
 * mouse events into button and motion, and the way a receiver passes an event to the handler for
 * its kind. The events are built by hand, and handlers leave a trace of having run, in a string or
 * in a log. A drop is the special case, since a receiver may leave it unhandled.
 */
#include "Ildermoor/UI/Input/DragAndDropEvent.h"
#include "Ildermoor/UI/Input/IInputEventReceiver.h"
#include "Ildermoor/UI/Input/KeyboardInputEvent.h"
#include "Ildermoor/UI/Input/MouseInputEvent.h"
#include "Ildermoor/UI/Input/TextInputEvent.h"
#include "UITesting.h"

#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>

namespace
{

std::string textOf(const InputEvent& event)
{
    std::ostringstream stream;
    event.toString(stream);
    return stream.str();
}

// Receives keyboard, mouse and text events only, and names the handler it ran.
class PlainInputReceiver : public IInputEventReceiver
{
public:
    // Stays empty until a handler runs, which is how a test can tell that none did.
    std::string handled;

    bool onKeyboard(KeyboardInputEvent&) override { return handledBy("keyboard"); }
    bool onMouse(MouseInputEvent&) override { return handledBy("mouse"); }
    bool onText(TextInputEvent&) override { return handledBy("text"); }

private:
    // Returns true so that the result of receive can be told from the false of an unhandled event.
    bool handledBy(const std::string& handler)
    {
        handled = handler;
        return true;
    }
};

} // namespace

TEST(InputEvent, TextsNameTheKindStateAndKeyOrButton)
{
    struct Case
    {
        std::shared_ptr<InputEvent> event;
        const char* text;
    };
    // A key's text is its code followed directly by SDL's name for it, so 97 gives "97A". Buttons
    // 1 and 3 have names of their own, while 5 falls back to its number.
    const Case cases[] = {
        {std::make_shared<KeyboardInputEvent>(97, 1), "KeyDown: 97A"},
        {std::make_shared<KeyboardInputEvent>(97, 0), "KeyUp: 97A"},
        {std::make_shared<KeyboardInputEvent>(-1, 1), "KeyDown: -1"},     // no key: no name
        {std::make_shared<KeyboardInputEvent>(0, 1), "KeyDown: 0<unknown>"}, // SDL has no name
        {std::make_shared<MouseInputEvent>(5, 1, 0.0f, 0.0f), "MouseDown: Mouse 5"},
        {std::make_shared<MouseInputEvent>(1, 0, 0.0f, 0.0f), "MouseUp: Left Mouse"},
        {std::make_shared<MouseInputEvent>(3, 1, 0.0f, 0.0f), "MouseDown: Right Mouse"},
        {std::make_shared<MouseInputEvent>(-1, -1, 7.0f, 8.0f, 1.0f, 2.0f, 0.0f), "MouseMove: by (1, 2, 0)"},
        {std::make_shared<MouseInputEvent>(2, 4, 0.0f, 0.0f), "Mouse"}, // an unknown state adds nothing
        {std::make_shared<TextInputEvent>("x"), "TextInput: x"},
        {std::make_shared<DragAndDropEvent>(nullptr, 1, 2, 3.0f, 4.0f), ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(textOf(*c.event), c.text);
    }
}

TEST(InputEvent, OnlyAMouseEventWithButtonAndStateIsAButtonEvent)
{
    struct Case
    {
        int button;
        int state;
        bool buttonEvent;
    };
    // State 0, a release, counts as a state; -1 stands for none. With either field at -1 the event
    // is a motion event, so each of these is exactly one of the two.
    const Case cases[] = {{1, 1, true}, {3, 0, true}, {-1, -1, false}, {1, -1, false}, {-1, 1, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.button << ", " << c.state);
        const MouseInputEvent event(c.button, c.state, 0.0f, 0.0f);
        EXPECT_EQ(event.isButtonEvent(), c.buttonEvent);
        EXPECT_EQ(event.isMotionEvent(), !c.buttonEvent);
    }
    // A keyboard event is neither, although it has a state too.
    EXPECT_FALSE(KeyboardInputEvent(97, 1).isButtonEvent());
    EXPECT_FALSE(KeyboardInputEvent(97, 1).isMotionEvent());
}

TEST(InputEvent, EachKindReachesTheReceiversHandlerForIt)
{
    KeyboardInputEvent key(97, 1);
    MouseInputEvent mouse(1, 1, 0.0f, 0.0f);
    TextInputEvent text("x");
    // The events are passed through base pointers, so the handler has to be found from the event's
    // real kind and not from the argument's type.
    const std::pair<InputEvent*, const char*> cases[] = {{&key, "keyboard"}, {&mouse, "mouse"}, {&text, "text"}};
    for (const auto& [event, handler] : cases)
    {
        PlainInputReceiver receiver;
        EXPECT_TRUE(receiver.receive(*event));
        EXPECT_EQ(receiver.handled, handler);
    }
}

TEST(InputEvent, ADropReachesOnlyReceiversThatTakeDrops)
{
    DragAndDropEvent drop(nullptr, 1, 2, 3.0f, 4.0f);

    // This receiver has no handler for drops, so receive answers false and nothing is recorded.
    PlainInputReceiver plain;
    EXPECT_FALSE(plain.receive(drop));
    EXPECT_EQ(plain.handled, "");

    UILog log;
    RecordingElement element(log, "e");
    // The element has to be told to take drops before the event arrives; the log then shows that
    // its drop handler ran, and ran once.
    element.takesDrops = true;
    EXPECT_TRUE(element.receive(drop));
    EXPECT_EQ(log, UILog{"e.drop"});
}
