// The game-action layer above the input device. It takes the input events
// that the game session leaves to it, keeps for every key and mouse button
// whether it is held, went down or up since the last update and when it went
// down, and answers for numbered game actions through the key bindings of
// the current control style: held, pressed, released, tapped, released after
// a long hold, held long. It also gives the mouse axes of the frame, the
// point to aim at, and every frame captures the mouse (SDL's relative mode)
// while it steers, or shows it.
//
// A binding joins an action to at most two inputs, each a key (device 0, an
// SDL key code) or a mouse button (device 1, SDL's number: 1 left, 2 middle,
// 3 right); key -1 is no input, and any other device never answers. A long
// hold lasts more than 0.35 s. Durations are differences of readings of a
// steady clock (Timer), compared in whole microseconds, so a release exactly
// 0.35 s after its press is a tap wherever the clock stands. Mouse positions
// are window pixels, origin at the top left, y downward; width and height
// are the rendering resolution given to initialize and keep it for good.
//
// Per frame: update (after the input device's), then the frame's events.
// So pressed means "went down in the latest delivery", and a press of Swap
// Controls changes the style at the start of the next frame.
//
// Two control styles exist once initialize ran: 0 "Keyboard Steering" and 1
// "Mouse Steering", with the default bindings (resetToDefaults) updated from
// "controls.xml" in the settings folder (load; save writes it). The file:
//   <Controls usedStyle="1" major="0" minor="8" patch="6">
//     <style type="0"><controls>
//       <binding name="Turn Up" action="1" primaryKey="115" primaryDevice="0"
//                secondaryKey="-1" secondaryDevice="0"/> ...
// A file of another program version is ignored; missing or unreadable
// numbers read as 0 (usedStyle and type as 1); bindings the file leaves out
// keep their values. Loading skips styles of a type other than 0 and 1 and
// takes a usedStyle other than 0 or 1 as 1, so the current style always
// exists. A file that cannot be read (not well-formed, too large, not a
// file) is logged in one line naming it and leaves the defaults; a regular
// one is set aside first (setFileAside: controls.xml.broken or the next free
// name, which the line names), so that the next save does not write over the
// player's bindings. While it cannot be set aside (a mount point, every free
// name taken), each save of that file tries again and, failing, writes
// nothing, with one log line (FileToSetAside).
//
// Errors: an action query, getKeyBinding, setPrimaryKey, setSecondaryKey and
// getKeyName of an action the current style does not bind throw
// std::invalid_argument "Error: Key binding <id> does not exist." (isBoundTo
// answers false); getMouseAxis of an axis other than 0 to 2 throws
// std::invalid_argument "Unknown mouse axis"; setControlStyle of a type
// without a style throws std::invalid_argument "Error: Control style <type>
// does not exist."; getBindings of such a type std::out_of_range "map::at".
// Before initialize (or resetToDefaults) no style exists: hasControlStyles
// is false, update clears the frame's state and shows the mouse, and the
// binding queries throw std::out_of_range "map::at".
//
// Threads: the main thread only; nothing is locked.
#pragma once

#include "IInputEventReceiver.h"
#include "Persistence/FileToSetAside.h"
#include "Persistence/XmlSerializable.h"
#include "Utilities/Timer.h"

#include <boost/property_tree/ptree_fwd.hpp>
#include <glm/vec2.hpp>
#include <map>
#include <string>

class IGameInputHost;

class GameInput : public IInputEventReceiver
{
public:
    // The game actions by id.
    enum Action : int
    {
        TurnUp = 1, // "Up" in the mouse style, as 2 to 4 and 7, 8 are named after their use there
        TurnDown = 2,
        TurnRight = 3,
        TurnLeft = 4,
        RollRight = 5,
        RollLeft = 6,
        Accelerate = 7,
        Brake = 8,
        InverseVelocity = 9, // unbound in the mouse style
        PrimaryFire = 10,
        AllWeapons = 20,
        Weapons1 = 21,
        Weapons2 = 22,
        Weapons3 = 23,
        Weapons4 = 24,
        Weapons5 = 25,
        Weapons6 = 26,
        Weapons7 = 27,
        Weapons8 = 28,
        Weapons9 = 29,
        NextTarget = 40,
        Select = 41,
        PreviousTarget = 42,
        NearestEnemy = 43,
        NextAlly = 44,
        FreeMouse = 60,
        MoveCamera1 = 70, // "No Turning" in the mouse style
        MoveCamera2 = 71,
        ResetCamera = 72,
        CameraForward = 73,
        CameraBackward = 74,
        CameraLeft = 75,
        CameraRight = 76,
        ToggleFreeCamera = 77,
        JumpBoost = 80,
        BuildMode = 81,
        EnterShip = 82,
        PauseGame = 83,
        Interact = 84,
        GalaxyMap = 86,
        PlayerMenu = 87,
        ShipMenu = 88,
        ChatWindow = 90,
        MailWindow = 91,
        SwapControls = 120,
        ShowConsole = 121,
        BuildSlot1 = 130,
        BuildSlot2 = 131,
        BuildSlot3 = 132,
        BuildSlot4 = 133,
        BuildSlot5 = 134,
        BuildSlot6 = 135,
        BuildSlot7 = 136,
        BuildSlot8 = 137,
        BuildSlot9 = 138,
        BuildSlot10 = 139,
        ScaleBlock1 = 140, // 140 and 141 are both named "Scale Block"
        ScaleBlock2 = 141,
        ScaleBlockX = 142,
        ScaleBlockY = 143,
        ScaleBlockZ = 144,
        RotateBlocks = 145,
        DeleteBlock = 148,
        ShowShapes = 149,
        ShowColors = 150,
        ShowInventory = 151,
        FocusBlock = 152,
        MirrorX = 153,
        MirrorY = 154,
        MirrorZ = 155,
    };

