// What the scene renderers of this folder ask of the scene of a game
// session: the logic scene with its entities, the light of its sky, the
// player's craft and the camera the player looks through. The client scene
// of a game session implements it.
//
// getScene and getLighting have the forms of IClientScene's members of the
// same names, so that one scene implementing both interfaces answers both
// with one function each.
//
// Nobody deletes a scene through this interface, so it has no virtual
// destructor.
//
// Threads: the main thread only.
#pragma once

class Camera;
class Entity;
class LightSetup;
class Scene;

class IRenderedScene
{
public:
    // The scene that holds the entities.
    virtual Scene& getScene() = 0;
    // The light of the scene's sky, at one address while the sky lives; null
    // while there is no sky.
    virtual const LightSetup* getLighting() const = 0;
    // The player's craft, or null.
    virtual Entity* getCraft() const = 0;
    // The camera of the player's current state, or null.
    virtual Camera* getPlayerCamera() const = 0;

protected:
    IRenderedScene() = default;
    IRenderedScene(const IRenderedScene&) = default;
    IRenderedScene& operator=(const IRenderedScene&) = default;
    ~IRenderedScene() = default;
};
