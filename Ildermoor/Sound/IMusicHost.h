// What the music selection asks of the client above this folder every frame:
// the number of the current client state, the scene of the running session
// once it is ready, the local player as a faction and the user's pause
// between background tracks. The client answers through its music host;
// tests give a stand-in.
//
// Threads: the main thread only.
#pragma once

class IFaction;
class Scene;

class IMusicHost
{
public:
    // The client states' numbers, as the current state gives them.
    static constexpr int sessionState = 1;
    static constexpr int mainMenuState = 2;

    // The current client state's number: 1 session, 2 main menu, 3 ship
    // viewer, 4 credits.
    virtual int getStateId() const = 0;
    // The session's scene once its first set-up has finished; null outside
    // a session and before that.
    virtual Scene* getReadyScene() const = 0;
    // The local player; null outside a session.
    virtual const IFaction* getPlayerFaction() const = 0;
    // Seconds of silence between two background tracks (the user setting).
    virtual double getSilenceDuration() const = 0;

protected:
    IMusicHost() = default;
    IMusicHost(const IMusicHost&) = default;
    IMusicHost& operator=(const IMusicHost&) = default;
    ~IMusicHost() = default;
};
