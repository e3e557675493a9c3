// Four comparisons in one run.
//
// Cost of turning blocks into triangle geometry on the CPU, against a naive
// mesher written here, in the same run.
//
// The fixture: 30,000 blocks drawn from a fixed seed: 64 % cubes (plain hull,
// oriented cubes, engines, thrusters, framework, generators, solar panels,
// docks), 20 % wedges, 5 % of each corner shape and 1 % hangar blocks, each
// with sizes from 0.5 to 4 per axis, one of the 24 orientations and a random
// colour and material, in groups of 250 as a craft's mesh groups hold them.
//
// gameVertexData: per group a new GameVertexData filled by reserveForBlocks
// (the reservation, per block the range record, the shape's faces with
// rotation, sizing, texture coordinates, colour mix, face directions and the
// cube category passes), then dropped; as the plan mesh builds its groups.
// naiveMesher: per group two new vectors reserved alike; per block the six
// faces of its box (24 vertices of position, normal and colour, 28 bytes, and
// 36 indices), turned by the block's orientation, no culling. Both count
// faces (items): the shapes' own faces for the first (about 172,000), six per
// block for the second (180,000). The program prints the first's time per
// face as a multiple of the second's.
//
// Ambient occlusion, on a solid hull of 2,000 unit cubes (20 x 10 x 10 in the
// Release build, from a fixed seed: 4 % glow, 3 % engines, 5 % system blocks,
// the rest hull; 48,000 vertices), 32 samples, the default ray length and
// light ranges:
// computeOcclusion/threads:N: GameVertexData::computeOcclusion on a fresh
// copy of the unshaded mesh (the copy is not timed) with
// Graphics.AOLightCalculatorThreads N, everything included (probe queries,
// occlusion rays, light queries and light rays). Items are the rays it
// casts, occlusion and light rays alike, counted once beforehand.
// treeRays: the same rays, cast one after the other by rayHitsBlock from the
// occluder tree's root, each with its excluded block: the tree walk alone.
// bruteForceRays: the same rays against every block of the plan in item
// order with the same test per block (slab test, then the exact shape),
// stopping at the first hit. The program prints the one-thread run's time
// per ray as a multiple of the brute-force loop's and of the walk alone's,
// the brute-force loop's as a multiple of the walk's (how many times faster
// the walk is, meant to be at least 10), and the four-thread run's time as a
// multiple of the one-thread run's.
//
// Tessellation for near-view ambient occlusion, on a solid 16 x 16 x 16 plan
// of unit hull cubes (4,096 blocks) at cell size 1: a TesselatedGameVertexData
// filled by reserveForBlocks with every block, new each iteration.
// tesselatedWithTree: with the plan's tree (built once, not timed), so the
// faces between cubes are culled and the 1,536 open faces stay single cells
// (6,144 vertices). tesselatedWithoutTree: without it, every face of every
// cube as 2 x 2 cells (221,184 vertices). The program prints the second's
// time as a multiple of the first's: meant to be at least 4.
//
// Cost of one update of the puffs of a dust layer in which many expire at
// once, as after a burst of rocket smoke: 20,000 puffs, every second one of
// a lifetime that the update's time step of 1/60 s passes, the others of
// 10 s. cloudCompaction: CloudLayer::advance, which moves, ages and grows
// each puff and erases the expired ones in one compaction pass that keeps
// the order. cloudPerPuffErase: the same steps, with each expired puff
// erased from the vector on its own (std::vector::erase), which moves every
// puff behind it each time. Each iteration starts from a fresh copy of the
// puffs, made with the timer paused. The program prints the second's time as
// a multiple of the first's: how many times faster the compaction is, meant
// to be at least 10.
//
// Cost of one frame of the station lights: 10 stations of 5,000 blocks each
// (random cubes within 200 units of the station's centre) with two docks,
// all near the player's camera, so that every frame adds their runways and,
// in half the cycle, their markers; the adders only count.
// stationLightsCached: StationLightsEffect::update, which keeps each
// station's marker points until its block count changes. stationLightsRecomputed:
// the same update after the marker points of every station were computed
// anew from its blocks, as an update without the cache would do every frame.
// The program prints the second's time as a multiple of the first's, meant
// to be at least 10.

