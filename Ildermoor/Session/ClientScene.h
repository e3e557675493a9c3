// The sector being played, as the client sees it: a Scene of the
// simulation, with the session as its game context, that also shows itself:
// the sky box (its LightSetup is the scene's light), the renderers of
// shadows, plans, turrets and shields, the sun's lens flare, the particle
// groups and effects, the collision sounds and the client scripts of the
// sector.
//
// Construction, in this order: the sector's specifics and the sky box for
// the galaxy seed of serverSettings(); the shadow-map renderer; the plan and
// turret renderers (copies of the sky's light); the shield renderer; the
// lens flare (the galaxy seed, the sun's size, the light, the sector's dust
// level); the fog (createFogGroups); the particle groups (projectile, spark,
// explosion, dust, laser, glow, speed, behind the fog group when there is
// one); the effects (station lights, ship lights, thrusters, engine wash,
// rocket smoke, structural integrity); the scene shadow map, which the plan
// renderer draws with; last the sector's scripts. Destruction releases the
// sky box first and the scene shadow map and specifics last; the entities
// go with the Scene base after all of them.
//
// Entities: createEntity numbers every entity of every client scene from one
// process-wide counter that starts at 1. The set-up flag is 0 after
// construction; the session sets it once the scene is ready to be shown.
//
// Frame (update): the scene's messages; the recent collisions age by the
// step and go after 1 s; the scene's profile of the previous frame goes to
// the process-wide history of 60 frames (and its average, after "ClientScene
// update:", to the debug overlay while it is shown) and a new root "root"
// opens, which the frame's drawing joins; then in sections "Scene::update",
// "particles" (a section per effect, then per group, named by the type
// information of its class), "skyRenderer update", "shadow maps" and "scene
// shadow map"; last the background keys: F9 (one up), F10 (one down) and
// F11 (a random value) change the process-wide background seed, which
// starts at 654987, and a changed seed builds the sky anew from it and the
// sector, hands the new light to every renderer and the lens flare, and
// makes the fog anew.
//
// Drawing: renderBackground the sky, render the plans, turrets, the
// integrity flashes and the particle groups, renderShields the entities
// with a shield component, renderLensFlare the sun's glare.
//
// A new sky (a seed key, or rebuildSkyBox after a change of the window
// size) frees the cubes of the old one; the renderers' copies of the light
// point at them, so every copy gets the new light before anything draws.
//
// Explosions draw their spark directions from a process-wide table of 503
// random unit vectors (filled on first use), 17 entries on per draw; the
// counter stays within the table, so it never overflows.
//
// Collisions with sound: two asteroids play "collisionstone0" (range 300,
// volume 1); otherwise the volume is clamp(0.4 x strength, 0, 1) while the
// player flies a drone, else clamp((strength - 50) / 49950, 0, 1), and a
// positive volume plays one of "collisionmetal0" to "collisionmetal2".
// Without a sound system nothing plays.
//
// Scripts: the sector's scripts run with the client API; each knows this
// scene as its scene, and one that defines "updateClient" gets that call
// after its "update". Their chat lines ("displayChatMessage") reach the
// session's HUD as chat messages of their kind.
//
// Errors: those of the sky box's and the renderers' construction (no
// reachable Rendering) pass through the constructor; a sector script that
// fails to load is an invalid script, and the scene runs on.
//
// Threads: the main thread, which holds the GL context; no lock.
#pragma once

#include "Ildermoor/SceneRendering/IRenderedScene.h"
#include "Scene/IClientScene.h"
#include "Scene/Scene.h"

#include <array>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <vector>

class DustGroup;
class Effect;
class ExplosionGroup;
class GlowGroup;
class LensFlareRenderer;
class ParticleGroup;
class PlanRenderer;
class ProfilerHistory;
class SceneShadowMap;
class SectorSpecifics;
class Session;
class ShadowMapRenderer;
class ShieldRenderer;
class SkyBoxRenderer;
class SparkGroup;
class TurretRenderer;

class ClientScene final : public Scene, public IClientScene, public IRenderedScene
{
public:
    static constexpr int firstBackgroundSeed = 654987;
    static constexpr int explosionDirectionCount = 503;
    static constexpr int explosionDirectionStep = 17;
    // Seconds after its last contact with the player's craft that an entity
    // counts as a recent collision.
    static constexpr float recentCollisionTime = 1.0f;
    static constexpr float collisionSoundRange = 300.0f;

    // The sector's specifics and sky from the galaxy seed of serverSettings().
    ClientScene(Session& session, const Coordinates& sector);
    ~ClientScene() override;

    void update(float timeStep) override;
    void render();
    void renderBackground();
    void renderShields();
    void renderLensFlare();
    // A new sky for the sector and the galaxy seed, its light handed on.
    void rebuildSkyBox();

    // Deletes the fog group; makes a new one, first of the groups, unless
    // Graphics.fogIntensity is 0 or less.
    void createFogGroups() override;
    SpaceFogGroup* getFogGroup() override { return fogGroup; }

    Entity* createEntity(const EntityDescriptor& descriptor) override;
    // The base's clear, then every script of the scene goes.
    void clear() override;
    bool isClient() const override { return true; }
    void onEntityCollision(Entity* a, Entity* b, const glm::vec3& point, const glm::vec3& normal,
                           const BlockPlanItem* blockOfA, const BlockPlanItem* blockOfB) override;

