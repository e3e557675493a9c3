/*
 * Exercises a text box widget through its events, its direct calls and the pictures it produces. A
 * small harness puts one counting box into a menu and turns keys, typed text and presses into
 * events sent to the box itself, while the focus tests send theirs to the menu to see who receives
 * them. Two tests replace real time with a hand-advanced clock to check key repeat and cursor
 * blinking. The last two render a menu, first examining the drawn vertices and then the pixels.
 * Much of the checking is by tables whose rows state the input and the expected state afterwards.
 */
#include "Ildermoor/UI/tests/MenuTesting.h"
#include "Ildermoor/UI/tests/UITesting.h"
#include "Ildermoor/UI/tests/WidgetTesting.h"

#include "Ildermoor/Rendering/Text/FontCache.h"
#include "Ildermoor/Rendering/Text/TextMeasuring.h"
#include "Ildermoor/UI/Input/Input.h"
#include "Ildermoor/UI/UIContainer.h"
#include "Ildermoor/UI/UIMenu.h"
#include "Ildermoor/UI/UIPalette.h"
#include "Ildermoor/UI/Widgets/UITextBox.h"
#include "Utilities/Rect.h"
#include "Utilities/Utf.h"
#include "Utilities/tests/ManualTimeSource.h"

#include <SDL2/SDL.h>
#include <functional>
#include <glm/vec2.hpp>
#include <gtest/gtest.h>
#include <list>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

// Counts the box's change reports.
class CountingTextBox : public UITextBox
{
public:
    using UITextBox::UITextBox;

    // Grows by one per report, not per character: pasting several units at once counts 1.
    int changes = 0;

    void onTextChanged() override { ++changes; }
};

// One text box from (10, 10) to (210, 40) in a menu without status bar, and
// the input device whose Ctrl the box asks for. The text starts 9 pixels in
// on both axes: half the height (15) less half the font size (13 / 2 = 6).
struct TextBoxHarness
{
    // The box's left edge at 10 plus the inset of 9. The drawing tests use it too, as their boxes
    // also start at x 10 and are 30 high.
    static constexpr float textLeft = 19.0f;

    Input input{nullptr, 800, 600};
    // Declared before the box pointer because members are built in this order and the box's
    // constructor is handed the menu's address.
    UIMenu menu;
    // A plain pointer to the child added to the menu. The harness has no delete of its own, so a
    // test that deletes the box must take it out of the menu first.
    CountingTextBox* box;

    TextBoxHarness() : box(new CountingTextBox(&menu, glm::vec2(10.0f), glm::vec2(210.0f, 40.0f)))
    {
        menu.setStatusBarShown(false);
        menu.addChild(box);
    }

    // Changes the Ctrl state by feeding the input device a made-up SDL event, since the keyboard
    // events delivered to the box carry just a key and a state.
    void holdCtrl(bool held)
    {
        // Zeroed first, so that the fields not set below hold no leftover values.
        SDL_Event event = {};
        event.type = held ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.keysym.sym = SDLK_LCTRL;
        input.processEvent(event);
    }

    // A key-down (with Ctrl held when asked), the box's answer, then its key-up.
    bool pressKey(int key, bool ctrl = false)
    {
        // Sent for plain keys as well, as a key-up, so that each press starts from a known Ctrl
        // state.
        holdCtrl(ctrl);
        const bool handled = deliver(*box, KeyboardInputEvent(key, 1));
        // Ends the hold, so that a later update does not go on repeating Backspace or Delete. The
        // answer to this key-up is dropped; callers get the one to the key-down.
        deliver(*box, KeyboardInputEvent(key, 0));
        holdCtrl(false);
        return handled;
    }

    // Delivers the whole string as a single event, so typing "xy" gives one report although two
    // characters go in.
    bool type(const std::string& text) { return deliver(*box, TextInputEvent(text)); }
    bool pressMouse(float x, float y) { return deliver(*box, mousePress(1, x, y)); }

    // The x of the right edge of the first n units of the text.
    float edgeAfter(const std::u16string& text, size_t n) const
    {
        // Measures with the font and size the expected positions are based on. With n = 0 the
        // result is the text's left edge, 19; an n beyond the length measures the whole text, as
        // substr stops at the end.
        return textLeft + float(getTextWidth("Xolonium", text.substr(0, n), 13, false));
    }
};

