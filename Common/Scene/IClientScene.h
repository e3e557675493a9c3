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
class LightSetup;
class Scene;
class SpaceFogGroup;
class StructuralIntegrityEffect;
class TradingGood;

class IClientScene
{
public:
    // An explosion of that size: fire, sparks and its sound.
    virtual void addExplosion(const glm::vec3& position, float size) = 0;
    // A cloud of dust of that size and colour, with the sound of breaking rock.
    virtual void addDustCloud(const glm::vec3& position, float size, const Color& color) = 0;
    // A glow sprite of that size, drawn in one frame only: a light that
    // shines on adds its glow again every frame. Dropped while the frame
    // holds as many glows as can be drawn.
    virtual void addGlow(const glm::vec3& position, float size, const Color& color) = 0;
    // A spark in world space (velocity in units per second, lifetime in
    // seconds) that loses a tenth of its speed per second.
    virtual void addSpark(const glm::vec3& position, const glm::vec3& velocity, float size, float lifetime,
                          const Color& color) = 0;
    // A spark in the frame of the entity with that index (world space for
    // -1), which loses the damping fraction of its speed per second and is
    // drawn where the entity is; once the entity is gone its coordinates
    // count as world coordinates.
    virtual void addSparks(const glm::vec3& position, const glm::vec3& velocity, float size, float lifetime,
                           const Color& color, float damping, int entityIndex) = 0;
    // One drifting puff of dust or smoke, lasting lifetime seconds.
    virtual void addDust(const glm::vec3& position, float size, const Color& color, float lifetime) = 0;

    // The player who plays in this scene; null while there is none.
    virtual IClientPlayer* getPlayer() = 0;
    // The scene that this interface belongs to.
    virtual Scene& getScene() = 0;
    // The flash of blocks that come under an integrity field; null where
    // nothing flashes.
    virtual StructuralIntegrityEffect* getStructuralIntegrityEffect() = 0;
    // The light of the scene's sky, at one address while the sky lives; null
    // in a scene without a sky (the tests' scenes of the common code, which
    // know no client type).
    virtual const LightSetup* getLighting() const = 0;

    // The HUD's notices of a change aboard the player's craft: a crew
    // profession's count changed by delta, resp. the amount of a good in the
    // cargo bay by amount. A scene without a HUD lets them go.
    virtual void addCrewNotification(int /*profession*/, int /*delta*/) {}
    virtual void addCargoNotification(const TradingGood& /*good*/, int /*amount*/) {}

    // The space fog made anew from the user's fog settings, after the fog
    // amount changed; a scene without fog lets it go.
    virtual void createFogGroups() {}
    // The scene's space fog; null while it has none (no fog amount, or a
    // scene without fog).
    virtual SpaceFogGroup* getFogGroup() { return nullptr; }

protected:
    IClientScene() = default;
    IClientScene(const IClientScene&) = default;
    IClientScene& operator=(const IClientScene&) = default;
    ~IClientScene() = default;
};
