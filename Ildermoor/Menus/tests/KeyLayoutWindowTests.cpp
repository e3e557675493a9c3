/*
 * Exercises the window in which keys are bound to actions, by sending mouse and key events through
 * a test menu and comparing the captions with the bindings in GameInput. Showing the window builds
 * its rows from the current control style; clicking a key button makes it the menu's priority
 * element, and the next key or mouse button becomes the binding. Hiding the window writes the
 * bindings to the controls file. The GameInput instance is shared by the whole process, so the
 * harness sets the style before it creates the window.
 */
#include "MenusTesting.h"

#include "Ildermoor/Menus/ControlStyleComboBox.h"
#include "Ildermoor/Menus/KeyLayoutButton.h"
#include "Ildermoor/Menus/KeyLayoutWindow.h"
#include "Ildermoor/UI/Input/GameInput.h"
#include "Ildermoor/UI/UIScrollFrame.h"
#include "Ildermoor/UI/Widgets/UILabel.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <boost/filesystem.hpp>
#include <cstddef>
#include <glm/vec2.hpp>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using KeyLayoutStyle = GameInput::ControlStyle;

// The window at (50, 40) in a menu of its own, with the style current that
// the test asks for; the window's rows start at the scroll frame's top
// (y 85) plus 10, one every 25 pixels.
struct KeyLayoutHarness
{
    // Comes before the menu so that it outlives it; the window receives pointers to both.
    MenusTestClient testClient;
    MenusTestMenu menu;
    // Belongs to the menu while it is its child. A test that removes it from the menu has to
    // delete it itself.
    KeyLayoutWindow* window;

    explicit KeyLayoutHarness(KeyLayoutStyle::Type current)
    {
        // Set explicitly, because the shared instance would otherwise keep the style of whichever
        // test ran before.
        GameInput::instance().setControlStyle(current);
        window = new KeyLayoutWindow(&menu, &testClient.client, glm::vec2(50.0f, 40.0f));
        menu.addChild(window);
        window->hide();
    }

    // The button of the action's slot among the rows.
    KeyLayoutButton& button(GameInput::Action action, bool primary) const
    {
        // Searches the rows as they are now, so the window must have been shown. The reference
        // holds until the rows are cleared or built anew; look the button up again after changing
        // the style.
        for (KeyLayoutButton* button : window->getKeyButtons())
            if (button->getAction() == action && button->isPrimary() == primary)
                return *button;
        // Reached before the first showing too, when there are no rows. Throwing fails the test
        // and names the action.
        throw std::runtime_error("no key button of action " + std::to_string(int(action)));
    }

    // Reads the binding from GameInput and not from the window, so tests can set what is stored
    // against what a button displays.
    const GameInput::KeyBinding& binding(GameInput::Action action) const
    {
        return GameInput::instance().getKeyBinding(action);
    }
};

} // namespace