// One input of the table: a key (with or without Ctrl), typed text or a left press.
struct TextBoxInput
{
    enum class Kind
    {
        Key,
        CtrlKey,
        Text,
        Press,
    };
    Kind kind;
    // Read for the two key kinds; the other kinds leave it at 0.
    int key = 0;
    std::string text;
    glm::vec2 point = glm::vec2(0.0f);

    // Replays the input on a harness and passes on the box's answer, which for keys is the one to
    // the key-down.
    bool sendTo(TextBoxHarness& harness) const
    {
        switch (kind)
        {
        case Kind::Key:
            return harness.pressKey(key);
        case Kind::CtrlKey:
            return harness.pressKey(key, true);
        case Kind::Text:
            return harness.type(text);
        case Kind::Press:
            return harness.pressMouse(point.x, point.y);
        }
        // Reached by none of the four kinds, each of which returns above; it gives the function a
        // value on every path.
        return false;
    }
};

TextBoxInput keyInput(int key)
{
    return {TextBoxInput::Kind::Key, key, ""};
}

// With Ctrl the arrows jump to the next border between word and blank: in "hello world", Left goes
// from 11 to 6, then 5, then 0, and Right from 0 to 5, 6 and 11.
TextBoxInput ctrlKeyInput(int key)
{
    return {TextBoxInput::Kind::CtrlKey, key, ""};
}

TextBoxInput typedInput(const char* text)
{
    return {TextBoxInput::Kind::Text, 0, text};
}

// The point is in the menu's coordinates, the same ones the box's corners are given in.
TextBoxInput pressInput(float x, float y)
{
    return {TextBoxInput::Kind::Press, 0, "", glm::vec2(x, y)};
}

} // namespace

