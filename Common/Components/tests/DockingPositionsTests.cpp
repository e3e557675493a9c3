/*
 * Checks how a station gets its docks from the dock blocks of its plan, how those docks are stored
 * and replicated, which crafts count as docked, and where a random spot beside the station is
 * found. Most tests turn a list of placed blocks into a plan, let makeStation create the entity in
 * a scene and then read the component back. Two tests use a bare entity outside any scene instead,
 * to see which error a missing component or scene gives.
 */
#include "Components/DockingPositions.h"
#include "GeometryTesting.h"
#include "VolumeTesting.h"

#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

namespace
{

// The block type that yields docks. The tests use type 1 for plain hull, which yields none.
constexpr int dockType = 11;

// One block for stationPlan. The order in a list matters: the first block becomes the root, and
// docks are given out by ascending block index.
struct Placed
{
    glm::vec3 position;
    int type;
};

BlockPlan stationPlan(const std::vector<Placed>& blocks)
{
    // The first block finds the plan empty and gets -1 as its parent. The later ones hang on the
    // root, however far away they lie.
    BlockPlan plan;
    for (const Placed& block : blocks)
        addBlockAt(plan, block.position, plan.getItems().empty() ? -1 : plan.getRoot()->index, glm::vec3(1.0f),
                   block.type);
    return plan;
}

// With a bounding sphere, so that the scene's sphere query finds the station.
Entity* makeStation(Scene& scene, const std::vector<Placed>& blocks, const Matrix& placement = Matrix())
{
    EntityDescriptor descriptor;
    // The transform and the plan are set before the entity is created, so the docks are already
    // there when createEntity returns.
    static_cast<cp::Position&>(*descriptor.addComponent(cp::Position())).setTransform(placement);
    static_cast<cp::Plan&>(*descriptor.addComponent(cp::Plan())).setPlan(stationPlan(blocks));
    descriptor.addComponent(cp::BspTree());
    descriptor.addComponent(cp::BoundingSphere());
    descriptor.addComponent(cp::DockingPositions());
    return scene.createEntity(descriptor);
}

// Hull cubes from x = 0 to 20, all children of the first: only the root
// gives candidates, at 3 + size beyond its faces, and the station's sphere
// reaches those at +x, +z and -z, not the one at -x.
std::vector<Placed> longHull()
{
    // The unit cubes span x = -0.5 to 20.5, with the middle at x = 10. For size 2 the candidates
    // lie 0.5 + 3 + 2 = 5.5 from the root's centre. The one at x = -5.5 is 15.5 from the middle,
    // still 13.5 after taking off the size, so it is out of reach. Those at z = 5.5 and -5.5 are
    // about 11.4 away, 9.4 after taking off the size.
    std::vector<Placed> hull;
    for (int x = 0; x <= 20; ++x)
        hull.push_back({glm::vec3(float(x), 0.0f, 0.0f), 1});
    return hull;
}

} // namespace

TEST(DockingPositions, DockBoxesLieInFrontOfTheDock)
{
    const cp::DockingPositions::Dock dock(glm::vec3(1.0f, 2.0f, 3.0f), glm::vec3(0.0f, 0.0f, -1.0f));
    const Box docking = dock.getDockingBox();
    // The centre lies 11 along the direction: 3 - 11 = -8. With an edge of 20 the box covers z = 2
    // to -18, so it begins 1 in front of the dock.
    EXPECT_EQ(docking.position, glm::vec3(1.0f, 2.0f, -8.0f));
    EXPECT_EQ(docking.size, glm::vec3(20.0f));
    const Box approach = dock.getApproachBox();
    // The centre lies 81 ahead, 3 - 81 = -78, and the box covers z = 2 to -158. It begins where
    // the docking box does but is three times as wide.
    EXPECT_EQ(approach.position, glm::vec3(1.0f, 2.0f, -78.0f));
    EXPECT_EQ(approach.size, glm::vec3(60.0f, 60.0f, 160.0f));
}

