// What the debug overlay's timing figures cost a frame. The client computes
// them every frame, shown or not: it adds the frame's profiler tree to the
// history of the last 60, writes the history's average tree as text and
// appends the three lines of the frame durations (FrameTimeOverlay::add).
// The goal: the step stays under 0.5 ms.
//
// overlayStep: FrameTimeOverlay::add of one frame's tree into a full history
// (60 trees), the text returned. profilerHistoryAdd, the baseline: the same
// tree given to ProfilerHistory::add alone, into a full history. Each tree
// has 20 sections, shaped as a frame of the client: a root with render,
// input (three sections), update (a state with nested steps) and present.
// The program prints the step's time as a multiple of the baseline's.
//
// What a turret's tooltip costs: the building inventory and the HUD's
// notifications ask for tooltips while they draw. turretTooltipCached:
// makeTurretTooltip of a generated turret (one Railgun) with the thread's
// tooltip script loaded, as every tooltip after the first finds it.
// turretTooltipLoading, the baseline: the same call after
// clearTooltipScriptCache, so that each call loads and runs
// "data/scripts/lib/tooltipmaker.lua" afresh (the first tooltip of a thread,
// and the first after Ctrl+F5). The goal: the cached call at most a fifth of
// the loading one. Run from the source root, where the script lies.
//
// What the session adds to the work of a frame of its scene and its player.
// sessionUpdate: Session::update (not paused) of a session whose craft has a
// plan of 3,500 hull blocks: the scene's update, the player's, the sound
// listener, the HUD's update and ensureCraft with the craft's required crew
// (the debug overlay hidden, so the frame is not profiled). sceneAndPlayerUpdate, the
// baseline: ClientScene::update and ClientPlayer::update of that session
// called directly. Nothing is drawn. The session runs on a client of its own
// (a 640 x 480 window, settings in a temporary folder, a small sky), so the
// program needs a display. The goal: the session's update at most 1.25 times
// the baseline.
//
// What the targeter's overlay costs a frame: it makes a marker for every
// entity with an energy system in every frame. targeterOverlay:
// Targeter::renderOverlay in a sector of 500 one-block craft with energy
// systems spread before the render camera, half of them the player's (with
// hull and shield bars), nothing selected; then glFinish. indicatorBatch,
// the baseline: one IndicatorRenderer filled directly with the same brackets
// and bars at positions worked out beforehand and rendered, then glFinish.
// The goal: the overlay at most 2 times the baseline.
//
// What the client scene adds to the work of its parts in a frame.
// clientSceneUpdate: ClientScene::update of a second session's scene on the
// same client, with 50 idle craft of 27 blocks each 40 units apart around
// the player's craft (messages, recent collisions, the frame's profile and
// its sections, the parts, the seed keys). sceneParts, the baseline: the
// same scene's parts called directly in the same order: Scene::update, each
// effect's and each particle group's update, the sky's update and the two
// shadow-map renders. The goal: the scene's update at most 1.1 times the
// baseline.
//
// What picking a block in building mode costs, on that craft (15 x 15 x 16
// cubes) in building mode, the camera looking along x at a block of the
// middle: pickBlockThroughTree: PlayerBuildingState::pickBlock at the middle
// of the window, through the state's tree of the blocks. pickBlockLinear, the
// baseline: the same ray (unprojected from the same camera and taken into the
// plan frame) against every block in turn with the same tests, the exact
// shape first and the box's slabs for the face of a nearer hit. The goal: the
// tree at least 10 times faster.
//
// What the block brush costs a frame on that craft, the mouse in the middle
// of the window over a block: blockBrushFrame: BlockBrush::update (input, the
// ghost moved onto the picked face, the hovered block, the ghost plan handed
// to the statistics, marked changed every frame as while the mouse moves)
// and the ghost's geometry that renderGhostBox draws (built, not drawn).
// pickBlockThroughTree above is the baseline. The goal: the brush's frame at
// most 2 times the pick.
//
// What building mode's statistics panel costs the main thread against its
// worker's job, and what a new copy of the craft costs: BuildingStatsBench.h.
//
// What the frame selection brush costs a frame of a drag: FrameSelectionBench.h.
// What filling the building colours window costs a new session:
// BuildingColorsBench.h.
//
// What the aim markers cost a frame: every manned turret casts a ray through
// the scene. aimMarkersOverlay: WeaponTargetDisplayer::renderOverlay of a
// third session on the bench client whose craft (a 60 x 2 x 60 plate) has
// 50 manned turrets, in a sector of 200 craft of 27 blocks around it; then
// glFinish. aimMarkerRaysAndCircles, the baseline: the same 50 rays (taken
// from the turrets beforehand) given to Scene::intersectRay with the craft
// skipped, and the circle mesh drawn 50 times with "colored3D" and
// "monocolor"; then glFinish. The goal: the overlay at most 1.5 times the
// baseline.