#include "RatioReporter.h"
// Further comparisons, of the weapon meshes, the thruster jets, the plan
// mesh's edits, the plan renderer's frame and the space fog, each with its own
// description.
#include "PlanMeshBench.h"
#include "PlanRendererBench.h"
#include "SpaceFogBench.h"
#include "ThrusterEffectBench.h"
#include "WeaponMeshBench.h"

#include "Components/BoundingSphere.h"
#include "Components/DockingPositions.h"
#include "Components/Entity.h"
#include "Components/EntityDescriptor.h"
#include "Components/EntityType.h"
#include "Components/Plan.h"
#include "Components/Position.h"
#include "Ildermoor/Rendering/Camera/Camera.h"
#include "Ildermoor/SceneRendering/Effects/CloudLayer.h"
#include "Ildermoor/SceneRendering/Blocks/GameVertexData.h"
#include "Ildermoor/SceneRendering/Blocks/RayHitsBlock.h"
#include "Ildermoor/SceneRendering/Blocks/TesselatedGameVertexData.h"
#include "Ildermoor/SceneRendering/tests/OcclusionTesting.h"
#include "Ildermoor/SceneRendering/IClientPlayer.h"
#include "Ildermoor/SceneRendering/Effects/StationLightsEffect.h"
#include "Persistence/DataStream.h"
#include "Persistence/ValueEncoding.h"
#include "Plans/Block.h"
#include "Plans/BlockPlan.h"
#include "Plans/BlockPlanItem.h"
#include "Plans/Direction.h"
#include "Plans/Material.h"
#include "Scene/FakeScene.h"
#include "Scene/IClientScene.h"
#include "Utilities/Color.h"
#include "Utilities/Matrix.h"
#include "Utilities/Random.h"
#include "Utilities/Ray.h"
#include "Utilities/Seed.h"

#include <benchmark/benchmark.h>
#include <cstddef>
#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <utility>
#include <vector>

