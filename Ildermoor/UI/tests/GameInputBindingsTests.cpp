/*
 * Holds the key bindings of GameInput to fixed values and checks the calls that change, name,
 * query and refuse them. Each test builds its own layer with gameInputWithDefaults, which has two
 * styles with the mouse style current, so no test depends on another's changes. Calls that take no
 * style act on the current one, which is why some tests first switch to keyboard steering.
 * Refusals go through gameInputErrorOf, which turns the exception into a text to compare.
 */
#include "GameInputTesting.h"

#include <SDL2/SDL_keycode.h>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace
{

// The message of what the call throws as E; empty when it throws nothing.
template <typename E>
std::string gameInputErrorOf(const std::function<void()>& call)
{
    // Only E and types derived from it are caught. Another exception leaves the helper and fails
    // the test, so the template argument checks the type along with the message.
    try
    {
        call();
    }
    catch (const E& error)
    {
        return error.what();
    }
    return "";
}

} // namespace

TEST(GameInputBindings, TheDefaultStylesHoldTheirBindings)
{
    const GameInput input = gameInputWithDefaults();
    ASSERT_EQ(input.getControlStyles().size(), 2u);
    EXPECT_EQ(input.getBindings(GameInputStyle::KeyboardSteering).size(), 70u);
    EXPECT_EQ(input.getBindings(GameInputStyle::MouseSteering).size(), 69u);
    EXPECT_EQ(input.getBindings(GameInputStyle::MouseSteering).count(GameInput::InverseVelocity), 0u);
    EXPECT_EQ(input.getControlStyle().type, GameInputStyle::MouseSteering);

    struct Case
    {
        GameInputStyle::Type style;
        GameInput::Action action;
        const char* name;
        int primaryKey;
        // 0 is the keyboard and 1 the mouse. The device decides how the key reads: key 1 of
        // PrimaryFire on device 1 is a mouse button.
        int primaryDevice;
        int secondaryKey;
    };
    // The numbers are of the kind that the controls file stores. Printable keys have their
    // character code, such as 115 for SDLK_s; keys such as Left Shift have an SDL scan code with
    // SDLK_SCANCODE_MASK set, 0x400000E1. An action can differ between the styles: TurnUp is "Turn
    // Up" on 115 with keyboard steering and "Up" on 101 with mouse steering.
    const Case cases[] = {
        {GameInputStyle::KeyboardSteering, GameInput::TurnUp, "Turn Up", 115, 0, -1},
        {GameInputStyle::MouseSteering, GameInput::TurnUp, "Up", 101, 0, -1},
        {GameInputStyle::KeyboardSteering, GameInput::Brake, "Brake", 120, 0, 122},
        {GameInputStyle::MouseSteering, GameInput::Brake, "Backward", 115, 0, -1},
        {GameInputStyle::MouseSteering, GameInput::RollLeft, "Roll Left", 121, 0, 122},
        {GameInputStyle::KeyboardSteering, GameInput::InverseVelocity, "Inv Velocity", 118, 0, -1},
        {GameInputStyle::KeyboardSteering, GameInput::PrimaryFire, "Primary Fire", 1, 1, -1},
        {GameInputStyle::MouseSteering, GameInput::PrimaryFire, "Primary Fire", 1, 1, -1},
        {GameInputStyle::MouseSteering, GameInput::Select, "Select", 2, 1, -1},
        {GameInputStyle::KeyboardSteering, GameInput::Weapons1, "Weapons 1", 49, 0, -1},
        {GameInputStyle::MouseSteering, GameInput::Weapons9, "Weapons 9", 57, 0, -1},
        {GameInputStyle::KeyboardSteering, GameInput::FreeMouse, "Free Mouse", -1, 0, -1},
        {GameInputStyle::MouseSteering, GameInput::FreeMouse, "Free Mouse", 0x400000E1, 0, -1},
        {GameInputStyle::KeyboardSteering, GameInput::MoveCamera1, "Move Cam 1", 0x400000E0, 0, 0x400000E4},
        {GameInputStyle::MouseSteering, GameInput::MoveCamera1, "No Turning", 0x400000E0, 0, 0x400000E4},
        {GameInputStyle::MouseSteering, GameInput::MoveCamera2, "Move Cam 2", 3, 1, -1},
        {GameInputStyle::KeyboardSteering, GameInput::ResetCamera, "Reset Camera", 0x400000E1, 0, -1},
        {GameInputStyle::MouseSteering, GameInput::ResetCamera, "Reset Camera", -1, 0, -1},
        {GameInputStyle::MouseSteering, GameInput::ToggleFreeCamera, "Toggle Free Camera", 0x4000005D, 0, -1},
        {GameInputStyle::KeyboardSteering, GameInput::PauseGame, "Pause Game", 27, 0, -1},
        {GameInputStyle::KeyboardSteering, GameInput::SwapControls, "Swap Controls", 0x4000003B, 0, -1},
        {GameInputStyle::MouseSteering, GameInput::ShowConsole, "Show Console", 39, 0, -1},
        {GameInputStyle::MouseSteering, GameInput::BuildSlot1, "Build Slot 1", 49, 0, -1},
        {GameInputStyle::KeyboardSteering, GameInput::BuildSlot10, "Build Slot 10", 48, 0, -1},
        {GameInputStyle::KeyboardSteering, GameInput::ScaleBlock2, "Scale Block", 119, 0, -1},
        {GameInputStyle::MouseSteering, GameInput::DeleteBlock, "Delete Block", 127, 0, -1},
        {GameInputStyle::MouseSteering, GameInput::MirrorZ, "Mirror Z", 122, 0, -1},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(std::to_string(test.style) + " " + test.name);
        const GameInput::KeyBinding& binding = input.getBindings(test.style).at(test.action);
        EXPECT_EQ(binding.name, test.name);
        EXPECT_EQ(binding.action, test.action);
        EXPECT_EQ(binding.primaryKey, test.primaryKey);
        EXPECT_EQ(binding.primaryDevice, test.primaryDevice);
        EXPECT_EQ(binding.secondaryKey, test.secondaryKey);
        // The secondary device is 0 even where no secondary key is set, so a free slot here is key
        // -1 on device 0.
        EXPECT_EQ(binding.secondaryDevice, 0);
    }
}

