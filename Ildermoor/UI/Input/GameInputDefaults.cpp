// The default bindings of both control styles.

#include "GameInput.h"

#include <SDL2/SDL_keycode.h>
#include <SDL2/SDL_mouse.h>
#include <string>

namespace
{

// Fills a GameInput with its two control styles from one compile-time table. Each row holds an
// action, its binding in the keyboard style and the way the mouse style gets one: the same, its
// own or none. resetToDefaults empties the styles, walks the rows once and passes each binding to
// one or both styles, then computes the numbered weapon and build-slot bindings in a loop.
struct GameInputDefaultSlot
{
    // Read together with device: an SDL key code for the keyboard, an SDL button number for the
    // mouse, or noKey for an empty slot.
    int key;
    int device;
};

struct GameInputDefaultBinding
{
    // A plain pointer to a string literal, which keeps the struct usable in a constexpr table.
    const char* name;
    GameInputDefaultSlot primary;
    GameInputDefaultSlot secondary;
};

// How the mouse style binds an action.
enum class GameInputMouseStyleBinding
{
    // The row's keyboardSteering is added to both styles, so the two cannot drift apart.
    AsTheKeyboardStyle,
    OwnBinding,
    Unbound,
};

struct GameInputDefaultRow
{
    GameInput::Action action;
    GameInputDefaultBinding keyboardSteering;
    GameInputMouseStyleBinding mouseStyle;
    // Read only for OwnBinding. In other rows it is value-initialized, with a null name, and must
    // not reach addBinding.
    GameInputDefaultBinding mouseSteering;
};

// An empty slot still carries the keyboard as its device; only the key marks it as empty.
constexpr GameInputDefaultSlot noSlot{GameInput::noKey, GameInput::keyboard};

constexpr GameInputDefaultSlot keySlot(int key)
{
    return {key, GameInput::keyboard};
}

// The device tells a button from a key with the same number: SDL_BUTTON_LEFT is 1, which would
// otherwise read as key code 1.
constexpr GameInputDefaultSlot buttonSlot(int button)
{
    return {button, GameInput::mouse};
}

// For actions whose name and slots are equal in both styles. Next Target, for example, is Tab in
// each, with the second slot left empty by the default argument.
constexpr GameInputDefaultRow bothStyles(GameInput::Action action, const char* name, GameInputDefaultSlot primary,
                                         GameInputDefaultSlot secondary = noSlot)
{
    return {action, {name, primary, secondary}, GameInputMouseStyleBinding::AsTheKeyboardStyle, {}};
}

// Also needed when only the name differs: TurnRight is the D key in both styles, but is called
// "Turn Right" in one and "Right" in the other.
constexpr GameInputDefaultRow eachStyle(GameInput::Action action, GameInputDefaultBinding keyboardSteering,
                                        GameInputDefaultBinding mouseSteering)
{
    return {action, keyboardSteering, GameInputMouseStyleBinding::OwnBinding, mouseSteering};
}

// The mouse style gets no entry at all for such an action, not an empty one. Whoever looks up its
// binding there must first check that it exists, as InputGameView does with isBound.
constexpr GameInputDefaultRow keyboardStyleOnly(GameInput::Action action, const char* name,
                                                GameInputDefaultSlot primary)
{
    return {action, {name, primary, noSlot}, GameInputMouseStyleBinding::Unbound, {}};
}

// In ascending action order; the weapon groups (21 to 29) and build slots
// (130 to 139) follow from their number keys below.
constexpr GameInputDefaultRow gameInputDefaultRows[] = {
    eachStyle(GameInput::TurnUp, {"Turn Up", keySlot(SDLK_s), noSlot}, {"Up", keySlot(SDLK_e), noSlot}),
    eachStyle(GameInput::TurnDown, {"Turn Down", keySlot(SDLK_w), noSlot}, {"Down", keySlot(SDLK_q), noSlot}),
    eachStyle(GameInput::TurnRight, {"Turn Right", keySlot(SDLK_d), noSlot}, {"Right", keySlot(SDLK_d), noSlot}),
    eachStyle(GameInput::TurnLeft, {"Turn Left", keySlot(SDLK_a), noSlot}, {"Left", keySlot(SDLK_a), noSlot}),
    eachStyle(GameInput::RollRight, {"Roll Right", keySlot(SDLK_e), noSlot}, {"Roll Right", keySlot(SDLK_x), noSlot}),
    eachStyle(GameInput::RollLeft, {"Roll Left", keySlot(SDLK_q), noSlot},
              {"Roll Left", keySlot(SDLK_y), keySlot(SDLK_z)}),
    eachStyle(GameInput::Accelerate, {"Accelerate", keySlot(SDLK_c), noSlot}, {"Forward", keySlot(SDLK_w), noSlot}),
    eachStyle(GameInput::Brake, {"Brake", keySlot(SDLK_x), keySlot(SDLK_z)}, {"Backward", keySlot(SDLK_s), noSlot}),
    keyboardStyleOnly(GameInput::InverseVelocity, "Inv Velocity", keySlot(SDLK_v)),
    bothStyles(GameInput::PrimaryFire, "Primary Fire", buttonSlot(SDL_BUTTON_LEFT)),
    bothStyles(GameInput::AllWeapons, "All Weapons", keySlot(SDLK_0)),
    bothStyles(GameInput::NextTarget, "Next Target", keySlot(SDLK_TAB)),
    bothStyles(GameInput::Select, "Select", buttonSlot(SDL_BUTTON_MIDDLE)),
    bothStyles(GameInput::PreviousTarget, "Prev Target", keySlot(SDLK_BACKSLASH)),
    bothStyles(GameInput::NearestEnemy, "Nearest Enemy", keySlot(SDLK_r)),
    bothStyles(GameInput::NextAlly, "Next Ally", keySlot(SDLK_g)),
    eachStyle(GameInput::FreeMouse, {"Free Mouse", noSlot, noSlot}, {"Free Mouse", keySlot(SDLK_LSHIFT), noSlot}),
    eachStyle(GameInput::MoveCamera1, {"Move Cam 1", keySlot(SDLK_LCTRL), keySlot(SDLK_RCTRL)},
              {"No Turning", keySlot(SDLK_LCTRL), keySlot(SDLK_RCTRL)}),
    bothStyles(GameInput::MoveCamera2, "Move Cam 2", buttonSlot(SDL_BUTTON_RIGHT)),
    eachStyle(GameInput::ResetCamera, {"Reset Camera", keySlot(SDLK_LSHIFT), noSlot}, {"Reset Camera", noSlot, noSlot}),
    bothStyles(GameInput::CameraForward, "Camera Forward", keySlot(SDLK_UP)),
    bothStyles(GameInput::CameraBackward, "Camera Backward", keySlot(SDLK_DOWN)),
    bothStyles(GameInput::CameraLeft, "Camera Left", keySlot(SDLK_LEFT)),
    bothStyles(GameInput::CameraRight, "Camera Right", keySlot(SDLK_RIGHT)),
    bothStyles(GameInput::ToggleFreeCamera, "Toggle Free Camera", keySlot(SDLK_KP_5)),
    bothStyles(GameInput::JumpBoost, "Jump / Boost", keySlot(SDLK_SPACE)),
    bothStyles(GameInput::BuildMode, "Build Mode", keySlot(SDLK_b)),
    bothStyles(GameInput::EnterShip, "Enter Ship", keySlot(SDLK_t)),
    bothStyles(GameInput::PauseGame, "Pause Game", keySlot(SDLK_ESCAPE)),
    bothStyles(GameInput::Interact, "Interact", keySlot(SDLK_f)),
    bothStyles(GameInput::GalaxyMap, "Galaxy Map", keySlot(SDLK_m)),
    bothStyles(GameInput::PlayerMenu, "Player Menu", keySlot(SDLK_i)),
    bothStyles(GameInput::ShipMenu, "Ship Menu", keySlot(SDLK_p)),
    bothStyles(GameInput::ChatWindow, "Chat Window", keySlot(SDLK_RETURN)),
    bothStyles(GameInput::MailWindow, "Mail Window", keySlot(SDLK_l)),
    bothStyles(GameInput::SwapControls, "Swap Controls", keySlot(SDLK_F2)),
    bothStyles(GameInput::ShowConsole, "Show Console", keySlot(SDLK_QUOTE)),
    bothStyles(GameInput::ScaleBlock1, "Scale Block", keySlot(SDLK_q)),
    bothStyles(GameInput::ScaleBlock2, "Scale Block", keySlot(SDLK_w)),
    bothStyles(GameInput::ScaleBlockX, "Scale Block X", keySlot(SDLK_a)),
    bothStyles(GameInput::ScaleBlockY, "Scale Block Y", keySlot(SDLK_s)),
    bothStyles(GameInput::ScaleBlockZ, "Scale Block Z", keySlot(SDLK_d)),
    bothStyles(GameInput::RotateBlocks, "Rotate Blocks", keySlot(SDLK_r)),
    bothStyles(GameInput::DeleteBlock, "Delete Block", keySlot(SDLK_DELETE)),
    bothStyles(GameInput::ShowShapes, "Show Shapes", keySlot(SDLK_v)),
    bothStyles(GameInput::ShowColors, "Show Colors", keySlot(SDLK_c)),
    bothStyles(GameInput::ShowInventory, "Show Inventory", keySlot(SDLK_SPACE)),
    bothStyles(GameInput::FocusBlock, "Focus Block", keySlot(SDLK_f)),
    bothStyles(GameInput::MirrorX, "Mirror X", keySlot(SDLK_x)),
    bothStyles(GameInput::MirrorY, "Mirror Y", keySlot(SDLK_y)),
    bothStyles(GameInput::MirrorZ, "Mirror Z", keySlot(SDLK_z)),
};

// Spreads the two slots over addBinding's arguments, each key followed by its device, primary
// before secondary.
void addGameInputDefault(GameInput::ControlStyle& style, GameInput::Action action,
                         const GameInputDefaultBinding& binding)
{
    style.addBinding(binding.name, action, binding.primary.key, binding.primary.device, binding.secondary.key,
                     binding.secondary.device);
}

} // namespace

