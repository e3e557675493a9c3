#include "Components/DockingPositions.h"
#include "VolumeTesting.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace
{

constexpr int dockType = 11;

void expectVectorNear(const glm::vec3& actual, const glm::vec3& expected)
{
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-4f) << "axis " << i;
}

struct Placed
{
    glm::vec3 position;
    int type;
};

BlockPlan stationPlan(const std::vector<Placed>& blocks)
{
    BlockPlan plan;
    for (const Placed& block : blocks)
        addBlockAt(plan, block.position, plan.getItems().empty() ? -1 : plan.getRoot()->index, glm::vec3(1.0f),
                   block.type);
    return plan;
}

Entity* makeStation(Scene& scene, const std::vector<Placed>& blocks)
{
    EntityDescriptor descriptor;
    descriptor.addComponent(cp::Position());
    static_cast<cp::Plan&>(*descriptor.addComponent(cp::Plan())).setPlan(stationPlan(blocks));
    descriptor.addComponent(cp::BspTree());
    descriptor.addComponent(cp::DockingPositions());
    return scene.createEntity(descriptor);
}

} // namespace

TEST(DockingPositions, DockBoxesLieInFrontOfTheDock)
{
    const cp::DockingPositions::Dock dock(glm::vec3(1.0f, 2.0f, 3.0f), glm::vec3(0.0f, 0.0f, -1.0f));
    const Box docking = dock.getDockingBox();
    expectVectorNear(docking.position, glm::vec3(1.0f, 2.0f, -8.0f));
    expectVectorNear(docking.size, glm::vec3(20.0f));
    const Box approach = dock.getApproachBox();
    expectVectorNear(approach.position, glm::vec3(1.0f, 2.0f, -78.0f));
    expectVectorNear(approach.size, glm::vec3(60.0f, 60.0f, 160.0f));
}

TEST(DockingPositions, DocksFollowTheDockBlocks)
{
    struct Case
    {
        const char* name;
        std::vector<Placed> blocks;
        std::vector<cp::DockingPositions::Dock> docks;
    };
    const glm::vec3 front(0.0f, 0.0f, 1.0f);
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
        ASSERT_EQ(docks.size(), c.docks.size());
        for (size_t i = 0; i < docks.size(); ++i)
        {
            expectVectorNear(docks[i].position, c.docks[i].position);
            expectVectorNear(docks[i].direction, c.docks[i].direction);
        }
    }
}

TEST(DockingPositions, FullFormRoundTripsAndShortStreamsFail)
{
    TestScene scene;
    const Entity* station = makeStation(scene, {{glm::vec3(0.0f), dockType}});
    const auto& docks = station->get<cp::DockingPositions>();
    const std::vector<uint8_t> bytes = fullFormOf(docks);
    ASSERT_EQ(bytes.size(), 4u + 24u);
    cp::DockingPositions read;
    DataStream stream = streamOf(bytes);
    read.deserialize(stream);
    EXPECT_EQ(fullFormOf(read), bytes);
    DataStream shortened = streamOf(std::vector<uint8_t>(bytes.begin(), bytes.end() - 1));
    EXPECT_THROW(read.deserialize(shortened), std::out_of_range);
}

TEST(DockingPositions, OutsideASceneNoSpotIsFree)
{
    Entity station(nullptr);
    station.addComponent(cp::Position());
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

namespace
{

// A dock block at the origin (dock at z = 1 facing +z) with volumes, so crafts can be placed against it.
Entity* makeDockedStation(Scene& scene)
{
    EntityDescriptor descriptor;
    descriptor.addComponent(cp::Position());
    static_cast<cp::Plan&>(*descriptor.addComponent(cp::Plan())).setPlan(stationPlan({{glm::vec3(0.0f), dockType}}));
    descriptor.addComponent(cp::BspTree());
    descriptor.addComponent(cp::BoundingSphere());
    descriptor.addComponent(cp::DockingPositions());
    return scene.createEntity(descriptor);
}

} // namespace

TEST(DockingPositions, OnlyACraftTouchingADockingBoxIsDocked)
{
    TestScene scene;
    const Entity* station = makeDockedStation(scene);
    const auto& docks = station->get<cp::DockingPositions>();
    struct Case
    {
        glm::vec3 at;
        bool docked;
    };
    for (const Case& c : {Case{{0.0f, 0.0f, 12.0f}, true}, Case{{0.0f, 0.0f, 22.4f}, true},
                          Case{{0.0f, 0.0f, 80.0f}, false}, Case{{0.0f, 0.0f, -30.0f}, false}})
    {
        SCOPED_TRACE(c.at.z);
        Entity* craft = makeBody(scene, planOf({{0.0f, 0.0f, 0.0f}}), WithBox, placedAt(c.at));
        EXPECT_EQ(docks.isDocked(craft), c.docked);
    }
}

TEST(DockingPositions, RandomSpotsAreBesideTheStationAndClearOfOthers)
{
    // A long hull: the root's bounding sphere reaches its four candidates.
    std::vector<Placed> hull;
    for (int x = 0; x <= 20; ++x)
        hull.push_back({glm::vec3(float(x), 0.0f, 0.0f), 1});
    TestScene scene;
    EntityDescriptor descriptor;
    descriptor.addComponent(cp::Position());
    static_cast<cp::Plan&>(*descriptor.addComponent(cp::Plan())).setPlan(stationPlan(hull));
    descriptor.addComponent(cp::BspTree());
    descriptor.addComponent(cp::BoundingSphere());
    descriptor.addComponent(cp::DockingPositions());
    const Entity* station = scene.createEntity(descriptor);
    const auto& docks = station->get<cp::DockingPositions>();

    const std::vector<glm::vec3> candidates = {
        {5.5f, 0.0f, 0.0f}, {-5.5f, 0.0f, 0.0f}, {0.0f, 0.0f, 5.5f}, {0.0f, 0.0f, -5.5f}};
    const glm::vec3 spot = docks.getRandomDockingPosition(2.0f);
    bool known = false;
    for (const glm::vec3& candidate : candidates)
        known = known || glm::all(glm::lessThan(glm::abs(spot - candidate), glm::vec3(1e-4f)));
    EXPECT_TRUE(known);

    for (const glm::vec3& candidate : candidates)
        makeBody(scene, planOf({{0.0f, 0.0f, 0.0f}}), WithSphere, placedAt(candidate));
    EXPECT_THROW(docks.getRandomDockingPosition(2.0f), std::runtime_error);
}