TEST(GameInputBindings, ResettingRestoresTheBindingsAndKeepsTheStyle)
{
    GameInput input = gameInputWithDefaults();
    // The defaults make the mouse style current, so only a switch away from it can tell a kept
    // style from a reset one.
    input.setControlStyle(GameInputStyle::KeyboardSteering);
    input.setPrimaryKey(GameInput::Brake, 3, GameInput::mouse);
    input.setSecondaryKey(GameInput::Brake, SDLK_F5, GameInput::keyboard);
    const GameInput::KeyBinding& brake = input.getKeyBinding(GameInput::Brake);
    EXPECT_EQ(brake.primaryKey, 3);
    EXPECT_EQ(brake.primaryDevice, GameInput::mouse);
    EXPECT_EQ(brake.secondaryKey, SDLK_F5);
    // Only the current style changes.
    EXPECT_EQ(input.getBindings(GameInputStyle::MouseSteering).at(GameInput::Brake).primaryKey, SDLK_s);
    // With this binding gone, the reset has to add one back; giving the remaining bindings their
    // old keys would not be enough.
    input.getControlStyle().removeBinding(GameInput::PrimaryFire);

    input.resetToDefaults();
    EXPECT_EQ(input.getControlStyle().type, GameInputStyle::KeyboardSteering);
    EXPECT_EQ(input.getKeyBinding(GameInput::Brake).primaryKey, SDLK_x);
    EXPECT_EQ(input.getKeyBinding(GameInput::Brake).primaryDevice, GameInput::keyboard);
    EXPECT_EQ(input.getKeyBinding(GameInput::PrimaryFire).primaryKey, 1);
}