void GameInput::resetToDefaults()
{
    // Bindings changed since the last reset go with the old styles. This has to come before the
    // references below are taken, since clearing ends the life of the elements.
    styles.clear();
    // This reference is still used after the second style is inserted, so styles must be a
    // container that keeps its elements in place when it grows.
    ControlStyle& keyboardSteering = styles[ControlStyle::KeyboardSteering];
    // The subscript creates the entry without telling it its key, so the type is set by hand;
    // InputGameView reports it as the current control style.
    keyboardSteering.type = ControlStyle::KeyboardSteering;
    ControlStyle& mouseSteering = styles[ControlStyle::MouseSteering];
    mouseSteering.type = ControlStyle::MouseSteering;

    for (const GameInputDefaultRow& row : gameInputDefaultRows)
    {
        addGameInputDefault(keyboardSteering, row.action, row.keyboardSteering);
        // Unbound matches neither branch, so InverseVelocity ends up in the keyboard style alone.
        if (row.mouseStyle == GameInputMouseStyleBinding::AsTheKeyboardStyle)
            addGameInputDefault(mouseSteering, row.action, row.keyboardSteering);
        else if (row.mouseStyle == GameInputMouseStyleBinding::OwnBinding)
            addGameInputDefault(mouseSteering, row.action, row.mouseSteering);
    }
    // Keys 1 to 9 choose a weapon group and a build slot; 0 the tenth slot.
    for (int number = 1; number <= 10; ++number)
    {
        // SDL's digit key codes are consecutive, and the remainder wraps only the last number: 1
        // gives SDLK_1, 9 gives SDLK_9 and 10 gives SDLK_0.
        const int key = SDLK_0 + number % 10;
        const std::string slotName = "Build Slot " + std::to_string(number);
        // Pointers, because an initializer list copies its elements: with the styles themselves in
        // it, the bindings would be added to copies and lost.
        for (ControlStyle* style : {&keyboardSteering, &mouseSteering})
        {
            // The tenth number has no weapon group, as its key 0 already belongs to AllWeapons in
            // the table. Group actions count up from AllWeapons, so number 3 gives action 23.
            if (number <= 9)
                style->addBinding("Weapons " + std::to_string(number), Action(AllWeapons + number), key, noKey);
            // Slots count from BuildSlot1 itself, hence the minus one: number 1 gives action 130
            // and number 10 gives 139. A digit key can therefore stand for two actions in one
            // style.
            style->addBinding(slotName, Action(BuildSlot1 + number - 1), key, noKey);
        }
    }
}