namespace
{

constexpr int fixtureBlockCount = 30000;
constexpr std::size_t blocksPerGroup = 250;

struct FixtureShare
{
    int typeId;
    // Per thousand blocks.
    int perMille;
    // The faces its shape's generator appends.
    int64_t faces;
};

const FixtureShare fixtureShares[] = {
    {1, 350, 6},   // hull
    {61, 50, 6},   // light, an oriented cube
    {3, 50, 6},    // engine
    {7, 50, 6},    // thruster
    {9, 50, 6},    // framework
    {52, 50, 6},   // generator
    {60, 30, 6},   // solar panel
    {11, 10, 6},   // dock
    {100, 200, 5}, // edge
    {101, 50, 4},  // tetrahedron corner
    {102, 50, 7},  // inner corner
    {103, 50, 5},  // pyramid corner
    {10, 10, 10},  // hangar: four tunnel walls, two frames, four sides
};

struct MeshFixture
{
    std::vector<BlockPlanItem> items;
    std::vector<std::vector<const BlockPlanItem*>> groups;
    int64_t faces = 0;
};

const MeshFixture& meshFixture()
{
    static const MeshFixture fixture = [] {
        MeshFixture made;
        Random random(Seed(20240611));
        made.items.resize(fixtureBlockCount);
        for (int index = 0; index < fixtureBlockCount; ++index)
        {
            int share = random.getInt(999);
            const FixtureShare* kind = &fixtureShares[0];
            for (const FixtureShare& candidate : fixtureShares)
            {
                kind = &candidate;
                if (share < candidate.perMille)
                    break;
                share -= candidate.perMille;
            }
            Block::Block block(kind->typeId);
            block.box.position = random.getVector(-50.0f, 50.0f);
            block.box.size = random.getVector(0.5f, 4.0f);
            const Direction look(random.getInt(5));
            const std::vector<Direction> ups = look.getPerpendiculars();
            block.setOrientation(look, ups[std::size_t(random.getInt(3))]);
            block.material = Material(random.getInt(6));
            block.color = Color(uint32_t(random.next()));
            made.items[std::size_t(index)].index = index;
            made.items[std::size_t(index)].block = block;
            made.faces += kind->faces;
        }
        for (std::size_t first = 0; first < made.items.size(); first += blocksPerGroup)
        {
            std::vector<const BlockPlanItem*>& group = made.groups.emplace_back();
            for (std::size_t k = first; k < first + blocksPerGroup && k < made.items.size(); ++k)
                group.push_back(&made.items[k]);
        }
        return made;
    }();
    return fixture;
}

void gameVertexData(benchmark::State& state)
{
    const MeshFixture& fixture = meshFixture();
    for (auto _ : state)
        for (const std::vector<const BlockPlanItem*>& group : fixture.groups)
        {
            GameVertexData data;
            data.reserveForBlocks(group);
            benchmark::DoNotOptimize(data.vertices.data());
            benchmark::DoNotOptimize(data.indices.data());
            benchmark::ClobberMemory();
        }
    state.SetItemsProcessed(state.iterations() * fixture.faces);
    countItems(state, state.iterations() * fixture.faces);
}
BENCHMARK(gameVertexData)->Unit(benchmark::kMillisecond);

struct NaiveVertex
{
    glm::vec3 position;
    glm::vec3 normal;
    uint32_t color;
};

struct NaiveFace
{
    glm::vec3 normal;
    glm::vec3 corners[4];
};

const NaiveFace naiveFaces[6] = {
    {{1, 0, 0}, {{1, 1, -1}, {1, -1, -1}, {1, -1, 1}, {1, 1, 1}}},
    {{-1, 0, 0}, {{-1, -1, -1}, {-1, 1, -1}, {-1, 1, 1}, {-1, -1, 1}}},
    {{0, 1, 0}, {{-1, 1, 1}, {-1, 1, -1}, {1, 1, -1}, {1, 1, 1}}},
    {{0, -1, 0}, {{-1, -1, -1}, {-1, -1, 1}, {1, -1, 1}, {1, -1, -1}}},
    {{0, 0, 1}, {{-1, -1, 1}, {-1, 1, 1}, {1, 1, 1}, {1, -1, 1}}},
    {{0, 0, -1}, {{-1, 1, -1}, {-1, -1, -1}, {1, -1, -1}, {1, 1, -1}}},
};

void naiveBox(std::vector<NaiveVertex>& vertices, std::vector<uint32_t>& indices, const Block::Block& block)
{
    const Matrix orientation = block.getOrientation();
    const glm::vec3 half = block.box.size * 0.5f;
    const uint32_t color = block.color.toInt();
    for (const NaiveFace& face : naiveFaces)
    {
        const auto first = uint32_t(vertices.size());
        const glm::vec3 normal = orientation.transformNormal(face.normal);
        for (const glm::vec3& corner : face.corners)
            vertices.push_back({orientation.transformCoord(corner) * half + block.box.position, normal, color});
        for (const uint32_t offset : {0u, 2u, 1u, 0u, 3u, 2u})
            indices.push_back(first + offset);
    }
}

void naiveMesher(benchmark::State& state)
{
    const MeshFixture& fixture = meshFixture();
    const int64_t faces = int64_t(6) * fixtureBlockCount;
    for (auto _ : state)
        for (const std::vector<const BlockPlanItem*>& group : fixture.groups)
        {
            std::vector<NaiveVertex> vertices;
            std::vector<uint32_t> indices;
            vertices.reserve(24 * group.size());
            indices.reserve(36 * group.size());
            for (const BlockPlanItem* item : group)
                naiveBox(vertices, indices, item->block);
            benchmark::DoNotOptimize(vertices.data());
            benchmark::DoNotOptimize(indices.data());
            benchmark::ClobberMemory();
        }
    state.SetItemsProcessed(state.iterations() * faces);
    countItems(state, state.iterations() * faces);
}
BENCHMARK(naiveMesher)->Unit(benchmark::kMillisecond);

constexpr int occlusionSamples = 32;

// Keeps every ray that the computation casts, with its excluded block; one thread only.
class RecordedRays : public GameVertexData
{
public:
    struct Cast
    {
        Ray ray;
        const BlockPlanItem* excluded;
    };

    mutable std::vector<Cast> casts;

protected:
    bool castRay(const BlockTree& occluders, const Ray& ray, const BlockPlanItem* excluded) const override
    {
        casts.push_back({ray, excluded});
        return GameVertexData::castRay(occluders, ray, excluded);
    }
};

// The test build runs every benchmark once, only to see that it works, with
// sanitizers that make each ray some ten times slower; there a hull of an
// eighth of the blocks keeps the brute-force rays from taking minutes. The
// figures come from the Release build, which measures the full hull.
#ifdef NDEBUG
const glm::ivec3 occlusionHullSize(20, 10, 10);
#else
const glm::ivec3 occlusionHullSize(10, 5, 5);
#endif

struct OcclusionFixture
{
    occlusionTesting::OcclusionScene scene{occlusionTesting::solidHull(20240612, occlusionHullSize)};
    GameVertexData unshaded = scene.mesh();
    std::vector<RecordedRays::Cast> casts;

