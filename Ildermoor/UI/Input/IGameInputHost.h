// What the game-action layer (GameInput) asks of the client above the UI to
// decide whether the mouse is captured for steering: the window's input
// focus, the session and its pause menu, the chat, the local player's state,
// the camera and the building brush. The client installs its answer through
// GameInput::initialize; tests give a stand-in.
//
// Threads: the main thread only.
#pragma once

class IGameInputHost
{
public:
    // The kinds of the local player's current state.
    static constexpr int noPlayerState = 0;
    static constexpr int flying = 1;
    static constexpr int building = 2;

    // The client window has the keyboard's focus.
    virtual bool hasInputFocus() const = 0;
    // The current client state is the game session.
    virtual bool isSessionCurrent() const = 0;
    // The session's pause menu is hidden; asked only while the session is current.
    virtual bool isPauseMenuHidden() const = 0;
    // The chat window's input line takes typed text.
    virtual bool isChatTyping() const = 0;
    // noPlayerState, flying, building, or another kind the layer ignores.
    virtual int getPlayerStateKind() const = 0;
    // The player's camera is being turned with the mouse.
    virtual bool isCameraTurnedByMouse() const = 0;
    // The active building brush leaves the mouse shown (no scaling with the
    // mouse under way); true without a brush.
    virtual bool brushShowsMouse() const = 0;

protected:
    IGameInputHost() = default;
    IGameInputHost(const IGameInputHost&) = default;
    IGameInputHost& operator=(const IGameInputHost&) = default;
    ~IGameInputHost() = default;
};