// Looks at the window before and after its first showing, then compares each row with the binding
// it stands for, in the order in which the bindings are iterated.
TEST(KeyLayoutWindow, ShowingListsTheCurrentStylesBindingsInRowsOf25Pixels)
{
    KeyLayoutHarness layout(KeyLayoutStyle::MouseSteering);
    KeyLayoutWindow& window = *layout.window;
    EXPECT_EQ(window.lower, glm::vec2(50.0f, 40.0f));
    EXPECT_EQ(window.upper, glm::vec2(600.0f, 550.0f));
    EXPECT_EQ(window.getCaption(), "Key Layout");
    EXPECT_TRUE(window.closeOnEscape);
    EXPECT_TRUE(window.isCloseable());
    EXPECT_EQ(window.getRowFrame()->lower, glm::vec2(60.0f, 85.0f));
    EXPECT_EQ(window.getRowFrame()->upper, glm::vec2(590.0f, 500.0f));
    EXPECT_EQ(window.getRowFrame()->getStep(), 25);
    ControlStyleComboBox& styles = *window.getStyleBox();
    EXPECT_EQ(styles.lower, glm::vec2(60.0f, 50.0f));
    EXPECT_EQ(styles.upper, glm::vec2(280.0f, 75.0f));
    // Stops the test if the count is wrong, since entries 0 and 1 are read next.
    ASSERT_EQ(styles.getEntryCount(), 2);
    EXPECT_EQ(styles.getEntry(0), "Keyboard Steering");
    EXPECT_EQ(styles.getEntry(1), "Mouse Steering");
    EXPECT_EQ(styles.getValues(),
              (std::vector<KeyLayoutStyle::Type>{KeyLayoutStyle::KeyboardSteering, KeyLayoutStyle::MouseSteering}));
    // The mouse style is already current here, yet the box follows it only on showing.
    EXPECT_EQ(styles.getSelectedIndex(), 0) << "the first entry until shown";
    EXPECT_TRUE(window.getKeyButtons().empty()) << "no rows until shown";

    window.show();
    EXPECT_EQ(styles.getSelectedIndex(), 1);
    const auto& bindings = GameInput::instance().getBindings(KeyLayoutStyle::MouseSteering);
    ASSERT_EQ(window.getRowLabels().size(), bindings.size());
    // Both counts must hold before the loop, which indexes labels by row and buttons by twice the
    // row.
    ASSERT_EQ(window.getKeyButtons().size(), 2 * bindings.size());
    size_t row = 0;
    for (const auto& [action, binding] : bindings)
    {
        SCOPED_TRACE(binding.name);
        const UILabel& label = *window.getRowLabels()[row];
        // Each row adds its primary button and then its secondary one, so row 3 has the buttons 6
        // and 7.
        const KeyLayoutButton& primary = *window.getKeyButtons()[2 * row];
        const KeyLayoutButton& secondary = *window.getKeyButtons()[2 * row + 1];
        // Scrolled to the top of the list: the first row 10 below the frame's top.
        const float top = 95.0f + 25.0f * float(row);
        EXPECT_EQ(label.getText(), binding.name);
        EXPECT_EQ(label.getFontSize(), 15);
        EXPECT_EQ(label.lower, glm::vec2(70.0f, top));
        EXPECT_EQ(label.upper, glm::vec2(270.0f, top + 20.0f));
        EXPECT_EQ(primary.lower, glm::vec2(350.0f, top));
        EXPECT_EQ(primary.upper, glm::vec2(450.0f, top + 20.0f));
        EXPECT_EQ(secondary.lower, glm::vec2(460.0f, top));
        EXPECT_EQ(secondary.upper, glm::vec2(560.0f, top + 20.0f));
        EXPECT_EQ(primary.getCaption(), getKeyName(binding.primaryKey, binding.primaryDevice));
        EXPECT_EQ(secondary.getCaption(), getKeyName(binding.secondaryKey, binding.secondaryDevice));
        EXPECT_TRUE(primary.isPrimary());
        EXPECT_FALSE(secondary.isPrimary());
        EXPECT_EQ(primary.getAction(), action);
        EXPECT_EQ(primary.getFontSize(), 15);
        EXPECT_FALSE(primary.isBold());
        // Row 15 ends at 95 + 375 + 20 = 490 and is shown; row 16 would end at 515, below the
        // frame's edge at 500, and is hidden.
        EXPECT_EQ(primary.hidden, top + 20.0f >= 500.0f) << "shown while wholly inside the frame";
        ++row;
    }
    EXPECT_FALSE(window.getRowLabels().front()->hidden);
    // An empty slot shows no text at all, unlike a key without a name, which shows "<unknown>".
    EXPECT_EQ(layout.button(GameInput::TurnUp, false).getCaption(), "") << "no secondary key";

    // One wheel notch moves one row.
    layout.menu.send(mouseMove(300.0f, 300.0f));
    // The move before this one puts the pointer over the rows. A notch of -1 scrolls down by 25:
    // row 1 goes from 120 to 95, and row 0 to 70, above the frame's top at 85.
    layout.menu.send(mouseMove(300.0f, 300.0f, 0.0f, 0.0f, -1.0f));
    EXPECT_EQ(window.getRowLabels()[1]->lower.y, 95.0f);
    EXPECT_TRUE(window.getRowLabels()[0]->hidden);
}

