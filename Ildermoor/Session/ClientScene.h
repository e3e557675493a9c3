// The sector being played, as the client sees it: a Scene of the
// simulation, with the session as its game context, that also draws itself.
// So far it owns the sky box of the sector (with planets; its LightSetup is
// the scene's light) and the renderers of plans and turrets; shields, shadows,
// particles, effects, the lens flare and the collision sounds come later, and
// until then the effect spawners do nothing.
//
// Entities: createEntity numbers every entity of every client scene from one
// process-wide counter that starts at 1. The set-up flag is 0 after
// construction; the session sets it once the scene is ready to be shown.
//
// Frame: update processes the scene's messages, runs the simulation's frame
// and turns the sky's planets; renderBackground draws the sky, render the
// plans and turrets of the entities that have them.
//
// Errors: those of the sky box's and the renderers' construction (no
// reachable Rendering) pass through the constructor.
//
// Threads: the main thread, which holds the GL context; no lock.
#pragma once

#include "Ildermoor/SceneRendering/IRenderedScene.h"
#include "Scene/IClientScene.h"
#include "Scene/Scene.h"

#include <memory>

class PlanRenderer;
class SectorSpecifics;
class Session;
class SkyBoxRenderer;
class TurretRenderer;

class ClientScene final : public Scene, public IClientScene, public IRenderedScene
{
public:
    // The sector's specifics and sky from the galaxy seed of serverSettings().
    ClientScene(Session& session, const Coordinates& sector);
    ~ClientScene() override;

    void update(float timeStep) override;
    void render();
    void renderBackground();
    void renderShields() {}
    void renderLensFlare() {}
    void rebuildSkyBox() {}

    Entity* createEntity(const EntityDescriptor& descriptor) override;
    bool isClient() const override { return true; }
    ScriptAPI& getScriptAPI() override;

    void addExplosion(const glm::vec3&, float) override {}
    void addDustCloud(const glm::vec3&, float, const Color&) override {}
    void addGlow(const glm::vec3&, float, const Color&) override {}
    void addSpark(const glm::vec3&, const glm::vec3&, float, float, const Color&) override {}
    void addSparks(const glm::vec3&, const glm::vec3&, float, float, const Color&, float, int) override {}
    void addDust(const glm::vec3&, float, const Color&, float) override {}

    IClientPlayer* getPlayer() override;
    Scene& getScene() override { return *this; }
    StructuralIntegrityEffect* getStructuralIntegrityEffect() override { return nullptr; }
    const LightSetup* getLighting() const override;
    Entity* getCraft() const override;
    Camera* getPlayerCamera() const override;

    int getSetUp() const { return setUp; }
    void setSetUp(int value) { setUp = value; }
    Session& getSession() const { return session; }

    // The index the next entity of any client scene gets.
    static int& nextEntityIndex();

private:
    Session& session;
    std::shared_ptr<SectorSpecifics> specifics;
    std::unique_ptr<SkyBoxRenderer> skyBox;
    std::unique_ptr<PlanRenderer> planRenderer;
    std::unique_ptr<TurretRenderer> turretRenderer;
    int setUp = 0;
};
