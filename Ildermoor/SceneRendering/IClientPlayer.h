// The local player as the client's components see it: the camera of the
// player's current state, the craft that the player flies and whether the
// player flies it or builds on it. The game session's player implements it.
//
// Nobody deletes a player through this interface, so it has no virtual
// destructor.
//
// Threads: the main thread only.
#pragma once

class Camera;
class Entity;

class IClientPlayer
{
public:
    // The kinds of the player's current state.
    static constexpr int flying = 1;
    static constexpr int building = 2;

    // The camera of the current state; null while the state has none.
    virtual Camera* getCamera() const = 0;
    // The player's craft in the scene; null while there is none.
    virtual Entity* getCraft() const = 0;
    // The entity index of the player's craft, -1 for none.
    virtual int getCraftIndex() const = 0;
    // flying or building.
    virtual int getStateKind() const = 0;

protected:
    IClientPlayer() = default;
    IClientPlayer(const IClientPlayer&) = default;
    IClientPlayer& operator=(const IClientPlayer&) = default;
    ~IClientPlayer() = default;
};