// Starts a capture on one button for each case, ends it with a single input, and checks the
// caption, the binding, the menu's priority element and the untouched primary slot.
TEST(KeyLayoutWindow, AKeyButtonTakesTheNextKeyOrMouseButtonAndEscapeCancels)
{
    // SDL builds the codes of keys that have no character from the scancode and this mask. No name
    // exists for 300, but the key must still be bound.
    const int nameless = int(SDLK_SCANCODE_MASK | 300);
    // The flag decides how the code is read: as a key code when true, as a mouse button number
    // when false.
    struct Case
    {
        const char* name;
        bool key;
        int code;
        int expectedKey;
        int expectedDevice;
        std::string expectedCaption;
    };
    // The first row expects Z, the secondary key that Brake starts with, because Escape ends the
    // capture without binding anything.
    const Case cases[] = {
        {"Escape keeps the binding", true, SDLK_ESCAPE, SDLK_z, GameInput::keyboard, getKeyName(SDLK_z, 0)},
        {"a key", true, SDLK_k, SDLK_k, GameInput::keyboard, "K"},
        {"a key without a name", true, nameless, nameless, GameInput::keyboard, "<unknown>"},
        {"the left button anywhere", false, 1, 1, GameInput::mouse, "Left Mouse"},
        {"the right button", false, 3, 3, GameInput::mouse, "Right Mouse"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A harness of its own for each case, as every case counts on Brake starting with X and Z.
        KeyLayoutHarness layout(KeyLayoutStyle::KeyboardSteering);
        layout.window->show();
        KeyLayoutButton& brake = layout.button(GameInput::Brake, false);
        layout.menu.clickOn(brake);
        // The click that starts the capture must not be taken as its input, or the button would
        // already be bound to the left mouse button here.
        EXPECT_TRUE(brake.isWaiting());
        EXPECT_EQ(brake.getCaption(), "...");
        // As priority element the button gets input from anywhere in the menu, which is why a
        // click outside the window can end the capture.
        EXPECT_EQ(layout.menu.getPriorityElement(), &brake);

        if (c.key)
            layout.menu.key(c.code);
        else
            layout.menu.click(5.0f, 5.0f, c.code); // outside the window
        EXPECT_FALSE(brake.isWaiting());
        EXPECT_EQ(layout.menu.getPriorityElement(), nullptr);
        EXPECT_EQ(brake.getCaption(), c.expectedCaption);
        EXPECT_EQ(layout.binding(GameInput::Brake).secondaryKey, c.expectedKey);
        EXPECT_EQ(layout.binding(GameInput::Brake).secondaryDevice, c.expectedDevice);
        EXPECT_EQ(layout.binding(GameInput::Brake).primaryKey, SDLK_x) << "the other slot stays";
        EXPECT_FALSE(layout.window->hidden) << "Escape went to the button, not the window";

        // Afterwards the button is a plain button again: another click starts another capture.
        layout.menu.key(SDLK_k);
        EXPECT_EQ(brake.getCaption(), c.expectedCaption);
        layout.menu.clickOn(brake);
        EXPECT_TRUE(brake.isWaiting());
        // Ends the second capture, so the harness is not torn down with a button still waiting.
        layout.menu.key(SDLK_ESCAPE);
    }
}

// Changes a binding in each style, switches style through the box, and then resets. Both styles
// must be back at their defaults although just one of them is on display.
TEST(KeyLayoutWindow, ChoosingAStyleMakesItCurrentAtOnceAndResetRestoresBothStylesDefaults)
{
    KeyLayoutHarness layout(KeyLayoutStyle::MouseSteering);
    layout.window->show();
    // Rebound in the mouse style through the window, in the keyboard style directly.
    layout.menu.clickOn(layout.button(GameInput::PrimaryFire, true));
    layout.menu.key(SDLK_k);
    // setPrimaryKey names no style and works on the current one, so the style is switched for the
    // change and switched back afterwards.
    GameInput::instance().setControlStyle(KeyLayoutStyle::KeyboardSteering);
    GameInput::instance().setPrimaryKey(GameInput::Brake, SDLK_j, GameInput::keyboard);
    GameInput::instance().setControlStyle(KeyLayoutStyle::MouseSteering);

    layout.menu.choose(*layout.window->getStyleBox(), 0);
    EXPECT_EQ(layout.window->getStyleBox()->getSelectedIndex(), 0);
    EXPECT_EQ(GameInput::instance().getControlStyle().type, KeyLayoutStyle::KeyboardSteering);
    EXPECT_EQ(layout.window->getRowLabels().size(), 70u);
    // Two buttons for each of the 70 rows.
    EXPECT_EQ(layout.window->getKeyButtons().size(), 140u);
    // "J" was bound in the keyboard style alone, so it shows that the rows were built anew from
    // the chosen style.
    EXPECT_EQ(layout.button(GameInput::Brake, true).getCaption(), "J");

    layout.menu.click(100.0f, 535.0f); // "Reset"
    // A separate GameInput object serves as reference, so the expected defaults are independent of
    // the shared instance being reset.
    const GameInput defaults = gameInputWithDefaults();
    for (const auto& [type, style] : defaults.getControlStyles())
    {
        SCOPED_TRACE(style.typeToString());
        for (const auto& [action, expected] : style.bindings)
        {
            // at() throws if the action is missing, so a binding lost in the reset fails the test
            // as well.
            const GameInput::KeyBinding& found = GameInput::instance().getBindings(type).at(action);
            EXPECT_EQ(found.primaryKey, expected.primaryKey) << expected.name;
            EXPECT_EQ(found.primaryDevice, expected.primaryDevice) << expected.name;
            EXPECT_EQ(found.secondaryKey, expected.secondaryKey) << expected.name;
        }
    }
    EXPECT_EQ(GameInput::instance().getControlStyle().type, KeyLayoutStyle::KeyboardSteering) << "kept";
    EXPECT_EQ(layout.button(GameInput::Brake, true).getCaption(), "X") << "the rows show the defaults";
    EXPECT_EQ(layout.window->getRowLabels().size(), 70u);
}

// Closes the window twice, first with a file that can be written and then with one that cannot.
// The failure must cost neither the closing nor the binding in memory.
TEST(KeyLayoutWindow, HidingWritesTheControlsFileAndAFileThatCannotBeWrittenIsLogged)
{
    KeyLayoutHarness layout(KeyLayoutStyle::KeyboardSteering);
    layout.window->show();
    layout.menu.clickOn(layout.button(GameInput::Brake, true));
    layout.menu.key(SDLK_j);
    // Removed after the key was bound, so the file read below comes from closing the window.
    boost::filesystem::remove(MenusTestClient::controlsFile());

    layout.window->close();
    EXPECT_TRUE(layout.window->hidden);
    const std::string written = MenusTestClient::fileText(MenusTestClient::controlsFile());
    EXPECT_NE(written.find("usedStyle=\"0\""), std::string::npos);
    // SDL's code for a letter key is its lower-case character, so J is written as 106.
    EXPECT_NE(written.find("name=\"Brake\" action=\"8\" primaryKey=\"" + std::to_string(SDLK_j) + "\""),
              std::string::npos)
        << written;

    layout.window->show();
    {
        // Bound to the inner block, so the file is blocked just for this one closing.
        const UnwritableMenusFile blocked(MenusTestClient::controlsFile());
        // Has to start before the window closes, since the message is written during the hiding.
        testing::internal::CaptureStdout();
        layout.menu.key(SDLK_ESCAPE); // closes the window
        const std::string logged = testing::internal::GetCapturedStdout();
        EXPECT_TRUE(layout.window->hidden);
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // a prefix.
        EXPECT_EQ(logged.rfind("Could not save the key bindings: ", 0), 0u) << logged;
        EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1) << logged;
    }
    EXPECT_EQ(GameInput::instance().getKeyBinding(GameInput::Brake).primaryKey, SDLK_j) << "kept in memory";
}

