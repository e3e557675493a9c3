// What a scene that shows the game asks of its client: visible effects at
// world positions, and the local player. Only the scene of a running game
// implements it; game code tests its scene for this interface and, in any
// other scene (a preview, a scene of the tests, the simulation without
// display), asks for nothing.
//
// The client's own types are only declared here: common code includes
// nothing of the client and never calls the members that hand them out.
//
// Units: world coordinates; sizes in plan units. Nobody deletes a scene
// through this interface, so it has no virtual destructor.
//
// Threads: the scene's thread only.
#pragma once

#include <glm/vec3.hpp>

class Color;
class IClientPlayer;
class Scene;

class IClientScene
{
public:
    // An explosion of that size: fire, sparks and its sound.
    virtual void addExplosion(const glm::vec3& position, float size) = 0;
    // A cloud of dust of that size and colour, with the sound of breaking rock.
    virtual void addDustCloud(const glm::vec3& position, float size, const Color& color) = 0;

    // The player who plays in this scene; null while there is none.
    virtual IClientPlayer* getPlayer() = 0;
    // The scene that this interface belongs to.
    virtual Scene& getScene() = 0;

protected:
    IClientScene() = default;
    IClientScene(const IClientScene&) = default;
    IClientScene& operator=(const IClientScene&) = default;
    ~IClientScene() = default;
};