// Each row gets its own harness, so no text, filter or focus carries over from one row to the
// next.
TEST(UITextBox, EditsByKeysTextAndPressesAsItsFocusAllows)
{
    using Setup = std::function<void(UITextBox&)>;
    // Capitals only, so "a" is refused while "B" goes in: four typed characters leave "12B".
    const Setup hexadecimal = [](UITextBox& box) { box.setAllowedCharacters("0123456789ABCDEF"); };
    const Setup threeAtMostAndXyzOnTheClipboard = [](UITextBox& box)
    {
        // With "ab" in the box there is room for one more unit, so of "xyz" just the "x" is
        // pasted. The clipboard is not part of the harness and keeps this text after the row.
        box.setMaxLength(3);
        SDL_SetClipboardText("xyz");
    };
    const Setup disabled = [](UITextBox& box) { box.setEnabled(false); };
    const Setup onlyDashes = [](UITextBox& box) { box.allowCharacter('-'); };
    const Setup noCapitalA = [](UITextBox& box) { box.forbidCharacter('A'); };
    // Over the box, right of any short text; and far outside it.
    const TextBoxInput pressRightInBox = pressInput(200.0f, 25.0f);
    const TextBoxInput pressOutside = pressInput(300.0f, 100.0f);
    struct Case
    {
        const char* name;
        const char* text;
        // An index between characters: 0 is before the first one, the text's length is after the
        // last.
        int cursor;
        // False means that the test does not call focus(); the inputs may still focus the box, as
        // a press over it does.
        bool focused;
        // May be empty, for rows that need no filter, limit or disabling.
        Setup setup;
        std::vector<TextBoxInput> inputs;
        const char* textAfter;
        // Counted in UTF-16 units, not in the bytes of the UTF-8 text beside it: after U+4E2D,
        // three bytes long in UTF-8, the cursor is at 1.
        int cursorAfter;
        // The box's answer to the last input.
        bool handled;
        // A text event to a focused box reports even if the filter refuses its character, hence 4
        // in the hexadecimal row for three accepted ones. Keys that alter nothing, such as
        // Backspace at the start, report nothing.
        int changes;
        // Compared with the box's own flag and with the menu's priority element, which have to
        // agree.
        bool focusedAfter;
    };
    // clang-format off
    const Case cases[] = {
        {"typing 1, a, 2, B through the hexadecimal filter",
         "", 0, true, hexadecimal,
         {typedInput("1"), typedInput("a"), typedInput("2"), typedInput("B")},
         "12B", 3, true, 4, true},
        {"typing inserts at the cursor", "hello", 2, true, {}, {typedInput("xy")}, "hexyllo", 4, true, 1, true},
        // U+4E2D has the low byte 0x2D, '-'; U+0141 the low byte 0x41, 'A'.
        {"a unit above 0x7F passes by its low byte", "", 0, true, onlyDashes, {typedInput("\u4e2d")}, "\u4e2d", 1,
         true, 1, true},
        {"a unit above 0x7F is refused by its low byte", "", 0, true, noCapitalA, {typedInput("\u0141")}, "", 0, true,
         1, true},
        {"Ctrl+V pastes up to the limit, one report", "ab", 2, true, threeAtMostAndXyzOnTheClipboard,
         {ctrlKeyInput(SDLK_v)}, "abx", 3, true, 1, true},
        {"v without Ctrl is no editing key", "ab", 2, true, {}, {keyInput(SDLK_v)}, "ab", 2, true, 0, true},
        {"Backspace at the start", "hello", 0, true, {}, {keyInput(SDLK_BACKSPACE)}, "hello", 0, true, 0, true},
        {"Backspace in the middle", "hello", 3, true, {}, {keyInput(SDLK_BACKSPACE)}, "helo", 2, true, 1, true},
        {"Delete at the end", "hello", 5, true, {}, {keyInput(SDLK_DELETE)}, "hello", 5, true, 0, true},
        {"Delete in the middle", "hello", 1, true, {}, {keyInput(SDLK_DELETE)}, "hllo", 1, true, 1, true},
        {"Left", "hello", 3, true, {}, {keyInput(SDLK_LEFT)}, "hello", 2, true, 0, true},
        {"Left at the start", "hello", 0, true, {}, {keyInput(SDLK_LEFT)}, "hello", 0, true, 0, true},
        {"Right at the end", "hello", 5, true, {}, {keyInput(SDLK_RIGHT)}, "hello", 5, true, 0, true},
        {"Ctrl+Left from the end", "hello world", 11, true, {}, {ctrlKeyInput(SDLK_LEFT)}, "hello world", 6, true, 0,
         true},
        {"Ctrl+Left from a word's start stops before the blank", "hello world", 6, true, {},
         {ctrlKeyInput(SDLK_LEFT)}, "hello world", 5, true, 0, true},
        {"Ctrl+Left over the first word", "hello world", 5, true, {}, {ctrlKeyInput(SDLK_LEFT)}, "hello world", 0,
         true, 0, true},
        {"Ctrl+Right from the start", "hello world", 0, true, {}, {ctrlKeyInput(SDLK_RIGHT)}, "hello world", 5, true,
         0, true},
        {"Ctrl+Right over the blank", "hello world", 5, true, {}, {ctrlKeyInput(SDLK_RIGHT)}, "hello world", 6, true,
         0, true},
        {"Ctrl+Right over the last word", "hello world", 6, true, {}, {ctrlKeyInput(SDLK_RIGHT)}, "hello world", 11,
         true, 0, true},
        {"Tab unfocuses", "hello", 5, true, {}, {keyInput(SDLK_TAB)}, "hello", 5, false, 0, false},
        {"Return unfocuses", "hello", 5, true, {}, {keyInput(SDLK_RETURN)}, "hello", 5, false, 0, false},
        {"Escape unfocuses", "hello", 5, true, {}, {keyInput(SDLK_ESCAPE)}, "hello", 5, false, 0, false},
        {"an unfocused box takes no keys", "hello", 5, false, {}, {keyInput(SDLK_BACKSPACE)}, "hello", 5, false, 0,
         false},
        {"an unfocused box takes no text", "hello", 5, false, {}, {typedInput("x")}, "hello", 5, false, 0, false},
        {"a press outside a focused box unfocuses it", "hello", 2, true, {}, {pressOutside}, "hello", 2, false, 0,
         false},
        {"a press over an unfocused box focuses it and places the cursor", "hi", 0, false, {}, {pressRightInBox}, "hi",
         2, true, 0, true},
        {"a press over a disabled box only places the cursor", "hi", 0, false, disabled, {pressRightInBox}, "hi", 2,
         false, 0, false},
    };
    // clang-format on
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TextBoxHarness harness;
        CountingTextBox& box = *harness.box;
        // The text goes in before the cursor, because setText moves the cursor to the end and
        // setCursor clamps to the text present. The setup follows and the focus comes last, as a
        // disabled box would not take it.
        box.setText(c.text);
        box.setCursor(c.cursor);
        // Calling an empty std::function throws, so rows without a setup are skipped here.
        if (c.setup)
            c.setup(box);
        if (c.focused)
            box.focus();
        // Overwritten by each input, so the last answer is the one compared.
        bool handled = false;
        for (const TextBoxInput& input : c.inputs)
            handled = input.sendTo(harness);
        EXPECT_EQ(box.getText(), c.textAfter);
        EXPECT_EQ(box.getCursor(), c.cursorAfter);
        EXPECT_EQ(handled, c.handled);
        EXPECT_EQ(box.changes, c.changes);
        EXPECT_EQ(box.isFocused(), c.focusedAfter);
        EXPECT_EQ(harness.menu.getPriorityElement() == &box, c.focusedAfter);
    }
}