#include "BuildingColorsBench.h"
#include "BuildingInventoryBench.h"
#include "BuildingStatsBench.h"
#include "FrameSelectionBench.h"
#include "RatioReporter.h"
#include "SavedShipsBench.h"
#include "SmokeRun.h"
#include "TemplateBrushBench.h"
#include "cmake/LeakCheckHooks.h"

#include "Components/BoundingSphere.h"
#include "Components/Durability.h"
#include "Components/EnergySystem.h"
#include "Components/Entity.h"
#include "Components/EntityDescriptor.h"
#include "Components/EntityType.h"
#include "Components/Owner.h"
#include "Components/Plan.h"
#include "Components/Position.h"
#include "Components/Shield.h"
#include "Components/ShipDescriptor.h"
#include "Components/Turret.h"
#include "Components/Turrets.h"
#include "Components/Weapons.h"
#include "Game/Inventory/Inventory.h"
#include "Game/TurretGenerator.h"
#include "Game/TurretTemplate.h"
#include "Ildermoor/Building/Brushes/BlockBrush.h"
#include "Ildermoor/Building/PlayerBuildingState.h"
#include "Ildermoor/Client/Client.h"
#include "Ildermoor/Client/FrameTimeOverlay.h"
#include "Ildermoor/Rendering/Camera/Camera.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/Geometry/Mesh.h"
#include "Ildermoor/Rendering/Geometry/VertexData.h"
#include "Ildermoor/Rendering/Shaders/Shader.h"
#include "Ildermoor/Rendering/tests/HiddenGLContext.h"
#include "Ildermoor/SceneRendering/Effects/Effect.h"
#include "Ildermoor/SceneRendering/Effects/ParticleGroup.h"
#include "Ildermoor/SceneRendering/Shadows/ShadowMapRenderer.h"
#include "Ildermoor/SceneRendering/Sky/SkyBoxRenderer.h"
#include "Ildermoor/Session/ClientScene.h"
#include "Ildermoor/Session/Hud/Indicator.h"
#include "Ildermoor/Session/Hud/Indicators.h"
#include "Ildermoor/Session/Hud/Targeter.h"
#include "Ildermoor/Session/Hud/WeaponTargetDisplayer.h"
#include "Ildermoor/Session/Player/ClientPlayer.h"
#include "Ildermoor/Session/Player/GameCamera.h"
#include "Ildermoor/Session/Session.h"
#include "Ildermoor/Session/TooltipMakers.h"
#include "Ildermoor/Session/TooltipScriptCache.h"
#include "Ildermoor/UI/IndicatorRenderer.h"
#include "Ildermoor/UI/Input/Input.h"
#include "Messages/BuildTurretMessage.h"
#include "Persistence/SettingsFolder.h"
#include "Plans/BlockPlan.h"
#include "Plans/BlockPlanItem.h"
#include "Plans/BoundsTests.h"
#include "Plans/ConvexShapeTests.h"
#include "Plans/Material.h"
#include "Utilities/Color.h"
#include "Utilities/Matrix.h"
#include "Utilities/Profiler.h"
#include "Utilities/ProfilerHistory.h"
#include "Utilities/ProfilerSection.h"
#include "Utilities/Random.h"
#include "Utilities/Rarity.h"
#include "Utilities/Ray.h"
#include "Utilities/Seed.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <boost/filesystem.hpp>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <glm/geometric.hpp>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{