    ScriptAPI& getScriptAPI() override;
    void onScriptCreated(Script* script) override;
    bool hasUpdateFunction(Script* script) override;
    void updateScript(Script* script, float timeStep) override;

    void addExplosion(const glm::vec3& position, float size) override;
    void addDustCloud(const glm::vec3& position, float size, const Color& color) override;
    void addGlow(const glm::vec3& position, float size, const Color& color) override;
    void addSpark(const glm::vec3& position, const glm::vec3& velocity, float size, float lifetime,
                  const Color& color) override;
    void addSparks(const glm::vec3& position, const glm::vec3& velocity, float size, float lifetime, const Color& color,
                   float damping, int entityIndex) override;
    void addDust(const glm::vec3& position, float size, const Color& color, float lifetime) override;
    // To the notification displayer of the session's HUD.
    void addCrewNotification(int profession, int delta) override;
    void addCargoNotification(const TradingGood& good, int amount) override;

    IClientPlayer* getPlayer() override;
    Scene& getScene() override { return *this; }
    StructuralIntegrityEffect* getStructuralIntegrityEffect() override { return integrityEffect; }
    const LightSetup* getLighting() const override;
    Entity* getCraft() const override;
    Camera* getPlayerCamera() const override;

    int getSetUp() const { return setUp; }
    void setSetUp(int value) { setUp = value; }
    Session& getSession() const { return session; }

    SkyBoxRenderer& getSkyBox() const { return *skyBox; }
    ShadowMapRenderer& getShadowMapRenderer() const { return *shadowMapRenderer; }
    PlanRenderer& getPlanRenderer() const { return *planRenderer; }
    TurretRenderer& getTurretRenderer() const { return *turretRenderer; }
    ShieldRenderer& getShieldRenderer() const { return *shieldRenderer; }
    LensFlareRenderer& getLensFlare() const { return *lensFlare; }
    SceneShadowMap& getSceneShadowMap() const { return *sceneShadowMap; }
    const std::vector<std::unique_ptr<ParticleGroup>>& getParticleGroups() const { return particleGroups; }
    const std::vector<std::unique_ptr<Effect>>& getEffects() const { return effects; }
    SparkGroup& getSparkGroup() const { return *sparkGroup; }
    ExplosionGroup& getExplosionGroup() const { return *explosionGroup; }
    DustGroup& getDustGroup() const { return *dustGroup; }
    GlowGroup& getGlowGroup() const { return *glowGroup; }
    // Entity index to the seconds since its last contact with the player's craft.
    const std::map<int, float>& getRecentCollisions() const { return recentCollisions; }

    // The index the next entity of any client scene gets.
    static int& nextEntityIndex();
    // The seed of the sky that the keys F9, F10 and F11 change.
    static int& backgroundSeed();
    // The explosion directions, filled on first use.
    static const std::array<glm::vec3, explosionDirectionCount>& explosionDirections();
    // The index of the direction last drawn, 0 to 502; 0 at first.
    static int& explosionDirectionCounter();
    // The direction 17 entries on from the last one.
    static const glm::vec3& nextExplosionDirection();
    // The scene profiles of the latest 60 frames.
    static ProfilerHistory& profilerHistory();

    // The volume of a collision sound of that strength, 0 for none; for a
    // drone of the player's the gentler rule holds.
    static float collisionVolume(double strength, bool playerFliesDrone);
    // The sound of a collision of a and b of that strength at the point.
    void playCollisionSound(const Entity* a, const Entity* b, const glm::vec3& point, double strength) const;

private:
    void makeParticleGroups();
    void makeEffects();
    void ageRecentCollisions(float timeStep);
    void closeFrameProfile();
    void updateParticles(float timeStep);
    void changeBackgroundByKeys();
    void replaceSkyBox(std::unique_ptr<SkyBoxRenderer> sky);
    void addExplosionSparks(const glm::vec3& position, float size);

    Session& session;
    std::shared_ptr<SectorSpecifics> specifics;
    std::unique_ptr<SkyBoxRenderer> skyBox;
    std::unique_ptr<ShadowMapRenderer> shadowMapRenderer;
    std::unique_ptr<PlanRenderer> planRenderer;
    std::unique_ptr<TurretRenderer> turretRenderer;
    std::unique_ptr<ShieldRenderer> shieldRenderer;
    std::unique_ptr<LensFlareRenderer> lensFlare;
    // Owned by the list of groups, like every group below.
    SpaceFogGroup* fogGroup = nullptr;
    std::vector<std::unique_ptr<ParticleGroup>> particleGroups;
    SparkGroup* sparkGroup = nullptr;
    ExplosionGroup* explosionGroup = nullptr;
    DustGroup* dustGroup = nullptr;
    GlowGroup* glowGroup = nullptr;
    std::vector<std::unique_ptr<Effect>> effects;
    // Owned by the list of effects.
    StructuralIntegrityEffect* integrityEffect = nullptr;
    std::shared_ptr<SceneShadowMap> sceneShadowMap;
    std::map<int, float> recentCollisions;
    int setUp = 0;
};