// Calls handleKey directly, whose answer differs from that of a keyboard event: here v gives false
// and Return true, while in the table above the event for v is answered true and the one for
// Return false.
TEST(UITextBox, OnlyTheEditingKeysOfAFocusedBoxAreHandled)
{
    TextBoxHarness harness;
    CountingTextBox& box = *harness.box;
    box.setText("abc");
    EXPECT_FALSE(box.handleKey(SDLK_BACKSPACE)) << "not focused";
    box.focus();
    // The answer says that the key belongs to editing, not that something changed: after Backspace
    // has left "ab" with the cursor at its end, Delete removes nothing and still gives true.
    for (const int key : {SDLK_BACKSPACE, SDLK_DELETE, SDLK_LEFT, SDLK_RIGHT})
        EXPECT_TRUE(box.handleKey(key)) << key;
    for (const int key : {SDLK_a, SDLK_v, SDLK_HOME, SDLK_END, SDLK_UP})
        EXPECT_FALSE(box.handleKey(key)) << key;
    EXPECT_TRUE(box.handleKey(SDLK_RETURN));
    EXPECT_FALSE(box.isFocused());
}

TEST(UITextBox, SettersKeepTheCursorInsideAndTheFilterListsApart)
{
    TextBoxHarness harness;
    CountingTextBox& box = *harness.box;
    box.setAllowedCharacters("ab");
    box.setMaxLength(2);
    box.setText("hello");
    EXPECT_EQ(box.getText(), "hello") << "neither filter nor limit";
    EXPECT_EQ(box.getCursor(), 5);
    EXPECT_EQ(box.changes, 0);

    // The same limit as before, yet now the text is cut: the limit is applied to the present text
    // when it is set, while setText in between ignored it. The cursor at 5 is pulled back to the
    // new end, 2.
    box.setMaxLength(2);
    EXPECT_EQ(box.getText(), "he");
    EXPECT_EQ(box.getCursor(), 2);
    box.setText("hello");
    box.setCursor(1);
    box.setMaxLength(3);
    EXPECT_EQ(box.getText(), "hel");
    EXPECT_EQ(box.getCursor(), 1) << "a cursor inside the cut text stays";
    // Zero stands for no limit, not for a limit of no characters.
    box.setMaxLength(0);
    EXPECT_EQ(box.getText(), "hel") << "lifting the limit cuts nothing";

    box.setCursor(-4);
    EXPECT_EQ(box.getCursor(), 0);
    box.setCursor(99);
    EXPECT_EQ(box.getCursor(), 3);
    // Zero is the answer where there is no character, after the last one here and before the first
    // one below.
    EXPECT_EQ(box.getCharacterAtCursor(), 0);
    EXPECT_EQ(box.getCharacterBeforeCursor(), 'l');
    box.setCursor(0);
    EXPECT_EQ(box.getCharacterBeforeCursor(), 0);
    EXPECT_EQ(box.getCharacterAtCursor(), 'h');

    // The low 16 bits of the key go in, the filter looking at the low 8.
    box.clearAllowedCharacters();
    box.clear();
    // 0x10061 without its upper bits is 0x0061, the letter a.
    box.insertCharacter(0x10061);
    EXPECT_EQ(box.getUtf16Text(), u"a");
    box.insertText("bc");
    EXPECT_EQ(box.getText(), "abc");
    // Still 0 after all the calls since the start of the test, including setText and the cuts by
    // setMaxLength; the reports counted in the other tests come from input events.
    EXPECT_EQ(box.changes, 0) << "inserting by call reports nothing";

    // The string holds a twice, to show that forbidding it leaves no second entry behind.
    box.setAllowedCharacters("abca");
    box.forbidCharacter('a');
    EXPECT_EQ(box.getAllowedCharacters(), (std::list<char>{'b', 'c'})) << "every a removed";
    // Allowing a character takes it off the forbidden list and appends it to the allowed one, now
    // b, c, a. The next step does the reverse for b, leaving c, a.
    box.allowCharacter('a');
    EXPECT_EQ(box.getForbiddenCharacters(), std::list<char>{});
    box.setForbiddenCharacters("bx");
    EXPECT_EQ(box.getAllowedCharacters(), (std::list<char>{'c', 'a'}));
    // Removing a character from one list does not enter it in the other: x and c are afterwards in
    // neither.
    box.removeForbiddenCharacter('x');
    box.removeAllowedCharacter('c');
    EXPECT_EQ(box.getForbiddenCharacters(), std::list<char>{'b'});
    EXPECT_EQ(box.getAllowedCharacters(), std::list<char>{'a'});
    box.clearForbiddenCharacters();
    EXPECT_TRUE(box.getForbiddenCharacters().empty());

    // The width offered is taken over, the height is not: 300 by 500 gives 300 by 30.
    EXPECT_EQ(box.getPreferredSize(rectFrom(0, 0, 300, 500)), glm::vec2(300.0f, 30.0f));
}

