// Cost of the scene's spatial index: 10,000 spheres of radius 1 to 20 with
// centres within +-4000 (the populated part of a sector), filed in the
// scene's octree (the cube from -5000 to 5000, nine levels deep).
//
// Queries: 1024 fixed random probes in the same region, a sphere of radius 50
// or a box of edge 100 around each; one item per query. Baselines: the same
// answers by a loop over all spheres. Before timing, each run checks that the
// tree and the loop find the same set for every probe.
//
// Maintenance, per item: filing all spheres in an empty tree (making and
// freeing the tree included), re-filing each at a moved place, and taking
// each out of a full tree again.
//
// The program prints each tree query's time as a multiple of its loop's.
// Measure in a Release build:
//
//     build/release/bench/SceneBench --benchmark_repetitions=5
//         --benchmark_enable_random_interleaving=true
//
// (one command line)
//
// Frame passes of a scene of 500 entities (one-block plans of sphere radius
// 5 to 50 within +-4000): the shot pass with 2,000 projectiles, each put back
// at its start before the pass, against a loop that tests every shot's sphere
// against every entity's; the collision pass over 1,000 such awake entities
// against an all-pairs sphere loop.
//
// The frame: Scene::update of 10,000 entities at dt 0.12 (three sub-steps),
// each entity with one every-step component whose update does a fixed job of
// about 50 ns (a chain of dependent shifts and multiplies), so 30,000 updates per
// frame; no bounding spheres, shots or scripts, so the other passes only walk
// the awake entities. Baseline: a plain loop making the same 30,000 update
// calls on the same components.
//
// Known sectors: a player's 10,000 sector views, each with two station titles
// and one wormhole, saved into the three tables of a new database
// (saveSectorViewTables, the baseline) and loaded back from such a database
// (loadSectorViewTables), which finds the view of each title and wormhole row
// by its coordinates. One item per view. Before timing, the load checks that
// it gives back the views it was given.

#include "RatioReporter.h"

#include "Components/BaseComponent.h"
#include "Components/BoundingSphere.h"
#include "Components/BspTree.h"
#include "Components/EntityDescriptor.h"
#include "Components/Intersection.h"
#include "Components/Plan.h"
#include "Components/Position.h"
#include "Persistence/DataBase.h"
#include "Plans/BlockPlan.h"
#include "Plans/IntersectionTests.h"
#include "Plans/Material.h"
#include "Plans/Sphere.h"
#include "Scene/Octree.h"
#include "Scene/Projectile.h"
#include "Scene/SectorView.h"
#include "Scene/tests/TestScene.h"
#include "Utilities/Color.h"
#include "Utilities/Matrix.h"
#include "Utilities/Random.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace
{

using SphereTree = Octree<int>;

constexpr int sphereCount = 10000;
constexpr float populatedHalfSize = 4000.0f;
constexpr float probeRadius = 50.0f;
constexpr float probeBoxEdge = 100.0f;

SphereTree emptySceneTree()
{
    return SphereTree(glm::vec3(0.0f), glm::vec3(10000.0f), 9);
}

std::vector<Sphere> randomSpheres(uint64_t seed)
{
    Random random{Seed(seed)};
    std::vector<Sphere> spheres;
    spheres.reserve(sphereCount);
    for (int i = 0; i < sphereCount; ++i)
    {
        const glm::vec3 center = random.getVector(-populatedHalfSize, populatedHalfSize);
        spheres.emplace_back(center, random.getFloat(1.0f, 20.0f));
    }
    return spheres;
}

const std::vector<Sphere>& filedSpheres()
{
    static const std::vector<Sphere> spheres = randomSpheres(31);
    return spheres;
}

const std::vector<glm::vec3>& probeCenters()
{
    static const std::vector<glm::vec3> centers = []
    {
        Random random{Seed(uint64_t(37))};
        std::vector<glm::vec3> made(1024);
        for (glm::vec3& center : made)
            center = random.getVector(-populatedHalfSize, populatedHalfSize);
        return made;
    }();
    return centers;
}

void fileAll(SphereTree& tree, const std::vector<Sphere>& spheres)
{
    for (int i = 0; i < int(spheres.size()); ++i)
        tree.insert(i, spheres[i]);
}

// Built in place: a root moved after it grew children would leave their
// parent pointers behind.
const SphereTree& filledTree()
{
    static SphereTree tree = emptySceneTree();
    static const bool filled = (fileAll(tree, filedSpheres()), true);
    benchmark::DoNotOptimize(filled);
    return tree;
}

Sphere probeSphere(const glm::vec3& center)
{
    return Sphere(center, probeRadius);
}

Box probeBox(const glm::vec3& center)
{
    Box box;
    box.position = center;
    box.size = glm::vec3(probeBoxEdge);
    return box;
}

std::vector<int> spheresMeetingSphere(const glm::vec3& center)
{
    const Sphere probe = probeSphere(center);
    const std::vector<Sphere>& spheres = filedSpheres();
    std::vector<int> found;
    for (int i = 0; i < int(spheres.size()); ++i)
        if (spheres[i].intersects(probe))
            found.push_back(i);
    return found;
}

std::vector<int> spheresMeetingBox(const glm::vec3& center)
{
    const Box probe = probeBox(center);
    const std::vector<Sphere>& spheres = filedSpheres();
    std::vector<int> found;
    for (int i = 0; i < int(spheres.size()); ++i)
        if (sphereIntersectsBox(probe, spheres[i]))
            found.push_back(i);
    return found;
}

std::vector<int> sorted(std::vector<int> items)
{
    std::sort(items.begin(), items.end());
    return items;
}

// True when the tree and the loop agree on every probe.
template <typename TreeQuery, typename LoopQuery> bool answersAgree(const TreeQuery& byTree, const LoopQuery& byLoop)
{
    for (const glm::vec3& center : probeCenters())
        if (sorted(byTree(center)) != byLoop(center))
            return false;
    return true;
}

std::vector<int> treeSphereQuery(const glm::vec3& center)
{
    return filledTree().query(probeSphere(center));
}

std::vector<int> treeBoxQuery(const glm::vec3& center)
{
    return filledTree().query(probeBox(center));
}

// Runs the query for each probe in turn, one item per query, after checking
// that the tree's answers equal the loop's.
template <typename Query> void runProbes(benchmark::State& state, const Query& query)
{
    if (!answersAgree(treeSphereQuery, spheresMeetingSphere) || !answersAgree(treeBoxQuery, spheresMeetingBox))
    {
        state.SkipWithError("the octree and the loop disagree");
        return;
    }
    const std::vector<glm::vec3>& centers = probeCenters();
    std::size_t next = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(query(centers[next]));
        next = (next + 1) % centers.size();
    }
    state.SetItemsProcessed(state.iterations());
}