// A closed section of the given milliseconds in the parent.
ProfilerSection& addTimedSection(ProfilerSection& parent, const std::string& name, double milliseconds)
{
    ProfilerSection& section = parent.addChild(name, 0.0);
    section.total = milliseconds / 1000.0;
    return section;
}

// A finished frame of 20 sections.
ProfilerSection benchFrameTree()
{
    ProfilerSection root("root", 0.0);
    root.total = 0.016;
    addTimedSection(root, "render", 6.0);
    ProfilerSection& input = addTimedSection(root, "input", 0.3);
    addTimedSection(input, "input update", 0.1);
    addTimedSection(input, "game input update", 0.1);
    addTimedSection(input, "passing events to state", 0.1);
    ProfilerSection& update = addTimedSection(root, "update", 8.0);
    ProfilerSection& session = addTimedSection(update, "state update", 7.5);
    ProfilerSection& scene = addTimedSection(session, "update scene", 5.0);
    for (const char* step :
         {"update components", "collect garbage", "update collision", "update shots", "update scripts"})
        addTimedSection(scene, step, 0.8);
    ProfilerSection& player = addTimedSection(session, "update player", 2.0);
    addTimedSection(player, "player scripts", 1.0);
    addTimedSection(player, "player state", 0.8);
    addTimedSection(session, "update hud", 0.4);
    addTimedSection(update, "sound", 0.2);
    addTimedSection(root, "present", 1.0);
    return root;
}

// Either runs into a full history.
template <typename History> void fillBenchHistory(History& history, const ProfilerSection& frame)
{
    for (std::size_t added = 0; added < ProfilerHistory::capacity; ++added)
        history.add(frame);
}

void overlayStep(benchmark::State& state)
{
    const ProfilerSection frame = benchFrameTree();
    FrameTimeOverlay overlay;
    fillBenchHistory(overlay, frame);
    for (auto _ : state)
        benchmark::DoNotOptimize(overlay.add(frame));
}
BENCHMARK(overlayStep);