TEST(UITextBox, AFocusedBoxTakesTheMenusInputAndGivesItBackOnlyItsOwnPriority)
{
    TextBoxHarness harness;
    UILog log;
    RecordingElement* neighbour =
        new RecordingElement(log, "neighbour", glm::vec2(300.0f, 0.0f), glm::vec2(400.0f, 100.0f));
    // Makes the neighbour a rival for key events, so that an empty log below proves the focused
    // box kept them from it.
    neighbour->takesKeys = true;
    harness.menu.addChild(neighbour);
    CountingTextBox& box = *harness.box;

    box.focus();
    // Focusing twice throws even though the holder of the priority is this very box, and the
    // failed call leaves it focused.
    EXPECT_THROW(box.focus(), std::runtime_error) << "the menu's priority is taken already";
    EXPECT_TRUE(box.isFocused());
    EXPECT_TRUE(deliver(harness.menu, TextInputEvent("x")));
    EXPECT_TRUE(deliver(harness.menu, KeyboardInputEvent(SDLK_RETURN, 1)))
        << "the box answers false, the menu counts the event handled";
    EXPECT_FALSE(box.isFocused());
    EXPECT_EQ(harness.menu.getPriorityElement(), nullptr);
    EXPECT_EQ(box.getText(), "x");
    EXPECT_EQ(log, UILog{});

    EXPECT_TRUE(deliver(harness.menu, KeyboardInputEvent(SDLK_a, 1)));
    // 97 is the value of SDLK_a, the character code of a.
    EXPECT_EQ(log, (UILog{"neighbour.keyboard", "neighbour.keyDown 97"})) << "the neighbour's again";

    // Unfocusing an unfocused box leaves another element's priority alone.
    harness.menu.setPriorityElement(neighbour);
    box.unfocus();
    EXPECT_EQ(harness.menu.getPriorityElement(), neighbour);
    EXPECT_THROW(box.focus(), std::runtime_error);
    EXPECT_FALSE(box.isFocused()) << "refused by the menu, the box stays unfocused";
    // Needed before the steps below: while the neighbour holds the priority, box.focus() throws.
    harness.menu.clearPriorityElement();

    // Hidden, by itself or with its container, a box would take the menu's
    // events unseen: it gives the focus up.
    box.focus();
    box.hide();
    EXPECT_FALSE(box.isFocused());
    EXPECT_EQ(harness.menu.getPriorityElement(), nullptr);
    // Makes the box visible again for the next step, where the container and not the box is
    // hidden.
    box.show();
    UIContainer* panel = new UIContainer();
    panel->upper = glm::vec2(400.0f, 300.0f);
    // Taken out of the menu before the panel receives it, so that the box has one parent at a
    // time.
    harness.menu.removeChild(&box);
    panel->addChild(&box);
    harness.menu.addChild(panel);
    box.focus();
    panel->hide();
    EXPECT_FALSE(box.isFocused());
    EXPECT_EQ(harness.menu.getPriorityElement(), nullptr);
    panel->show();

    box.focus();
    box.setEnabled(false);
    EXPECT_FALSE(box.isFocused());
    EXPECT_EQ(harness.menu.getPriorityElement(), nullptr);
    // Focusing a disabled box does nothing and does not throw, unlike focusing while the menu's
    // priority is taken.
    box.focus();
    EXPECT_FALSE(box.isFocused()) << "a disabled box takes no focus";
}