// The mouse style is current here and lacks InverseVelocity, action 9, so each lookup, change and
// removal by that action throws with the number in its message.
TEST(GameInputBindings, WhatIsNotThereIsRefusedWithItsMessage)
{
    GameInput input = gameInputWithDefaults();
    GameInputStyle& mouseStyle = input.getControlStyle();
    const std::string missing = "Error: Key binding 9 does not exist.";
    EXPECT_EQ(gameInputErrorOf<std::invalid_argument>([&] { input.isDown(GameInput::InverseVelocity); }), missing);
    EXPECT_EQ(gameInputErrorOf<std::invalid_argument>([&] { input.isHeldLong(GameInput::InverseVelocity); }),
              missing);
    EXPECT_EQ(gameInputErrorOf<std::invalid_argument>([&] { input.getKeyBinding(GameInput::InverseVelocity); }),
              missing);
    EXPECT_EQ(gameInputErrorOf<std::invalid_argument>(
                  [&] { input.setPrimaryKey(GameInput::InverseVelocity, SDLK_v, GameInput::keyboard); }),
              missing);
    EXPECT_EQ(gameInputErrorOf<std::invalid_argument>(
                  [&] { input.setSecondaryKey(GameInput::InverseVelocity, SDLK_v, GameInput::keyboard); }),
              missing);
    EXPECT_EQ(gameInputErrorOf<std::invalid_argument>([&] { input.getKeyName(GameInput::InverseVelocity); }),
              missing);
    EXPECT_EQ(gameInputErrorOf<std::invalid_argument>([&] { mouseStyle.removeBinding(GameInput::InverseVelocity); }),
              missing);
    // isBoundTo answers false for an action the style lacks, where the calls above throw. SDLK_v,
    // code 118, is this action's key in the keyboard style, so the answer also shows that the
    // other style is not asked.
    EXPECT_FALSE(input.isBoundTo(GameInput::InverseVelocity, SDLK_v, GameInput::keyboard));

    // RollRight is action 5. A second addBinding for the same action is refused, and the name
    // checked next shows that the first binding was not replaced.
    EXPECT_EQ(gameInputErrorOf<std::invalid_argument>(
                  [&] { mouseStyle.addBinding("Again", GameInput::RollRight, SDLK_F5, -1); }),
              "Error: Key binding 5 already exists.");
    EXPECT_EQ(mouseStyle.bindings.at(GameInput::RollRight).name, "Roll Right");

    // A style can be constructed with a type that has no name; the error comes only from
    // typeToString, as a std::runtime_error.
    EXPECT_EQ(gameInputErrorOf<std::runtime_error>([] { GameInputStyle(GameInputStyle::Type(2)).typeToString(); }),
              "Unknown Controlstyle type: 2");
    EXPECT_EQ(GameInputStyle(GameInputStyle::KeyboardSteering).typeToString(), "Keyboard Steering");
    EXPECT_EQ(GameInputStyle(GameInputStyle::MouseSteering).typeToString(), "Mouse Steering");

    // The current style always names a style.
    EXPECT_EQ(gameInputErrorOf<std::invalid_argument>([&] { input.setControlStyle(GameInputStyle::Type(5)); }),
              "Error: Control style 5 does not exist.");
    EXPECT_EQ(input.getControlStyle().type, GameInputStyle::MouseSteering);
    // The text is the standard library's own: std::map::at words its std::out_of_range this way in
    // libstdc++, and another library may word it differently.
    EXPECT_EQ(gameInputErrorOf<std::out_of_range>([&] { input.getBindings(GameInputStyle::Type(5)); }), "map::at");
}

// isBoundTo needs the key and its device to match, and either slot will do: MoveCamera1 has
// SDLK_LCTRL as its primary and SDLK_RCTRL as its secondary key. noKey is compared like a key, so
// asking with it gives true for an action with a free slot.
TEST(GameInputBindings, AnInputIsBoundByKeyAndDeviceInEitherSlot)
{
    GameInput input = gameInputWithDefaults();
    input.setControlStyle(GameInputStyle::KeyboardSteering);
    EXPECT_TRUE(input.isBoundTo(GameInput::MoveCamera1, SDLK_LCTRL, GameInput::keyboard));
    EXPECT_TRUE(input.isBoundTo(GameInput::MoveCamera1, SDLK_RCTRL, GameInput::keyboard));
    EXPECT_FALSE(input.isBoundTo(GameInput::MoveCamera1, SDLK_LCTRL, GameInput::mouse));
    EXPECT_FALSE(input.isBoundTo(GameInput::MoveCamera1, SDLK_LSHIFT, GameInput::keyboard));
    EXPECT_TRUE(input.isBoundTo(GameInput::PrimaryFire, 1, GameInput::mouse));
    EXPECT_FALSE(input.isBoundTo(GameInput::PrimaryFire, 1, GameInput::keyboard));
    // A free secondary slot is key -1 on the keyboard.
    EXPECT_TRUE(input.isBoundTo(GameInput::PrimaryFire, GameInput::noKey, GameInput::keyboard));
}

TEST(GameInputBindings, NamesAnInputByDeviceAndAnActionByItsPrimaryInput)
{
    struct Case
    {
        int key;
        int device;
        const char* name;
    };
    // Key -1 has an empty name on either device. Mouse buttons 1 to 3 have names of their own, and
    // button 4 gets its number.
    const Case cases[] = {
        {-1, 1, ""},
        {-1, 0, ""},
        {1, 1, "Left Mouse"},
        {2, 1, "Middle Mouse"},
        {3, 1, "Right Mouse"},
        {4, 1, "Mouse 4"},
        {SDLK_a, 0, "A"},
        {SDLK_LSHIFT, 0, "Left Shift"},
        // A key code on a scan code that SDL has no name for.
        {int(SDLK_SCANCODE_MASK | 300), 0, "<unknown>"},
        // Any device but the mouse names keys.
        {SDLK_a, 2, "A"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(std::to_string(test.key) + " on " + std::to_string(test.device));
        EXPECT_EQ(getKeyName(test.key, test.device), test.name);
    }

    // The member function looks the action up in the current style and names its primary slot: in
    // the mouse style FreeMouse is on 0x400000E1, MoveCamera2 on mouse button 3, and ResetCamera
    // on -1, which gives the empty name.
    GameInput input = gameInputWithDefaults();
    EXPECT_EQ(input.getKeyName(GameInput::FreeMouse), "Left Shift");
    EXPECT_EQ(input.getKeyName(GameInput::MoveCamera2), "Right Mouse");
    EXPECT_EQ(input.getKeyName(GameInput::ResetCamera), "");
}