// Each case takes away what a running capture depends on. In all of them the menu must let go of
// the button, and no later input may change the binding.
TEST(KeyLayoutWindow, ACaptureEndsWhenItsButtonCanNoLongerTakeTheKey)
{
    struct Case
    {
        const char* name;
        // A plain function pointer is enough, because the lambdas below capture nothing and get
        // the harness and the button as arguments.
        void (*act)(KeyLayoutHarness&, KeyLayoutButton&);
        // Whether the button is still there afterwards, showing its caption.
        bool kept;
    };
    const Case cases[] = {
        {"rows cleared", [](KeyLayoutHarness& layout, KeyLayoutButton&) { layout.window->clearRows(); }, false},
        {"window hidden", [](KeyLayoutHarness& layout, KeyLayoutButton&) { layout.window->hide(); }, true},
        {"row scrolled out of the frame",
         [](KeyLayoutHarness& layout, KeyLayoutButton& brake)
         {
             UIScrollFrame& frame = *layout.window->getRowFrame();
             // Scrolls by the distance from the frame's top to the button's lower edge, which
             // pushes the row out at the top. An edge at y 165 gives 165 - 85 = 80.
             frame.scrollBy(int(brake.upper.y - frame.lower.y));
         },
         true},
        {"button disabled", [](KeyLayoutHarness&, KeyLayoutButton& brake) { brake.setEnabled(false); }, true},
        {"window taken out of the menu",
         [](KeyLayoutHarness& layout, KeyLayoutButton&) { layout.menu.removeChild(layout.window); }, true},
        {"window deleted",
         [](KeyLayoutHarness& layout, KeyLayoutButton&)
         {
             // Taken out of the menu before the deletion, so the menu keeps no pointer to a
             // destroyed child.
             layout.menu.removeChild(layout.window);
             delete layout.window;
             layout.window = nullptr;
         },
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        KeyLayoutHarness layout(KeyLayoutStyle::KeyboardSteering);
        layout.window->show();
        KeyLayoutButton& brake = layout.button(GameInput::Brake, true);
        layout.menu.clickOn(brake);
        ASSERT_EQ(layout.menu.getPriorityElement(), &brake);
        // Where the case says the button is not kept, the reference is dangling from here on and
        // must not be used.
        c.act(layout, brake);
        EXPECT_EQ(layout.menu.getPriorityElement(), nullptr);
        if (c.kept)
        {
            EXPECT_FALSE(brake.isWaiting());
            // The old name must return, not the "..." shown while waiting.
            EXPECT_EQ(brake.getCaption(), "X") << "the caption before the capture";
        }
        // Under AddressSanitizer: no event reaches a freed button.
        layout.menu.key(SDLK_k);
        // A capture accepts a key or a mouse button, so both are sent; either would show up in the
        // binding.
        layout.menu.click(5.0f, 5.0f);
        EXPECT_EQ(layout.binding(GameInput::Brake).primaryKey, SDLK_x);
        // In this case the window is alive but no longer the menu's child, so the test deletes it.
        // The text is compared as a string because comparing the pointers would compare addresses.
        if (std::string(c.name) == "window taken out of the menu")
            delete layout.window;
    }
}