TEST(UITextBox, AFocusedBoxDeletedGivesTheMenuBackFirst)
{
    TextBoxHarness harness;
    harness.box->focus();
    // Detached before it is deleted, so that the menu's list of children keeps no pointer to it.
    // From the delete on, harness.box dangles and must not be used.
    harness.menu.removeChild(harness.box);
    delete harness.box;
    EXPECT_EQ(harness.menu.getPriorityElement(), nullptr);
    // With the priority empty and no children left, nobody handles the events; a priority pointer
    // left behind would be followed here.
    EXPECT_FALSE(deliver(harness.menu, KeyboardInputEvent(SDLK_a, 1)));
    EXPECT_FALSE(deliver(harness.menu, TextInputEvent("x")));
}

TEST(UITextBox, AHeldBackspaceRepeatsAfterHalfASecondAndTheArrowsDoNot)
{
    // Declared before the harness, so it exists before the box is built and outlives it.
    ManualTimeSource clock;
    TextBoxHarness harness;
    CountingTextBox& box = *harness.box;
    // 26 letters with the cursor after the last one, so while Backspace runs, the cursor position
    // is also the number of letters left.
    box.setText("abcdefghijklmnopqrstuvwxyz");
    box.focus();
    // Frames of the given length, each ending in the box's update.
    const auto frames = [&](int count, double seconds)
    {
        for (int i = 0; i < count; ++i)
        {
            clock.advance(seconds);
            box.update();
        }
    };

    // Delivered without the harness's pressKey, which would send the key-up at once and end the
    // hold.
    deliver(box, KeyboardInputEvent(SDLK_BACKSPACE, 1));
    EXPECT_EQ(box.getCursor(), 25) << "one deletion on the key-down";
    frames(5, 0.1);
    EXPECT_EQ(box.getCursor(), 25) << "0.5 s is not more than 0.5 s";
    // 0.53 s since the key-down, the first frame past the delay.
    frames(1, 0.03);
    EXPECT_EQ(box.getCursor(), 24);
    frames(4, 0.03);
    EXPECT_EQ(box.getCursor(), 20) << "at most one a frame";
    frames(4, 0.01);
    EXPECT_EQ(box.getCursor(), 18) << "at least 0.016 s apart: every second frame of 0.01 s";

    deliver(box, KeyboardInputEvent(SDLK_BACKSPACE, 1));
    EXPECT_EQ(box.getCursor(), 17) << "a repeated key-down deletes once";
    // Ten frames of 0.05 s make 0.5 s, again not more than the delay; the next frame, at 0.55 s,
    // deletes.
    frames(10, 0.05);
    EXPECT_EQ(box.getCursor(), 17) << "and waits half a second again";
    frames(1, 0.05);
    EXPECT_EQ(box.getCursor(), 16);
    deliver(box, KeyboardInputEvent(SDLK_BACKSPACE, 0));
    frames(10, 0.1);
    EXPECT_EQ(box.getCursor(), 16) << "released";
    EXPECT_EQ(box.getText(), "abcdefghijklmnop");
    // One report per deletion: 1 on the key-down, 1 + 4 + 2 while held, 1 on the second key-down
    // and 1 after its delay, together the 10 letters from 26 down to 16.
    EXPECT_EQ(box.changes, 10);

    deliver(box, KeyboardInputEvent(SDLK_LEFT, 1));
    frames(20, 0.1);
    EXPECT_EQ(box.getCursor(), 15) << "Left repeats only by key-down events";
    deliver(box, KeyboardInputEvent(SDLK_LEFT, 1));
    deliver(box, KeyboardInputEvent(SDLK_LEFT, 1));
    EXPECT_EQ(box.getCursor(), 13);

    // Unfocusing stops a held key: focused again, it does not go on.
    deliver(box, KeyboardInputEvent(SDLK_DELETE, 1));
    // The cursor stands at 13, before the n, so Delete takes that letter and leaves the cursor in
    // place.
    EXPECT_EQ(box.getText(), "abcdefghijklmop");
    box.unfocus();
    box.focus();
    // A full second, well past the delay. No key-up was delivered, so it is the unfocusing that
    // ended the hold.
    frames(10, 0.1);
    EXPECT_EQ(box.getText(), "abcdefghijklmop");
}