    // The devices of a binding's slot.
    static constexpr int keyboard = 0;
    static constexpr int mouse = 1;
    // No key in a slot.
    static constexpr int noKey = -1;

    // One action's display name and its two inputs. As an XML element: the
    // attributes name, action, primaryKey, primaryDevice, secondaryKey and
    // secondaryDevice; reading takes a missing name as empty and a missing or
    // unreadable number as 0.
    class KeyBinding : public XmlSerializable
    {
    public:
        KeyBinding() = default;
        KeyBinding(std::string name, Action action, int primaryKey, int secondaryKey, int primaryDevice,
                   int secondaryDevice);

        void toXml(boost::property_tree::ptree& element) const override;
        void fromXml(const boost::property_tree::ptree& element) override;

        std::string name;
        Action action = Action(0);
        int primaryKey = noKey;
        int secondaryKey = noKey;
        int primaryDevice = keyboard;
        int secondaryDevice = keyboard;
    };

    // A style's type and its bindings, one per action. As an XML element:
    // one "controls" child with a "binding" per binding in ascending action
    // order; reading adds or replaces the binding of every "binding" of every
    // "controls" child. The type is the caller's to write and read.
    class ControlStyle : public XmlSerializable
    {
    public:
        enum Type : int
        {
            KeyboardSteering = 0,
            MouseSteering = 1,
        };

        ControlStyle() = default;
        explicit ControlStyle(Type type) : type(type) {}

        // Throws std::invalid_argument "Error: Key binding <id> already
        // exists." when the action has one.
        void addBinding(const std::string& name, Action action, int primaryKey, int primaryDevice, int secondaryKey,
                        int secondaryDevice);
        // Both inputs keys.
        void addBinding(const std::string& name, Action action, int primaryKey, int secondaryKey);
        // Throws std::invalid_argument "Error: Key binding <id> does not
        // exist." when the action has none.
        void removeBinding(Action action);
        // "Keyboard Steering" or "Mouse Steering"; any other type throws
        // std::runtime_error "Unknown Controlstyle type: <type>".
        std::string typeToString() const;

        void toXml(boost::property_tree::ptree& element) const override;
        void fromXml(const boost::property_tree::ptree& element) override;

        Type type = MouseSteering;
        std::map<Action, KeyBinding> bindings;
    };

    // The one layer of the process, made on first use.
    static GameInput& instance();

    // No host, the mouse style current, no style yet, everything else 0.
    GameInput();

    // Keeps the host (not owned; null answers that the window has no focus)
    // and the rendering resolution, then builds the default styles and reads
    // the controls file.
    void initialize(IGameInputHost* host, int width, int height);
    // From now on as without a host: the owner of the host is going.
    void forgetHost() { host = nullptr; }
    // The styles exist: initialize ran.
    bool hasControlStyles() const { return !styles.empty(); }

    // Dispatches the event to this layer; always true.
    bool receive(InputEvent& event) override;
    bool onKeyboard(KeyboardInputEvent& event) override;
    bool onMouse(MouseInputEvent& event) override;
    // Text changes nothing; true.
    bool onText(TextInputEvent& event) override;

    // Once per frame: Swap Controls, the axes to 0, the frame's pressed and
    // released marks cleared (held keys and press times stay), then the
    // mouse captured or shown through the living Input (nothing without one).
    void update();
    // Every key and button counts as up from now on, without a release:
    // for when their releases will not reach this layer (the session's
    // pause menu takes them), so that none stays held and the next press of
    // each counts. This frame's pressed and released marks stay.
    void forgetHeldInputs();