void sphereQuery(benchmark::State& state)
{
    runProbes(state, treeSphereQuery);
}

void sphereQueryByLoop(benchmark::State& state)
{
    runProbes(state, spheresMeetingSphere);
}

void boxQuery(benchmark::State& state)
{
    runProbes(state, treeBoxQuery);
}

void boxQueryByLoop(benchmark::State& state)
{
    runProbes(state, spheresMeetingBox);
}

void countSpheres(benchmark::State& state)
{
    state.SetItemsProcessed(state.iterations() * sphereCount);
    countItems(state, int64_t(state.iterations()) * sphereCount);
}

void insertEach(benchmark::State& state)
{
    for (auto _ : state)
    {
        SphereTree tree = emptySceneTree();
        fileAll(tree, filedSpheres());
        benchmark::DoNotOptimize(tree);
    }
    countSpheres(state);
}

// Each pass moves every sphere to its place of the other set.
void updateEach(benchmark::State& state)
{
    const std::vector<Sphere> moved = randomSpheres(41);
    SphereTree tree = emptySceneTree();
    fileAll(tree, filedSpheres());
    bool toMoved = true;
    for (auto _ : state)
    {
        const std::vector<Sphere>& target = toMoved ? moved : filedSpheres();
        for (int i = 0; i < sphereCount; ++i)
            tree.update(i, target[i]);
        toMoved = !toMoved;
    }
    countSpheres(state);
}

void removeEach(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        SphereTree tree = emptySceneTree();
        fileAll(tree, filedSpheres());
        state.ResumeTiming();
        int removed = 0;
        for (int i = 0; i < sphereCount; ++i)
            removed += tree.remove(i);
        benchmark::DoNotOptimize(removed);
    }
    countSpheres(state);
}