// The rows share one box and one clock and build on each other, so their order matters and a row
// put in between shifts the times of those after it.
TEST(UITextBox, TheCursorShowsHalfASecondHidesHalfASecondAndEveryMoveShowsIt)
{
    ManualTimeSource clock;
    TextBoxHarness harness;
    CountingTextBox& box = *harness.box;
    box.setText("hello");
    box.focus();
    struct Case
    {
        const char* step;
        // Time since the previous row, not since the start: the row named "0.6 s" advances 0.2 s
        // after the 0.4 s before it.
        double seconds;
        // Runs after the update. In the insertion row the 0.6 s first hide the cursor in the
        // update, then the insertion shows it again.
        std::function<void()> action;
        bool visible;
        // True when the row flips the cursor's visibility or acts on the box. At 1.1 s the cursor
        // is still hidden, so nothing has to be drawn again.
        bool dirty;
    };
    const Case cases[] = {
        {"0.4 s", 0.4, {}, true, false},
        {"0.6 s", 0.2, {}, false, true},
        {"1.1 s: the period starts again after this frame", 0.5, {}, false, false},
        {"0.1 s into the next", 0.1, {}, true, true},
        {"0.6 s into the next", 0.5, {}, false, true},
        {"a move shows it at once", 0.0, [&] { box.moveCursorLeft(); }, true, true},
        {"an insertion shows it at once", 0.6, [&] { box.insertText("x"); }, true, true},
        {"0.3 s after the insertion", 0.3, {}, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.step);
        // Cleared per row, so that the flag tells what this row did; in the first row it also
        // drops what setText and focus may have left.
        box.setDirty(false);
        clock.advance(c.seconds);
        box.update();
        if (c.action)
            c.action();
        EXPECT_EQ(box.isCursorVisible(), c.visible);
        EXPECT_EQ(box.isDirty(), c.dirty);
    }
}

// A press anywhere on a letter, right half included, puts the cursor before it rather than at the
// nearer edge. A letter's right edge already counts as the next position.
TEST(UITextBox, APressPutsTheCursorBeforeTheCharacterUnderTheMouse)
{
    TextBoxHarness harness;
    CountingTextBox& box = *harness.box;
    // U+00E9 is measured by its own advance, like the letters around it.
    const std::u16string text = u"a\u00e9bW";
    box.setText("a\u00e9bW");
    ASSERT_EQ(box.getUtf16Text(), text);
    const int advanceOfE = FontCache::getGlyphAdvance("Xolonium", 0xe9, 13, false);
    // Wide enough for the points one pixel inside either edge to fall on different halves of the
    // letter.
    ASSERT_GT(advanceOfE, 4);
    struct Case
    {
        const char* where;
        float x;
        int cursor;
    };
    const Case cases[] = {
        {"left of the text", 12.0f, 0},
        {"on the left half of the first letter", harness.edgeAfter(text, 0) + 1.0f, 0},
        {"on the right half of the e", harness.edgeAfter(text, 2) - 1.0f, 1},
        {"on the left half of the e", harness.edgeAfter(text, 1) + 1.0f, 1},
        {"on the right edge of the e", harness.edgeAfter(text, 2), 2},
        {"right of the text", 200.0f, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.where);
        // 25 is the middle of the box's height. From the second row on the box is already focused,
        // so this also shows that such a press does not throw as a second call of focus() does.
        harness.pressMouse(c.x, 25.0f);
        EXPECT_EQ(box.getCursor(), c.cursor);
        EXPECT_TRUE(box.isFocused());
    }
    box.setText("");
    harness.pressMouse(100.0f, 25.0f);
    EXPECT_EQ(box.getCursor(), 0) << "an empty text";

    // A focused box whose cursor shows is drawn again when a press moves it.
    box.setText("hello");
    // Clears what setText caused, so that the flag checked below comes from the press, which moves
    // the cursor from 5 to 0.
    box.setDirty(false);
    harness.pressMouse(harness.edgeAfter(u"hello", 1) - 1.0f, 25.0f);
    EXPECT_EQ(box.getCursor(), 0);
    EXPECT_TRUE(box.isDirty());
}