void profilerHistoryAdd(benchmark::State& state)
{
    const ProfilerSection frame = benchFrameTree();
    ProfilerHistory history;
    fillBenchHistory(history, frame);
    for (auto _ : state)
    {
        history.add(frame);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(profilerHistoryAdd);

// A Railgun of Devoriv, rarity Rare, the same in every run.
TurretTemplate benchTooltipTurret()
{
    Random random(Seed(uint64_t(4847)));
    return TurretGenerator(random).generate(6, 120.0f, 10, Material(2), Rarity(2));
}

void turretTooltipCached(benchmark::State& state)
{
    const TurretTemplate turret = benchTooltipTurret();
    clearTooltipScriptCache();
    makeTurretTooltip(turret);
    for (auto _ : state)
        benchmark::DoNotOptimize(makeTurretTooltip(turret));
}
BENCHMARK(turretTooltipCached);

void turretTooltipLoading(benchmark::State& state)
{
    const TurretTemplate turret = benchTooltipTurret();
    for (auto _ : state)
    {
        clearTooltipScriptCache();
        benchmark::DoNotOptimize(makeTurretTooltip(turret));
    }
    clearTooltipScriptCache();
}
BENCHMARK(turretTooltipLoading);

// 3,500 hull blocks in a box of 15 x 15 rows, each on the first.
BlockPlan benchSessionCraftPlan()
{
    BlockPlan plan;
    const Matrix straight;
    const Material iron(0);
    const Color white(0xffffffff);
    for (int block = 0; block < 3500; ++block)
    {
        const glm::vec3 position(float(block % 15), float(block / 15 % 15), float(block / 225));
        plan.addBlock(position, glm::vec3(1.0f), block == 0 ? -1 : 0, -1, white, iron, straight, 1);
    }
    return plan;
}

// A client of the program's own, in a temporary settings folder, with a
// session whose craft carries the large plan.
class BenchSession
{
public:
    BenchSession()
    {
        folder = boost::filesystem::temp_directory_path() / boost::filesystem::unique_path("vantrel-bench-%%%%%%%%");
        boost::filesystem::create_directories(folder);
        setSettingsFolder(folder);
        // Where the client reads its settings: the base folder's own subfolder.
        std::ofstream((gut::getSettingsFolder() / "settings.ini").string())
            << "[Game]\nshowDriverWarning=false\n[Graphics]\nwindowMode=1\nresolutionX=640\nresolutionY=480\n"
            << "backgroundResolutionFactor=0.0625\nplanetResolutionFactor=0.125\n";
        client = std::make_unique<Client>();
        client->initialize(nullptr);
        // As the tests' client: the GL driver's own allocations stay reachable.
        HiddenGLContext::keepDriverLoaded();
        session = std::make_unique<Session>(*client, false, "Bench");
        session->update(0.016f, false);
        session->getCraft()->get<cp::Plan>().setPlan(benchSessionCraftPlan());
        session->update(0.016f, false);
    }

    ~BenchSession()
    {
        session.reset();
        client.reset();
        boost::system::error_code ignored;
        boost::filesystem::remove_all(folder, ignored);
    }

    BenchSession(const BenchSession&) = delete;
    BenchSession& operator=(const BenchSession&) = delete;

    Session& get() const { return *session; }
    Client& getClient() const { return *client; }

private:
    boost::filesystem::path folder;
    std::unique_ptr<Client> client;
    std::unique_ptr<Session> session;
};

BenchSession* benchSession = nullptr;

void sessionUpdate(benchmark::State& state)
{
    Session& session = benchSession->get();
    int64_t sincePresent = 0;
    for (auto _ : state)
    {
        session.update(0.016f, false);
        // Each update queues its profile on the debug overlay, which a frame
        // empties when it presents; untimed, as the drawing is no part of it.
        if (++sincePresent == 128)
        {
            state.PauseTiming();
            Rendering::getInstance()->present(false);
            sincePresent = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(sessionUpdate);

void sceneAndPlayerUpdate(benchmark::State& state)
{
    Session& session = benchSession->get();
    for (auto _ : state)
    {
        session.getScene()->update(0.016f);
        session.getPlayer()->update(0.016f);
    }
}
BENCHMARK(sceneAndPlayerUpdate);

// A second session on the bench client whose sector holds 500 craft with
// energy systems in a 25 x 20 grid 300 units before the render camera (the
// first 50 in a smoke run).
class TargeterBenchSector
{
public:
    static inline const int targetCraft = benchWorkload(500, 50);

    explicit TargeterBenchSector(Client& client) : session(client, false, "Targets")
    {
        session.update(0.016f, false);
        Camera camera;
        camera.lookAt(glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 1.0f), glm::vec3(0.0f, 1.0f, 0.0f));
        camera.setAspectRatio(640.0f / 480.0f);
        Rendering::getInstance()->setCamera(camera);
        const int own = session.getPlayer()->getIndex();
        for (int craft = 0; craft < targetCraft; ++craft)
        {
            const bool mine = craft % 2 == 0;
            EntityDescriptor descriptor;
            descriptor.addComponent(cp::EntityType(1, nullptr));
            static_cast<cp::Position&>(*descriptor.addComponent(cp::Position()))
                .jumpTo(glm::vec3(float(craft % 25 - 12) * 12.0f, float(craft / 25 - 10) * 12.0f, 300.0f));
            static_cast<cp::Plan&>(*descriptor.addComponent(cp::Plan()))
                .setPlan(createSingleBlockPlan(1, Color(0xffffffff)));
            descriptor.addComponent(cp::BoundingSphere());
            descriptor.addComponent(cp::EnergySystem());
            static_cast<cp::Owner&>(*descriptor.addComponent(cp::Owner())).setFactionIndex(mine ? own : 30);
            if (mine)
            {
                descriptor.addComponent(cp::Durability());
                descriptor.addComponent(cp::Shield());
            }
            Entity& entity = *session.getScene()->createEntity(descriptor);
            if (mine)
            {
                entity.get<cp::Durability>().setMaxDurability(100.0);
                entity.get<cp::Durability>().setDurability(60.0);
                entity.get<cp::Shield>().setMaxDurability(100.0);
                entity.get<cp::Shield>().setDurability(30.0);
                owned.push_back(true);
            }
            else
            {
                owned.push_back(false);
            }
            markers.push_back(Indicators(&session).forEntity(entity));
        }
    }

    Session session;
    std::vector<Indicator> markers;
    std::vector<bool> owned;
};

TargeterBenchSector* targeterBenchSector = nullptr;

void targeterOverlay(benchmark::State& state)
{
    Targeter targeter(&targeterBenchSector->session);
    for (auto _ : state)
    {
        targeter.renderOverlay();
        glFinish();
    }
}
BENCHMARK(targeterOverlay);

void indicatorBatch(benchmark::State& state)
{
    const TargeterBenchSector& sector = *targeterBenchSector;
    IndicatorRenderer renderer;
    for (auto _ : state)
    {
        for (std::size_t i = 0; i < sector.markers.size(); ++i)
        {
            const Indicator& marker = sector.markers[i];
            renderer.drawBrackets(marker.position, float(marker.size), marker.color, 0);
            if (sector.owned[i])
            {
                Targeter::drawHullBar(renderer, marker, 0.6f, Color(0.0f, 1.0f, 0.0f), 0);
                Targeter::drawShieldBar(renderer, marker, 0.3f, 0);
            }
        }
        Rendering::getInstance()->setBlendMode(Rendering::BlendMode::Alpha);
        renderer.render();
        glFinish();
    }
}
BENCHMARK(indicatorBatch);
// A third session on the bench client: its craft a 60 x 2 x 60 plate with
// 50 manned turrets from the player's inventory, 200 craft of 27 blocks
// around it within the turrets' reach (20 in a smoke run).
class AimBenchSector
{
public:
    static inline const int otherCraft = benchWorkload(200, 20);

    explicit AimBenchSector(Client& client) : session(client, false, "Gunner")
    {
        session.update(0.016f, false);
        Entity& craft = *session.getCraft();
        BlockPlan plate;
        plate.addBlock(glm::vec3(0.0f), glm::vec3(60.0f, 2.0f, 60.0f), -1, 0, Color(0xff808080), Material(0),
                       Matrix(), 1);
        craft.get<cp::Plan>().setPlan(plate);
        Inventory& inventory = *session.getPlayer()->getInventory();
        uint32_t turret = 0;
        while (turret < inventory.size() && inventory.get<TurretTemplate>(turret) == nullptr)
            ++turret;
        for (int i = 0; i < 50; ++i)
        {
            const glm::vec3 place(float(i % 10) * 6.0f - 27.0f, 1.0f, float(i / 10) * 6.0f - 12.0f);
            BuildTurretMessage request(session.getScene()->getSector(), craft.getIndex(), place, 3, 0, int(turret));
            session.buildTurret(request);
        }
        BlockPlan small;
        for (int block = 0; block < 27; ++block)
            small.addBlock(glm::vec3(float(block % 3), float(block / 3 % 3), float(block / 9)), glm::vec3(1.0f),
                           block == 0 ? -1 : 0, -1, Color(0xff808080), Material(0), Matrix(), 1);
        const float reach = craft.get<cp::Turrets>().getTurrets().front()->getWeapons().getReach();
        Random random(Seed(15));
        for (int other = 0; other < otherCraft; ++other)
        {
            ShipDescriptor descriptor;
            descriptor.get<cp::Plan>().setPlan(small);
            Entity& entity = *session.getScene()->createEntity(descriptor);
            const glm::vec3 direction = glm::normalize(glm::vec3(random.getFloat(-1.0f, 1.0f),
                                                                 random.getFloat(0.0f, 1.0f),
                                                                 random.getFloat(-1.0f, 1.0f)));
            entity.get<cp::Position>().jumpTo(direction * random.getFloat(40.0f, std::max(reach, 41.0f)));
        }
        session.update(0.016f, false);
        for (cp::Turret* gun : craft.get<cp::Turrets>().getTurrets())
        {
            gun->manned = true;
            gun->groupActive = true;
            const Matrix frame = gun->getFrame();
            rays.emplace_back(frame.getPosition(), frame.getLook() * gun->getWeapons().getReach());
            frames.push_back(frame);
        }
    }

    Session session;
    std::vector<Ray> rays;
    std::vector<Matrix> frames;
};

AimBenchSector* aimBenchSector = nullptr;

void aimMarkersOverlay(benchmark::State& state)
{
    WeaponTargetDisplayer display(&aimBenchSector->session);
    for (auto _ : state)
    {
        display.renderOverlay();
        glFinish();
    }
    state.counters["markers"] = double(display.findMarkers(0.0).size());
}
BENCHMARK(aimMarkersOverlay);

void aimMarkerRaysAndCircles(benchmark::State& state)
{
    AimBenchSector& sector = *aimBenchSector;
    const WeaponTargetDisplayer display(&sector.session);
    const ClientScene& scene = *sector.session.getScene();
    const int craft = sector.session.getCraft()->getIndex();
    const Rendering& rendering = *Rendering::getInstance();
    for (auto _ : state)
    {
        for (const Ray& ray : sector.rays)
        {
            glm::vec3 point(0.0f);
            Entity* hit = nullptr;
            benchmark::DoNotOptimize(scene.intersectRay(craft, ray, point, hit));
        }
        const Matrix viewProjection = rendering.getViewMatrix() * rendering.getProjectionMatrix();
        Shader shader("colored3D", "monocolor");
        shader.bind();
        for (const Matrix& frame : sector.frames)
        {
            shader.setVector("in_color", glm::vec4(1.0f, 0.4f, 0.4f, 1.0f));
            shader.setMatrix("mWorldViewProjection", frame * viewProjection);
            display.getCircleMesh().render();
        }
        shader.unbind();
        glFinish();
    }
}
BENCHMARK(aimMarkerRaysAndCircles);

// Made on first use; released by main before the bench's client.
std::unique_ptr<Session> idleSession;

// A second session on the bench's client, whose scene holds 50 idle craft
// of 3 x 3 x 3 blocks in a square of 40-unit steps around the player.
Session& idleCraftSession()
{
    if (!idleSession)
    {
        auto made = std::make_unique<Session>(benchSession->getClient(), false, "Idle");
        made->update(0.016f, false);
        BlockPlan plan;
        const Matrix straight;
        for (int block = 0; block < 27; ++block)
            plan.addBlock(glm::vec3(float(block % 3), float(block / 3 % 3), float(block / 9)), glm::vec3(1.0f),
                          block == 0 ? -1 : 0, -1, Color(0xff808080), Material(0), straight, 1);
        for (int craft = 0; craft < 50; ++craft)
        {
            ShipDescriptor descriptor;
            descriptor.get<cp::Plan>().setPlan(plan);
            Entity& entity = *made->getScene()->createEntity(descriptor);
            entity.get<cp::Position>().jumpTo(
                glm::vec3(float(craft % 7 - 3) * 40.0f, 0.0f, float(craft / 7 - 3) * 40.0f + 20.0f));
        }
        for (int frame = 0; frame < 10; ++frame)
            made->update(0.016f, false);
        idleSession = std::move(made);
    }
    return *idleSession;
}

void clientSceneUpdate(benchmark::State& state)
{
    ClientScene& scene = *idleCraftSession().getScene();
    for (auto _ : state)
        scene.update(0.016f);
}
BENCHMARK(clientSceneUpdate);

void sceneParts(benchmark::State& state)
{
    ClientScene& scene = *idleCraftSession().getScene();
    // The frame profile that the scene's own update left open would take in
    // every section of these frames; Scene::update profiles itself instead.
    while (scene.getProfiler().isRunning())
        scene.getProfiler().endSection();
    for (auto _ : state)
    {
        scene.Scene::update(0.016f);
        for (const auto& effect : scene.getEffects())
            effect->update(0.016f);
        for (const auto& group : scene.getParticleGroups())
            group->update(0.016f);
        scene.getSkyBox().update(0.016f);
        scene.getShadowMapRenderer().renderObjectShadowMaps();
        scene.getShadowMapRenderer().renderSceneShadowMap(scene.getSceneShadowMap());
    }
}
BENCHMARK(sceneParts);
// The building state of the bench session, its camera looking along x at
// the middle of the craft.
PlayerBuildingState& benchBuildingState()
{
    Session& session = benchSession->get();
    auto& building = dynamic_cast<PlayerBuildingState&>(session.getPlayer()->getState());
    // Its first update builds the tree of the blocks.
    building.update(0.016f);
    const Matrix world = building.getEntity()->get<cp::Position>().getCurrent().toMatrix();
    building.getCamera().lookAt(world.transformCoord({-30.0f, 7.3f, 7.6f}), world.transformCoord({7.0f, 7.3f, 7.6f}),
                                world.transformNormal({0.0f, 1.0f, 0.0f}));
    return building;
}

void pickBlockThroughTree(benchmark::State& state)
{
    PlayerBuildingState& building = benchBuildingState();
    const glm::vec2 middle = 0.5f * Rendering::getInstance()->getRenderTargetSize();
    BlockPlanItem* block = nullptr;
    glm::vec3 point;
    Direction face;
    for (auto _ : state)
    {
        building.pickBlock(middle, block, point, face);
        benchmark::DoNotOptimize(block);
    }
    if (block == nullptr)
        state.SkipWithError("the ray hit no block");
}
BENCHMARK(pickBlockThroughTree);

void pickBlockLinear(benchmark::State& state)
{
    PlayerBuildingState& building = benchBuildingState();
    const Matrix world = building.getEntity()->get<cp::Position>().getCurrent().toMatrix();
    const std::vector<BlockPlanItem>& items = building.getEntity()->get<cp::Plan>().getItems();
    const glm::vec2 screen = Rendering::getInstance()->getRenderTargetSize();
    const GameCamera& camera = building.getCamera();
    const BlockPlanItem* block = nullptr;
    for (auto _ : state)
    {
        const glm::vec3 eye = camera.getPosition();
        const glm::vec3 farPoint = camera.unProject(glm::vec3(0.5f * screen, 1.0f), screen);
        const Matrix toPlan = world.getInverse();
        const Ray ray(toPlan.transformCoord(eye), toPlan.transformNormal(farPoint - eye));
        float best = std::numeric_limits<float>::infinity();
        glm::vec3 point(0.0f);
        int face = 0;
        block = nullptr;
        for (const BlockPlanItem& item : items)
        {
            glm::vec3 entered;
            if (!rayIntersectsShape(item.block.box, Matrix(), ray, entered, 0.0f, 1.0f))
                continue;
            const float distance2 = glm::dot(entered - ray.origin, entered - ray.origin);
            if (!(distance2 < best))
                continue;
            float enter = 0.0f;
            float exit = 0.0f;
            if (lineCrossesBounds(item.block.box.getLower(), item.block.box.getUpper(), ray, enter, exit) &&
                enter < 1.0f && exit > 0.0f)
            {
                entered = ray.origin + enter * ray.direction;
                const glm::vec3 lower = item.block.box.getLower();
                const glm::vec3 upper = item.block.box.getUpper();
                float nearest = std::numeric_limits<float>::infinity();
                for (int side = 0; side < 6; ++side)
                {
                    const float bound = side % 2 == 0 ? lower[side / 2] : upper[side / 2];
                    const float distance = std::fabs(entered[side / 2] - bound);
                    if (distance < nearest)
                    {
                        nearest = distance;
                        face = side;
                    }
                }
            }
            best = distance2;
            point = entered;
            block = &item;
        }
        benchmark::DoNotOptimize(point);
        benchmark::DoNotOptimize(face);
        benchmark::DoNotOptimize(block);
    }
    if (block == nullptr)
        state.SkipWithError("the ray hit no block");
}
BENCHMARK(pickBlockLinear);

void blockBrushFrame(benchmark::State& state)
{
    PlayerBuildingState& building = benchBuildingState();
    BlockBrush& brush = building.getBlockBrush();
    Input& window = *Input::getInstance();
    // Input learns the window's size in its update.
    window.update();
    window.setMousePosition(0.5f * Rendering::getInstance()->getRenderTargetSize());
    const Color ghost(0.4f, 0.0f, 0.8f, 0.0f);
    VertexData solid;
    VertexData lines;
    for (auto _ : state)
    {
        brush.setSize(brush.getSize());
        brush.update(0.016f);
        brush.buildGhostGeometry(ghost, solid, lines);
        benchmark::DoNotOptimize(solid.vertices.data());
    }
    if (building.getHoveredBlockIndex() == -1)
        state.SkipWithError("no block under the mouse");
}
BENCHMARK(blockBrushFrame);

} // namespace

int main(int argc, char** argv)
{
    BenchSession session;
    benchSession = &session;
    TargeterBenchSector targets(session.getClient());
    targeterBenchSector = &targets;
    AimBenchSector aim(session.getClient());
    aimBenchSector = &aim;
    RatioReporter reporter;
    reporter.compare("overlayStep", "profilerHistoryAdd");
    reporter.compare("turretTooltipCached", "turretTooltipLoading");
    reporter.compare("sessionUpdate", "sceneAndPlayerUpdate");
    reporter.compare("targeterOverlay", "indicatorBatch");
    reporter.compare("clientSceneUpdate", "sceneParts");
    reporter.compare("pickBlockThroughTree", "pickBlockLinear");
    reporter.compare("statsMainThreadShare", "statsWorkInline");
    reporter.compare("statsNewCopy", "statsWorkInline");
    reporter.compare("aimMarkersOverlay", "aimMarkerRaysAndCircles");
    reporter.compare("blockBrushFrame", "pickBlockThroughTree");
    reporter.compare("frameSelectionCollect", "frameVerticesProjected");
    reporter.compare("savedShipsRefresh", "savedShipsLoadOnly");
    reporter.compare("colorsWindowFill", "colorIconsAlone");
    buildingInventoryBench::inventoryBenchSession = &session.get();
    reporter.compare("buildingInventoryBuild", "bareIconRenders");
    reporter.compare("buildingInventoryBuildShared", "bareIconRenders");
    reporter.compare("templateGhostRebuild", "templateBlockGeometry");
    const int result = runWithRatios(argc, argv, reporter);
    idleSession.reset();
    return result;
}