    OcclusionFixture()
    {
        const occlusionTesting::OcclusionTuningForTest tuning(1);
        RecordedRays recorder;
        recorder.reserveForBlocks(scene.itemPointers());
        recorder.computeOcclusion(scene.occluders, scene.lights, occlusionSamples);
        casts = std::move(recorder.casts);
    }
};

const OcclusionFixture& occlusionFixture()
{
    static const OcclusionFixture fixture;
    return fixture;
}

void computeOcclusion(benchmark::State& state)
{
    const OcclusionFixture& fixture = occlusionFixture();
    const occlusionTesting::OcclusionTuningForTest tuning(unsigned(state.range(0)));
    for (auto _ : state)
    {
        state.PauseTiming();
        GameVertexData data = fixture.unshaded;
        state.ResumeTiming();
        data.computeOcclusion(fixture.scene.occluders, fixture.scene.lights, occlusionSamples);
        benchmark::DoNotOptimize(data.vertices.data());
        benchmark::ClobberMemory();
    }
    const auto rays = int64_t(fixture.casts.size());
    state.SetItemsProcessed(state.iterations() * rays);
    countItems(state, state.iterations() * rays);
}
BENCHMARK(computeOcclusion)->ArgName("threads")->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

void treeRays(benchmark::State& state)
{
    const OcclusionFixture& fixture = occlusionFixture();
    const BspTree<const BlockPlanItem*>& tree = fixture.scene.occluders;
    for (auto _ : state)
    {
        int64_t hits = 0;
        for (const RecordedRays::Cast& cast : fixture.casts)
            hits += rayHitsBlock(tree, rootOf(tree), cast.ray, cast.excluded) ? 1 : 0;
        benchmark::DoNotOptimize(hits);
    }
    const auto rays = int64_t(fixture.casts.size());
    state.SetItemsProcessed(state.iterations() * rays);
    countItems(state, state.iterations() * rays);
}
BENCHMARK(treeRays)->Unit(benchmark::kMillisecond);

void bruteForceRays(benchmark::State& state)
{
    const OcclusionFixture& fixture = occlusionFixture();
    for (auto _ : state)
    {
        int64_t hits = 0;
        for (const RecordedRays::Cast& cast : fixture.casts)
            hits += occlusionTesting::rayHitsAnyItem(fixture.scene.items, cast.ray, cast.excluded) ? 1 : 0;
        benchmark::DoNotOptimize(hits);
    }
    const auto rays = int64_t(fixture.casts.size());
    state.SetItemsProcessed(state.iterations() * rays);
    countItems(state, state.iterations() * rays);
}
BENCHMARK(bruteForceRays)->Unit(benchmark::kMillisecond);
struct SolidHullFixture
{
    occlusionTesting::OcclusionScene scene{solidHullCubes()};
    std::vector<const BlockPlanItem*> items = scene.itemPointers();

    static std::vector<Block::Block> solidHullCubes()
    {
        std::vector<Block::Block> blocks;
        for (int z = 0; z < 16; ++z)
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x)
                    blocks.push_back(occlusionTesting::cubeOf(occlusionTesting::hull, glm::vec3(x, y, z),
                                                              glm::vec3(1.0f)));
        return blocks;
    }
};

const SolidHullFixture& solidHullFixture()
{
    static const SolidHullFixture fixture;
    return fixture;
}

void tesselateSolidHull(benchmark::State& state, bool withTree)
{
    const SolidHullFixture& fixture = solidHullFixture();
    std::size_t vertices = 0;
    for (auto _ : state)
    {
        TesselatedGameVertexData data;
        data.bspTree = withTree ? &fixture.scene.occluders : nullptr;
        data.reserveForBlocks(fixture.items);
        vertices = data.vertices.size();
        benchmark::DoNotOptimize(data.vertices.data());
        benchmark::DoNotOptimize(data.indices.data());
        benchmark::ClobberMemory();
    }
    state.counters["vertices"] = double(vertices);
    state.SetItemsProcessed(state.iterations() * int64_t(fixture.items.size()));
}