    // The action through the current style's binding.
    bool isDown(Action action) const;
    bool isPressed(Action action) const;
    bool isReleased(Action action) const;
    // Released after at most 0.35 s.
    bool isTapped(Action action) const;
    // Released after more than 0.35 s.
    bool isReleasedAfterHold(Action action) const;
    // Held for more than 0.35 s.
    bool isHeldLong(Action action) const;

    // The same for one key or one mouse button.
    bool isKeyDown(int key) const;
    bool isKeyPressed(int key) const;
    bool isKeyReleased(int key) const;
    bool isKeyTapped(int key) const;
    bool isKeyReleasedAfterHold(int key) const;
    bool isKeyHeldLong(int key) const;
    bool isMouseButtonDown(int button) const;
    bool isMouseButtonPressed(int button) const;
    bool isMouseButtonReleased(int button) const;
    bool isMouseButtonTapped(int button) const;
    bool isMouseButtonReleasedAfterHold(int button) const;
    bool isMouseButtonHeldLong(int button) const;

    // 0 motion x, 1 motion y, 2 wheel, as the last mouse event since the
    // last update gave them.
    float getMouseAxis(int axis) const;
    // From the last mouse event received.
    glm::vec2 getMousePosition() const;
    // The mouse in -1 to 1 over the resolution, y upward.
    glm::vec2 getMousePositionNDC() const;
    // The screen centre while the mouse steers in the mouse style, else the
    // mouse position.
    glm::vec2 getCursorPosition() const;
    // False exactly when the mouse steers: the window has focus, Free Mouse
    // is up, the session is current with its pause menu hidden, the chat is
    // not typing, and the player flies in the mouse style or turns the
    // camera, or builds with a brush that hides the mouse or turns the camera.
    bool getShowMouse() const;
    // The window lacks focus, or Free Mouse is held.
    bool isMouseFree() const;
    // The session's pause menu is hidden; true outside a session.
    bool isPauseMenuHidden() const;

    // Bindings of the current style.
    const KeyBinding& getKeyBinding(Action action) const;
    KeyBinding& getKeyBinding(Action action);
    const ControlStyle& getControlStyle() const;
    ControlStyle& getControlStyle();
    void setControlStyle(ControlStyle::Type type);
    // One slot of the action's binding.
    void setPrimaryKey(Action action, int key, int device);
    void setSecondaryKey(Action action, int key, int device);
    // The key on that device is one of the action's inputs.
    bool isBoundTo(Action action, int key, int device) const;
    // The display name of the action's primary input.
    std::string getKeyName(Action action) const;
    const std::map<Action, KeyBinding>& getBindings(ControlStyle::Type type) const;
    const std::map<ControlStyle::Type, ControlStyle>& getControlStyles() const { return styles; }

    // Both styles with their default bindings; the current style stays.
    void resetToDefaults();
    // "controls.xml" in the settings folder.
    static std::string getControlsFilePath();
    // Nothing changes when the file does not exist.
    void load(const std::string& path);
    void load();
    // Throws std::runtime_error when the file cannot be written.
    void save(const std::string& path);
    void save();

private:
    // What the events did to the keys, or to the buttons. A code never seen
    // reads as not held.
    struct Presses
    {
        std::map<int, bool> held;
        std::map<int, bool> pressed;
        std::map<int, bool> released;
        std::map<int, bool> longReleased;
        // Clock seconds of the last press; 0 after the release.
        std::map<int, double> pressTime;
    };
    // The tests of the queries, over one key or button.
    enum class Test
    {
        Down,
        Pressed,
        Released,
        Tapped,
        ReleasedAfterHold,
        HeldLong,
    };

    IGameInputHost* host = nullptr;
    ControlStyle::Type currentStyle = ControlStyle::MouseSteering;
    std::map<ControlStyle::Type, ControlStyle> styles;
    glm::vec2 mousePosition = glm::vec2(0.0f);
    float motionX = 0.0f;
    float motionY = 0.0f;
    float wheel = 0.0f;
    glm::vec2 rememberedPosition = glm::vec2(0.0f);
    int width = 0;
    int height = 0;
    Presses keys;
    Presses buttons;
    Timer clock;
    // The controls file, while it could not be read nor set aside.
    FileToSetAside unreadControlsFile;

    // "Error: Key binding <action>" and the problem.
    static std::string keyBindingError(int action, const char* problem);
    double now() const;
    void press(Presses& presses, int code);
    void release(Presses& presses, int code);
    bool passes(const Presses& presses, int code, Test test) const;
    bool answers(Action action, Test test) const;
    void swapControlStyle();
    void captureOrShowMouse();
    void applyControls(const boost::property_tree::ptree& controls);
};

// The display name of one input: empty for key -1; on the mouse (device 1)
// "Left Mouse", "Middle Mouse", "Right Mouse" or "Mouse <n>"; otherwise SDL's
// name of the key, "<unknown>" when SDL has none.
std::string getKeyName(int key, int device);