// A scene of entities spread like a populated sector; the scene owns them.
struct PopulatedScene
{
    explicit PopulatedScene(int entityCount)
    {
        Random random{Seed(uint64_t(41))};
        for (int i = 0; i < entityCount; ++i)
        {
            // A cube of edge e has the sphere radius e * sqrt(3) / 2.
            const float edge = random.getFloat(5.0f, 50.0f) * 2.0f / 1.7320508f;
            BlockPlan plan;
            plan.addBlock(glm::vec3(0.0f), glm::vec3(edge), -1, -1, Color(0xFF808080u), Material(0), Matrix(), 1);
            EntityDescriptor descriptor;
            static_cast<cp::Position&>(*descriptor.addComponent(cp::Position()))
                .setTranslation(random.getVector(-populatedHalfSize, populatedHalfSize));
            static_cast<cp::Plan&>(*descriptor.addComponent(cp::Plan())).setPlan(plan);
            descriptor.addComponent(cp::BspTree());
            descriptor.addComponent(cp::BoundingSphere());
            descriptor.addComponent(cp::Intersection());
            spheres.push_back(scene.createEntity(descriptor)->get<cp::BoundingSphere>().getSphere());
        }
    }

    TestScene scene;
    std::vector<Sphere> spheres;
};

constexpr int shotEntityCount = 500;
constexpr int projectileCount = 2000;
constexpr float shotTimeStep = 0.01f;

struct ShotStart
{
    glm::vec3 position;
    glm::vec3 direction;
};

std::vector<ShotStart> shotStarts()
{
    Random random{Seed(uint64_t(43))};
    std::vector<ShotStart> starts(projectileCount);
    for (ShotStart& start : starts)
    {
        start.position = random.getVector(-populatedHalfSize, populatedHalfSize);
        start.direction = glm::normalize(random.getVector(-1.0f, 1.0f) + glm::vec3(0.001f));
    }
    return starts;
}

void shotPass(benchmark::State& state)
{
    PopulatedScene populated(shotEntityCount);
    const std::vector<ShotStart> starts = shotStarts();
    std::vector<Projectile*> shots;
    for (std::size_t i = 0; i < starts.size(); ++i)
    {
        Projectile* shot = populated.scene.createProjectile();
        shot->velocity = 500.0f;
        shot->maxTime = 1e30f;
        shots.push_back(shot);
    }
    for (auto _ : state)
    {
        for (std::size_t i = 0; i < shots.size(); ++i)
        {
            shots[i]->position = starts[i].position;
            shots[i]->direction = starts[i].direction;
            shots[i]->spent = false;
        }
        populated.scene.updateShots(shotTimeStep);
    }
    state.SetItemsProcessed(state.iterations() * projectileCount);
}

void shotPassByLoop(benchmark::State& state)
{
    PopulatedScene populated(shotEntityCount);
    const std::vector<ShotStart> starts = shotStarts();
    const float step = 500.0f * shotTimeStep;
    for (auto _ : state)
    {
        int touching = 0;
        for (const ShotStart& start : starts)
        {
            const Sphere shot(start.position + start.direction * step, step + 5.0f);
            for (const Sphere& entity : populated.spheres)
                touching += shot.intersects(entity) ? 1 : 0;
        }
        benchmark::DoNotOptimize(touching);
    }
    state.SetItemsProcessed(state.iterations() * projectileCount);
}

constexpr int collisionEntityCount = 1000;

void collisionPass(benchmark::State& state)
{
    PopulatedScene populated(collisionEntityCount);
    for (auto _ : state)
        populated.scene.updateCollision(shotTimeStep);
    state.SetItemsProcessed(state.iterations() * collisionEntityCount);
}

void collisionPassByLoop(benchmark::State& state)
{
    PopulatedScene populated(collisionEntityCount);
    const std::vector<Sphere>& spheres = populated.spheres;
    for (auto _ : state)
    {
        int touching = 0;
        for (std::size_t i = 0; i < spheres.size(); ++i)
            for (std::size_t j = i + 1; j < spheres.size(); ++j)
                touching += spheres[i].intersects(spheres[j]) ? 1 : 0;
        benchmark::DoNotOptimize(touching);
    }
    state.SetItemsProcessed(state.iterations() * collisionEntityCount);
}

constexpr int frameEntityCount = 10000;
constexpr float frameTimeStep = 0.12f;
constexpr int frameSubSteps = 3;

// Updated every step with a job of fixed length whose result it keeps.
class FixedJobComponent final : public cp::BaseComponent
{
public:
    static constexpr cp::ComponentType componentType = cp::ComponentType::Velocity;

    FixedJobComponent() : BaseComponent(nullptr, componentType) {}