TEST_F(MenuDrawingTest, ATextBoxDrawsItsPanelTheBeginningThatFitsAndTheCursorLine)
{
    sampledTexelForTexel("Xolonium", 13, false);
    const std::u16string longText = u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const std::u16string shown = clipTextToWidth("Xolonium", longText, 13, false, 91);
    // Without a hidden part the last row would have no position to test, since setCursor would
    // clamp it to the end of the shown text.
    ASSERT_LT(shown.size(), longText.size());
    struct Case
    {
        const char* name;
        bool focused;
        int cursor;
        bool cursorDrawn;
    };
    const Case cases[] = {
        {"unfocused", false, 2, false},
        {"focused, cursor inside the shown part", true, 2, true},
        {"focused, cursor at the end of the shown part", true, int(shown.size()), true},
        {"focused, cursor in the hidden part", true, int(shown.size()) + 1, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        WidgetMenu drawn;
        // From the text's left at 19 to the right edge at 110, 91 pixels fit.
        UITextBox* box = drawn.add(new UITextBox(&drawn.menu, rectFrom(10, 10, 110, 40)));
        box->setText(toUtf8(longText));
        box->setCursor(c.cursor);
        if (c.focused)
            box->focus();
        frameOf(drawn.menu);
        const UIMenu::LayerBatch& batch = batchOf(drawn.menu, 0);
        EXPECT_EQ(filledRectColor(batch, glm::vec2(10.0f), glm::vec2(110.0f, 40.0f)), ui::panelColor());
        // Collected as a set, so a single entry means that every glyph has the text colour.
        EXPECT_EQ(glyphColorsOf(batch), std::set<uint32_t>{ui::textColor().toInt()});
        // Summed over the atlases, as the batch keeps its glyph vertices separately for each of
        // them.
        size_t glyphVertices = 0;
        for (const auto& [atlas, glyphs] : batch.textData)
            glyphVertices += glyphs->vertices.size();
        EXPECT_EQ(glyphVertices, shown.size() * 4) << "four corners per letter shown";

        // The frame's four lines, then the cursor's.
        ASSERT_EQ(batch.lines.size(), c.cursorDrawn ? 10u : 8u);
        EXPECT_EQ(Color(batch.lines[0].color), ui::borderColor());
        if (!c.cursorDrawn)
            continue;
        const float x =
            TextBoxHarness::textLeft + float(getTextWidth("Xolonium", longText.substr(0, size_t(c.cursor)), 13, false));
        // The text's top is at 10 + 9 = 19. The line begins one pixel above it, at 18, and ends
        // one below the font size, at 19 + 13 + 1 = 33.
        EXPECT_EQ(glm::vec2(batch.lines[8].position), glm::vec2(x, 18.0f));
        EXPECT_EQ(glm::vec2(batch.lines[9].position), glm::vec2(x, 33.0f));
        EXPECT_EQ(Color(batch.lines[8].color), Color(255, 255, 255));
    }
}

TEST_F(MenuDrawingTest, AFocusedBoxShowsItsTextFromTheInsetAndTheCursorRightOfIt)
{
    sampledTexelForTexel("Xolonium", 13, false);
    WidgetMenu drawn;
    UITextBox* box = drawn.add(new UITextBox(&drawn.menu, rectFrom(10, 10, 190, 40)));
    box->setText("hello");
    box->focus();
    const MenuPicture picture = frameOf(drawn.menu, Color(0, 0, 0));

    const int cursorX = int(TextBoxHarness::textLeft) + getTextWidth("Xolonium", "hello", 13, false);
    // Bright pixels in the text's rows: none left of the inset, the first
    // within a few pixels of it, the last in the cursor's column.
    std::optional<int> firstBright;
    std::optional<int> lastBright;
    // Inside the frame, whose colour follows the UI base colour.
    for (int x = 11; x < 190; ++x)
        for (int y = 19; y < 32; ++y)
            if (picture.at(x, y).r > 200)
            {
                // Keeps the first value found while the line after it overwrites with each hit. As
                // x grows in the outer loop, they end as the leftmost and rightmost bright
                // columns.
                firstBright = firstBright.value_or(x);
                lastBright = x;
            }
    // Guards the dereferences below, for both values, since they are set together.
    ASSERT_TRUE(firstBright.has_value());
    EXPECT_GE(*firstBright, 19);
    EXPECT_LE(*firstBright, 21);
    EXPECT_NEAR(*lastBright, cursorX, 1);
    int cursorPixels = 0;
    // Rows 17 to 34 enclose the line from 18 to 33 with a row to spare at each end; asking for 14
    // bright ones leaves room for how its ends are rasterized.
    for (int y = 17; y < 35; ++y)
        cursorPixels += picture.at(*lastBright, y).r > 200 ? 1 : 0;
    EXPECT_GE(cursorPixels, 14) << "a line from one above the text's top to one below its font size";
    EXPECT_TRUE(menuColorNear(picture.at(*lastBright, 25), Color(255, 255, 255), 10));
}