TEST(DockingPositions, DocksFollowTheDockBlocks)
{
    struct Case
    {
        const char* name;
        std::vector<Placed> blocks;
        // In the order getDocks must give them, as the lists are compared index by index.
        std::vector<cp::DockingPositions::Dock> docks;
    };
    // The side that wins when both are free. The back is taken when something stands in front.
    const glm::vec3 front(0.0f, 0.0f, 1.0f);
    // In the third case the hull at z = 10 stands in the front approach box, z = 2 to 162. In the
    // last case the third block's front box covers x = -10 to 50 and z = -68 to 92, which meets
    // the first dock's box. Its back box, z = -72 to -232, meets the second dock's box, z = -298
    // to -138, so that block gets no dock.
    const Case cases[] = {
        {"no dock blocks", {{glm::vec3(0.0f), 1}}, {}},
        {"six far apart, four lowest indices",
         {{glm::vec3(0.0f), dockType},
          {glm::vec3(1000.0f, 0.0f, 0.0f), dockType},
          {glm::vec3(2000.0f, 0.0f, 0.0f), dockType},
          {glm::vec3(3000.0f, 0.0f, 0.0f), dockType},
          {glm::vec3(4000.0f, 0.0f, 0.0f), dockType},
          {glm::vec3(5000.0f, 0.0f, 0.0f), dockType}},
         {{glm::vec3(0.0f, 0.0f, 1.0f), front},
          {glm::vec3(1000.0f, 0.0f, 1.0f), front},
          {glm::vec3(2000.0f, 0.0f, 1.0f), front},
          {glm::vec3(3000.0f, 0.0f, 1.0f), front}}},
        {"hull in front docks on the back",
         {{glm::vec3(0.0f), dockType}, {glm::vec3(0.0f, 0.0f, 10.0f), 1}},
         {{glm::vec3(0.0f, 0.0f, -1.0f), -front}}},
        {"both sides overlap accepted approach boxes",
         {{glm::vec3(0.0f), dockType},
          {glm::vec3(0.0f, 0.0f, -300.0f), dockType},
          {glm::vec3(20.0f, 0.0f, -70.0f), dockType}},
         {{glm::vec3(0.0f, 0.0f, 1.0f), front}, {glm::vec3(0.0f, 0.0f, -299.0f), front}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestScene scene;
        const Entity* station = makeStation(scene, c.blocks);
        const auto& docks = station->get<cp::DockingPositions>().getDocks();
        // A wrong count has to end the test here, since the loop uses one index for both lists.
        ASSERT_EQ(docks.size(), c.docks.size());
        for (size_t i = 0; i < docks.size(); ++i)
        {
            EXPECT_TRUE(nearlyEqual(docks[i].position, c.docks[i].position, 1e-4f));
            EXPECT_TRUE(nearlyEqual(docks[i].direction, c.docks[i].direction, 1e-4f));
        }
    }
}

namespace
{

// Remembers whether each update asked for was important.
class ImportanceLog final : public cp::ReplicationObserver
{
public:
    // Registered by address for as long as the object lives. The destructor clears the observer,
    // so that no later update reaches a dead object.
    ImportanceLog() { cp::observeReplication(this); }
    ~ImportanceLog() { cp::observeReplication(nullptr); }
    // A copy would clear the observer in its own destructor while the registered object was still
    // in use.
    ImportanceLog(const ImportanceLog&) = delete;
    ImportanceLog& operator=(const ImportanceLog&) = delete;

    void onComponentUpdate(cp::BaseComponent*, bool important) override { updates.push_back(important); }
    void onComponentMessage(cp::BaseComponent*, const DataStream&, bool) override {}

    std::vector<bool> updates;
};

} // namespace

TEST(DockingPositions, RebuildingSendsOneImportantUpdateAndReadingNone)
{
    TestScene scene;
    Entity* station = makeStation(scene, {{glm::vec3(0.0f), dockType}});
    auto& docks = station->get<cp::DockingPositions>();
    // Made after the station, so that nothing sent while creating it can count.
    ImportanceLog log;
    docks.rebuildDocks(station->get<cp::Plan>());
    EXPECT_EQ(log.updates, std::vector<bool>{true});

    DataStream full = streamOf(fullFormOf(docks));
    // Both reads get the docks' own present form, so the docks stay the same and the log keeps its
    // single entry: what was read in is not sent out again.
    docks.deserialize(full);
    DataStream update = streamOf(fullFormOf(docks));
    docks.deserializeUpdate(update);
    EXPECT_EQ(log.updates.size(), 1u);
    EXPECT_EQ(docks.getDocks().size(), 1u);
}

TEST(DockingPositions, FullFormRoundTripsAndShortStreamsFail)
{
    TestScene scene;
    const Entity* station = makeStation(scene, {{glm::vec3(0.0f), dockType}});
    const auto& docks = station->get<cp::DockingPositions>();
    const std::vector<uint8_t> bytes = fullFormOf(docks);
    // One dock takes 24 bytes, two vectors of three floats, after the 4 bytes in front.
    ASSERT_EQ(bytes.size(), 4u + 24u);
    cp::DockingPositions read;
    DataStream stream = streamOf(bytes);
    read.deserialize(stream);
    EXPECT_EQ(fullFormOf(read), bytes);
    DataStream shortened = streamOf(std::vector<uint8_t>(bytes.begin(), bytes.end() - 1));
    EXPECT_THROW(read.deserialize(shortened), std::out_of_range);
}

TEST(DockingPositions, MissingComponentsFailWithTheLookupError)
{
    struct Case
    {
        const char* message;
        bool withPlan;
        bool withPosition;
        std::function<void(Entity&)> call;
    };
    // The third case lacks both Plan and Position and reports Plan, so that one is looked up
    // first. In the second the plan is handed in, but the tree still has to come from the entity.
    // The last passes the station itself as the craft, which has no bounding box.
    const Case cases[] = {
        {"Component Plan not found", false, true, [](Entity& e) { e.get<cp::DockingPositions>().initialize(); }},
        {"Component BspTree not found", true, true,
         [](Entity& e) { e.get<cp::DockingPositions>().rebuildDocks(e.get<cp::Plan>()); }},
        {"Component Plan not found", false, false,
         [](Entity& e) { e.get<cp::DockingPositions>().getRandomDockingPosition(1.0f); }},
        {"Component Position not found", true, false,
         [](Entity& e) { e.get<cp::DockingPositions>().getRandomDockingPosition(1.0f); }},
        {"Component BoundingBox not found", true, true,
         [](Entity& e)
         {
             const cp::DockingPositions::Dock dock(glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 1.0f));
             e.get<cp::DockingPositions>().isInDock(&e, dock);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message);
        // Adding DockingPositions without a plan must not throw, as it happens outside the try
        // block. The error has to come from the call.
        Entity station(nullptr);
        if (c.withPosition)
            station.addComponent(cp::Position());
        if (c.withPlan)
            static_cast<cp::Plan&>(*station.addComponent(cp::Plan()))
                .setPlan(stationPlan({{glm::vec3(0.0f), 1}, {glm::vec3(1.0f, 0.0f, 0.0f), dockType}}));
        station.addComponent(cp::DockingPositions());
        try
        {
            c.call(station);
            // Does not end the test, so the remaining cases still run.
            ADD_FAILURE() << "the call went through";
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

TEST(DockingPositions, OutsideASceneNoSpotIsFree)
{
    Entity station(nullptr);
    station.addComponent(cp::Position());
    // With Plan and Position present the lookups succeed, so the error below comes from the search
    // for a spot.
    static_cast<cp::Plan&>(*station.addComponent(cp::Plan()))
        .setPlan(stationPlan({{glm::vec3(0.0f), 1}, {glm::vec3(1.0f, 0.0f, 0.0f), 1}}));
    station.addComponent(cp::DockingPositions());
    try
    {
        station.get<cp::DockingPositions>().getRandomDockingPosition(5.0f);
        FAIL() << "a spot was found without a scene";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "No free docking positions found for station");
    }
}

TEST(DockingPositions, OnlyACraftTouchingADockingBoxIsDocked)
{
    TestScene scene;
    const Entity* station = makeStation(scene, {{glm::vec3(0.0f), dockType}});
    const auto& docks = station->get<cp::DockingPositions>();
    // Stands at the same place but has no dock block, so even a craft inside the other station's
    // docking box is not docked here.
    const Entity* hullOnly = makeStation(scene, {{glm::vec3(0.0f), 1}});
    struct Case
    {
        glm::vec3 at;
        bool docked;
    };
    // The dock at z = 1 has its docking box centred at z = 12, covering 2 to 22. At 22.4 the
    // craft's centre is 0.4 past the far face but its box still reaches in. The craft at 80 is
    // inside the approach box, which does not count, and the one at -30 is behind the dock.
    for (const Case& c : {Case{{0.0f, 0.0f, 12.0f}, true}, Case{{0.0f, 0.0f, 22.4f}, true},
                          Case{{0.0f, 0.0f, 80.0f}, false}, Case{{0.0f, 0.0f, -30.0f}, false}})
    {
        SCOPED_TRACE(c.at.z);
        Entity* craft = makeBody(scene, planOf({{0.0f, 0.0f, 0.0f}}), WithBox, placedAt(c.at));
        EXPECT_EQ(docks.isDocked(craft), c.docked);
        EXPECT_FALSE(hullOnly->get<cp::DockingPositions>().isDocked(craft));
    }
}

TEST(DockingPositions, DockingBoxesFollowTheStationIntoTheWorld)
{
    TestScene scene;
    const Entity* station = makeStation(scene, {{glm::vec3(0.0f), dockType}}, placedAt({500.0f, 0.0f, 0.0f}));
    const auto& docks = station->get<cp::DockingPositions>();

    // In the docking box as it would lie without the station's transform. The other craft is at
    // the same point moved by 500 in x.
    Entity* atPlanPoint = makeBody(scene, planOf({{0.0f, 0.0f, 0.0f}}), WithBox, placedAt({0.0f, 0.0f, 12.0f}));
    Entity* atWorldPoint = makeBody(scene, planOf({{0.0f, 0.0f, 0.0f}}), WithBox, placedAt({500.0f, 0.0f, 12.0f}));
    EXPECT_FALSE(docks.isDocked(atPlanPoint));
    EXPECT_TRUE(docks.isDocked(atWorldPoint));
}

TEST(DockingPositions, RandomSpotsAreBesideTheStationAndClearOfOthers)
{
    TestScene scene;
    const Entity* station = makeStation(scene, longHull());
    const auto& docks = station->get<cp::DockingPositions>();

    // The pick is random, so the spot is compared with each candidate, including the one at x =
    // -5.5 that the station's sphere does not reach.
    const std::vector<glm::vec3> candidates = {
        {5.5f, 0.0f, 0.0f}, {-5.5f, 0.0f, 0.0f}, {0.0f, 0.0f, 5.5f}, {0.0f, 0.0f, -5.5f}};
    const glm::vec3 spot = docks.getRandomDockingPosition(2.0f);
    bool known = false;
    for (const glm::vec3& candidate : candidates)
        known = known || glm::all(glm::lessThan(glm::abs(spot - candidate), glm::vec3(1e-4f)));
    EXPECT_TRUE(known);

    for (const glm::vec3& candidate : candidates)
        makeBody(scene, planOf({{0.0f, 0.0f, 0.0f}}), WithSphere, placedAt(candidate));
    // With a craft on each candidate the search gives up with an error instead of returning an
    // occupied spot.
    EXPECT_THROW(docks.getRandomDockingPosition(2.0f), std::runtime_error);
}

TEST(DockingPositions, SpotsNearOtherCraftsOrInEmptySpaceAreSkipped)
{
    TestScene scene;
    const Entity* station = makeStation(scene, longHull(), placedAt({100.0f, 0.0f, 0.0f}));
    const auto& docks = station->get<cp::DockingPositions>();

    std::set<std::pair<float, float>> seen;
    // If the three spots came up equally often, 40 calls would miss one of them in about three of
    // ten million runs.
    for (int call = 0; call < 40; ++call)
    {
        const glm::vec3 spot = docks.getRandomDockingPosition(2.0f);
        EXPECT_EQ(spot.y, 0.0f);
        seen.insert({spot.x, spot.z});
    }
    // World coordinates: the candidates moved by 100 in x, without the unreachable one at 94.5.
    // These values are exact in float, so the sets can be compared without a tolerance.
    const std::set<std::pair<float, float>> free = {{105.5f, 0.0f}, {100.0f, 5.5f}, {100.0f, -5.5f}};
    EXPECT_EQ(seen, free) << "the free spots differ from call to call";

    makeBody(scene, planOf({{0.0f, 0.0f, 0.0f}}), WithSphere, placedAt({100.0f, 0.0f, 5.5f}));
    makeBody(scene, planOf({{0.0f, 0.0f, 0.0f}}), WithSphere, placedAt({100.0f, 0.0f, -5.5f}));
    // One spot is left, and each call has to find it: an occupied candidate leads on to another
    // one, not to an error.
    for (int call = 0; call < 10; ++call)
        EXPECT_TRUE(nearlyEqual(docks.getRandomDockingPosition(2.0f), glm::vec3(105.5f, 0.0f, 0.0f), 1e-4f));
}