void tesselatedWithTree(benchmark::State& state)
{
    tesselateSolidHull(state, true);
}
BENCHMARK(tesselatedWithTree)->Unit(benchmark::kMillisecond);

void tesselatedWithoutTree(benchmark::State& state)
{
    tesselateSolidHull(state, false);
}
BENCHMARK(tesselatedWithoutTree)->Unit(benchmark::kMillisecond);

constexpr std::size_t cloudPuffCount = 20000;
constexpr float cloudTimeStep = 1.0f / 60.0f;

const std::vector<CloudParticle>& halfExpiringPuffs()
{
    static const std::vector<CloudParticle> puffs = [] {
        std::vector<CloudParticle> made(cloudPuffCount);
        Random random(Seed(20240612));
        for (std::size_t i = 0; i < made.size(); ++i)
        {
            made[i].position = random.getVector(-100.0f, 100.0f);
            made[i].velocity = random.getDirection();
            made[i].size = 1.0f + random.getFloat(4.0f);
            made[i].color = glm::vec4(0.5f, 0.5f, 0.5f, 1.0f);
            made[i].lifetime = i % 2 == 0 ? 0.001f : 10.0f;
        }
        return made;
    }();
    return puffs;
}

// The steps of CloudLayer::advance for dust, each expired puff erased on its own.
void advanceErasingEachPuff(std::vector<CloudParticle>& puffs, float dt)
{
    std::size_t i = 0;
    while (i < puffs.size())
    {
        CloudParticle& puff = puffs[i];
        puff.position += puff.velocity * dt;
        puff.age += dt;
        puff.size = float(double(puff.size) * 1.01);
        if (puff.age > puff.lifetime)
            puffs.erase(puffs.begin() + std::ptrdiff_t(i));
        else
            ++i;
    }
}

template <typename Advance> void advanceCloudLayer(benchmark::State& state, Advance advance)
{
    std::vector<CloudParticle> puffs;
    for (auto _ : state)
    {
        state.PauseTiming();
        puffs = halfExpiringPuffs();
        state.ResumeTiming();
        advance(puffs);
        benchmark::DoNotOptimize(puffs.data());
        benchmark::ClobberMemory();
    }
    if (puffs.size() != cloudPuffCount / 2)
        state.SkipWithError("the update kept another number of puffs");
    state.SetItemsProcessed(state.iterations() * int64_t(cloudPuffCount));
}

void cloudCompaction(benchmark::State& state)
{
    advanceCloudLayer(state, [](std::vector<CloudParticle>& puffs)
                      { CloudLayer::advance(puffs, cloudTimeStep, CloudKind::Dust); });
}
BENCHMARK(cloudCompaction)->Unit(benchmark::kMicrosecond);

void cloudPerPuffErase(benchmark::State& state)
{
    advanceCloudLayer(state, [](std::vector<CloudParticle>& puffs) { advanceErasingEachPuff(puffs, cloudTimeStep); });
}
BENCHMARK(cloudPerPuffErase)->Unit(benchmark::kMicrosecond);

constexpr int stationCount = 10;
constexpr int stationBlockCount = 5000;
constexpr float stationFrameTime = 1.0f / 60.0f;

// The player of the station frames: a camera at the origin, no craft.
class StationBenchPlayer final : public IClientPlayer
{
public:
    Camera* getCamera() const override { return &camera; }
    Entity* getCraft() const override { return nullptr; }
    int getCraftIndex() const override { return -1; }
    int getStateKind() const override { return flying; }

    mutable Camera camera;
};

// A scene that counts the glows added to it.
class StationBenchScene final : public FakeScene, public IClientScene
{
public:
    void addExplosion(const glm::vec3&, float) override {}
    void addDustCloud(const glm::vec3&, float, const Color&) override {}
    void addGlow(const glm::vec3& position, float, const Color&) override
    {
        ++glows;
        benchmark::DoNotOptimize(position);
    }
    void addSpark(const glm::vec3&, const glm::vec3&, float, float, const Color&) override {}
    void addSparks(const glm::vec3&, const glm::vec3&, float, float, const Color&, float, int) override {}
    void addDust(const glm::vec3&, float, const Color&, float) override {}
    IClientPlayer* getPlayer() override { return &player; }
    Scene& getScene() override { return *this; }
    StructuralIntegrityEffect* getStructuralIntegrityEffect() override { return nullptr; }
    const LightSetup* getLighting() const override { return nullptr; }

