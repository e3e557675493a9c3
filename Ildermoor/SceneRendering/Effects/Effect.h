// A visual of the client's scene that runs once per frame: it reads the
// entities and shots of the scene and turns what it finds into short-lived
// particles through the scene's adders (glows, sparks, dust), or keeps a mesh
// of its own. It changes nothing in the simulation. The client scene owns
// its effects and updates them in a fixed order after the simulation step,
// before the particle groups, so particles added in a frame are drawn in it.
//
// The player, the craft and the camera are those of the scene's local player
// (IClientPlayer); while the scene has no player there is no craft and no
// camera.
//
// Components that an effect requires are looked up with the failing lookup
// (std::runtime_error "Component <name> not found", not caught); components
// it merely uses with the non-failing one, skipping the entity without them.
//
// Errors: a null scene throws std::invalid_argument at construction.
//
// Threads: the main thread only; random draws come from its threadRandom.
#pragma once

class Camera;
class IClientPlayer;
class IClientScene;

class Effect
{
public:
    explicit Effect(IClientScene* scene);
    virtual ~Effect();
    Effect(const Effect&) = delete;
    Effect& operator=(const Effect&) = delete;

    // The work of one frame; dt is the frame's time step in seconds.
    virtual void update(float dt) = 0;

protected:
    // The scene that owns the effect; not owned.
    IClientScene* scene;

    // Null while the scene has no player.
    IClientPlayer* getPlayer() const;
    // The camera of the player's current state; null without player or camera.
    const Camera* getPlayerCamera() const;
    // The entity index of the player's craft; -1 without player or craft.
    int getPlayerCraftIndex() const;
};