    void onSceneChanged(Scene*, Scene* current) override
    {
        if (current != nullptr)
            registerForUpdate();
    }
    void update(float timeStep) override
    {
        uint64_t x = state + uint64_t(timeStep * 1000.0f);
        // A dependent chain of shifts and multiplies that no compiler folds.
        for (int i = 0; i < 31; ++i)
            x = (x ^ (x >> 29)) * 0xbf58476d1ce4e5b9ull;
        state = x;
    }
    cp::BaseComponent* clone() const override { return new FixedJobComponent(*this); }

    uint64_t state = 0;
};

struct BusyScene
{
    BusyScene()
    {
        EntityDescriptor descriptor;
        descriptor.addComponent(FixedJobComponent());
        for (int i = 0; i < frameEntityCount; ++i)
            jobs.push_back(&scene.createEntity(descriptor)->get<FixedJobComponent>());
    }

    TestScene scene;
    std::vector<FixedJobComponent*> jobs;
};

void sceneFrame(benchmark::State& state)
{
    BusyScene busy;
    for (auto _ : state)
        busy.scene.update(frameTimeStep);
    state.SetItemsProcessed(state.iterations() * frameEntityCount * frameSubSteps);
}

void sceneFrameByLoop(benchmark::State& state)
{
    BusyScene busy;
    for (auto _ : state)
        for (int step = 0; step < frameSubSteps; ++step)
            for (cp::BaseComponent* job : busy.jobs)
                job->update(0.04f);
    state.SetItemsProcessed(state.iterations() * frameEntityCount * frameSubSteps);
}

constexpr int knownSectorCount = 10000;

std::vector<SectorView> knownSectorViews()
{
    std::vector<SectorView> views;
    views.reserve(knownSectorCount);
    for (int i = 0; i < knownSectorCount; ++i)
    {
        SectorView view(Coordinates(i % 1000 - 499, i / 1000), 3, 1, 20, 2, i % 7);
        view.influence = 19.034f;
        view.titles = {"Shipyard " + std::to_string(i), "Trading Post"};
        view.wormholeDestinations = {Coordinates(i % 1000 - 499, i / 1000 + 1)};
        view.note = "seen";
        views.push_back(std::move(view));
    }
    return views;
}

void saveSectorViewTables(benchmark::State& state)
{
    const std::vector<SectorView> views = knownSectorViews();
    for (auto _ : state)
    {
        DataBase database;
        saveSectorViews(views, database, "known_sectors");
        benchmark::DoNotOptimize(database.findTable("known_sectors"));
    }
    state.SetItemsProcessed(state.iterations() * knownSectorCount);
}

void loadSectorViewTables(benchmark::State& state)
{
    const std::vector<SectorView> views = knownSectorViews();
    DataBase database;
    saveSectorViews(views, database, "known_sectors");
    std::vector<SectorView> loaded;
    loadSectorViews(loaded, database, "known_sectors");
    if (loaded != views)
        state.SkipWithError("the loaded views differ from the saved ones");
    for (auto _ : state)
    {
        loadSectorViews(loaded, database, "known_sectors");
        benchmark::DoNotOptimize(loaded.data());
    }
    state.SetItemsProcessed(state.iterations() * knownSectorCount);
}

} // namespace

BENCHMARK(sphereQuery);
BENCHMARK(sphereQueryByLoop)->Unit(benchmark::kMicrosecond);
BENCHMARK(boxQuery);
BENCHMARK(boxQueryByLoop)->Unit(benchmark::kMicrosecond);
BENCHMARK(insertEach)->Unit(benchmark::kMillisecond);
BENCHMARK(updateEach)->Unit(benchmark::kMillisecond);
BENCHMARK(removeEach)->Unit(benchmark::kMillisecond);
BENCHMARK(shotPass)->Unit(benchmark::kMillisecond);
BENCHMARK(shotPassByLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(collisionPass)->Unit(benchmark::kMillisecond);
BENCHMARK(collisionPassByLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(sceneFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(sceneFrameByLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(saveSectorViewTables)->Unit(benchmark::kMillisecond);
BENCHMARK(loadSectorViewTables)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    RatioReporter reporter;
    reporter.compare("sphereQuery", "sphereQueryByLoop");
    reporter.compare("boxQuery", "boxQueryByLoop");
    reporter.compare("shotPass", "shotPassByLoop");
    reporter.compare("collisionPass", "collisionPassByLoop");
    reporter.compare("sceneFrame", "sceneFrameByLoop");
    reporter.compare("loadSectorViewTables", "saveSectorViewTables");
    return runWithRatios(argc, argv, reporter);
}