    StationBenchPlayer player;
    int64_t glows = 0;
};

BlockPlan stationBenchPlan(Random& random)
{
    BlockPlan plan;
    plan.addBlock(glm::vec3(0.0f), glm::vec3(2.0f), -1, -1, Color(), Material(), Matrix(), 1);
    for (int i = 1; i < stationBlockCount; ++i)
        plan.addBlock(random.getVector(-200.0f, 200.0f), random.getVector(1.0f, 4.0f), 0, -1, Color(), Material(),
                      Matrix(), 1);
    return plan;
}

// Ten stations along x, 100 units apart, each with two docks.
void fillStationBenchScene(StationBenchScene& scene)
{
    Random random(Seed(20240613));
    for (int index = 1; index <= stationCount; ++index)
    {
        EntityDescriptor descriptor;
        descriptor.index = index;
        descriptor.addComponent(cp::EntityType(3, nullptr));
        static_cast<cp::Position&>(*descriptor.addComponent(cp::Position()))
            .jumpTo(glm::vec3(100.0f * float(index), 0.0f, 0.0f));
        static_cast<cp::Plan&>(*descriptor.addComponent(cp::Plan())).setPlan(stationBenchPlan(random));
        descriptor.addComponent(cp::BoundingSphere());
        descriptor.addComponent(cp::DockingPositions());
        Entity* station = scene.createEntity(descriptor);
        DataStream docks;
        docks << uint32_t(2);
        cp::DockingPositions::Dock(glm::vec3(0, 0, 210), glm::vec3(0, 0, 1)).serialize(docks);
        cp::DockingPositions::Dock(glm::vec3(0, 0, -210), glm::vec3(0, 0, -1)).serialize(docks);
        station->get<cp::DockingPositions>().deserialize(docks);
    }
}

template <typename BeforeUpdate> void stationLightFrames(benchmark::State& state, BeforeUpdate beforeUpdate)
{
    StationBenchScene scene;
    fillStationBenchScene(scene);
    StationLightsEffect effect(&scene);
    effect.update(stationFrameTime);
    for (auto _ : state)
    {
        beforeUpdate(scene, effect);
        effect.update(stationFrameTime);
    }
    if (effect.stations.size() != std::size_t(stationCount) || scene.glows == 0)
        state.SkipWithError("the stations were not all lit");
    state.SetItemsProcessed(state.iterations() * stationCount);
}

void stationLightsCached(benchmark::State& state)
{
    stationLightFrames(state, [](StationBenchScene&, StationLightsEffect&) {});
}
BENCHMARK(stationLightsCached)->Unit(benchmark::kMicrosecond);

void stationLightsRecomputed(benchmark::State& state)
{
    stationLightFrames(state,
                       [](StationBenchScene& scene, StationLightsEffect& effect)
                       {
                           for (auto& [index, lights] : effect.stations)
                               lights.markerPoints = StationLightsEffect::computeMarkerPoints(
                                   scene.getEntity(index)->get<cp::Plan>().getItems());
                       });
}
BENCHMARK(stationLightsRecomputed)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter;
    reporter.compare("gameVertexData", "naiveMesher", RatioReporter::Per::Item);
    reporter.compare("computeOcclusion/threads:1/real_time", "bruteForceRays", RatioReporter::Per::Item);
    reporter.compare("computeOcclusion/threads:1/real_time", "treeRays", RatioReporter::Per::Item);
    reporter.compare("bruteForceRays", "treeRays", RatioReporter::Per::Item);
    reporter.compare("computeOcclusion/threads:4/real_time", "computeOcclusion/threads:1/real_time");
    reporter.compare("tesselatedWithoutTree", "tesselatedWithTree");
    reporter.compare("cloudPerPuffErase", "cloudCompaction");
    reporter.compare("weaponMeshGeometry", "weaponBlocksPlain");
    reporter.compare("stationLightsRecomputed", "stationLightsCached");
    reporter.compare("planMeshRecolour/kept:1", "planMeshRegroup/kept:1");
    reporter.compare("planMeshRecolour/kept:0", "planMeshRegroup/kept:0");
    reporter.compare("thrusterUpdateUncached", "thrusterUpdateCached");
    reporter.compare("spaceFogUpdate", "spaceFogPlainBillboards");
    reporter.compare("planRendererEntities", "planRendererByHand");
    return runWithRatios(argc, argv, reporter);
}
