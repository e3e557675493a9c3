/*
 * Checks how life support gains and drains its reserve with the energy supplied, how crew die once
 * the reserve runs out, how the demand follows from the plan, and when the component runs in a
 * scene. The reserve tests call update by hand on a component beside its entity, so each time step
 * is exact. The plan and scene tests let the component join the entity, where initialize has to
 * come after the plan is added.
 */
#include "Components/LifeSupport.h"

#include "Components/Crew.h"
#include "Components/Entity.h"
#include "Components/tests/ComponentTesting.h"
#include "Components/tests/PlanTesting.h"
#include "Plans/BlockPlan.h"
#include "Scene/tests/TestScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{

class DeathLog final : public cp::LifeSupport::CallbackReceiver
{
public:
    // Keeps one entry for each call, so three single deaths can be told from one report of three.
    void onCrewDied(cp::LifeSupport&, int count) override { deaths.push_back(count); }

    std::vector<int> deaths;
};

// An entity with a crew of the given size and quarters, and a life support
// beside it that is not started, so that updates are driven by hand.
struct LifeSupportCraft
{
    LifeSupportCraft(uint32_t maxSize, uint32_t members) : entity(nullptr), lifeSupport(&entity)
    {
        crew = addComponentOf<cp::Crew>(entity);
        crew->setMaxSize(maxSize);
        crew->addMembers(members, 0);
        lifeSupport.receivers.insert(&log);
    }

    Entity entity;
    cp::Crew* crew = nullptr;
    cp::LifeSupport lifeSupport;
    DeathLog log;
};

} // namespace

TEST(LifeSupport, ReserveAndDeathChecks)
{
    struct Case
    {
        double reserve;
        float factor;
        float timeStep;
        uint32_t maxSize;
        uint32_t members;
        double reserveAfter;
        std::vector<int> deaths;
    };
    // The rows fit this: below full power the reserve drops by the time step, and while it is
    // negative a check is made and 10 is added back. From 0 over 25 s it goes -25, -15, -5, 5,
    // which gives three checks. A check kills when the crew exceeds factor times maximum size: 0.9
    // of 50 supports 45, so 50 members lose one and 40 lose none. At full power the reserve grows
    // by 2 per second, up to 120.
    const Case cases[] = {
        {5.0, 0.5f, 10.0f, 10, 10, 5.0, {1}},   {0.0, 0.0f, 25.0f, 10, 10, 5.0, {1, 1, 1}},
        {0.0, 0.5f, 10.0f, 250, 200, 0.0, {2}}, {0.0, 0.9f, 10.0f, 50, 50, 0.0, {1}},
        {0.0, 0.9f, 10.0f, 50, 40, 0.0, {}},    {100.0, 1.0f, 5.0f, 10, 10, 110.0, {}},
        {115.0, 1.0f, 5.0f, 10, 10, 120.0, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.reserve);
        LifeSupportCraft craft(c.maxSize, c.members);
        craft.lifeSupport.reserve = c.reserve;
        craft.lifeSupport.setEnergyFactor(c.factor);
        craft.lifeSupport.update(c.timeStep);
        EXPECT_DOUBLE_EQ(craft.lifeSupport.reserve, c.reserveAfter);
        EXPECT_EQ(craft.log.deaths, c.deaths);
        int killed = 0;
        for (int n : c.deaths)
            killed += n;
        // The reported deaths must match the members who really left the crew.
        EXPECT_EQ(craft.crew->getSize(), c.members - uint32_t(killed));
    }
}

TEST(LifeSupport, ConsumerIdentity)
{
    const cp::LifeSupport lifeSupport;
    EXPECT_EQ(lifeSupport.getName(), "Life Support");
    EXPECT_EQ(lifeSupport.getIcon(), "data/textures/icons/health-normal.png");
    EXPECT_EQ(lifeSupport.getDefaultPriority(), 25);
    EXPECT_DOUBLE_EQ(lifeSupport.reserve, 120.0);
    EXPECT_TRUE(lifeSupport.hasWeakUpdate());
}

namespace
{

// The number for parent is the index of an earlier block, -1 for the root. The volume is the cube
// of the edge, so an edge of 2 counts as 8 units.
BlockPlanItem* addTypedCube(BlockPlan& plan, float x, float edge, int parent, int blockType)
{
    return plan.addBlock(glm::vec3(x, 0.0f, 0.0f), glm::vec3(edge), parent, -1, Color(0xFF808080u), Material(0),
                         Matrix(), blockType);
}

// An entity with a plan and a life support that joined it.
struct SupportedPlan
{
    explicit SupportedPlan(Scene* scene = nullptr) : entity(scene)
    {
        plan = addComponentOf<cp::Plan>(entity);
        lifeSupport = addComponentOf<cp::LifeSupport>(entity);
        // Needs the plan added above: it finds it and signs up for its changes.
        lifeSupport->initialize();
    }

    Entity entity;
    cp::Plan* plan = nullptr;
    cp::LifeSupport* lifeSupport = nullptr;
};

} // namespace

TEST(LifeSupport, DemandIsTheShareOfHullBlankHullAndQuarters)
{
    SupportedPlan craft;
    EXPECT_EQ(craft.plan->changeReceivers.count(craft.lifeSupport), 1u);
    BlockPlan blocks;
    addTypedCube(blocks, 0.0f, 1.0f, -1, 1);
    addTypedCube(blocks, 1.0f, 1.0f, 0, 2);
    addTypedCube(blocks, 2.5f, 2.0f, 1, 6);
    addTypedCube(blocks, 4.0f, 1.0f, 2, 3); // an engine draws its own energy
    // The component is already listening, so setting the plan is enough to renew the demand: 0.5 +
    // 0.5 + 8 * 5 = 41 million.
    craft.plan->setPlan(blocks);
    // 500000 per unit of either hull, 5000000 per unit of quarters (8 units).
    EXPECT_DOUBLE_EQ(craft.lifeSupport->getRequiredEnergy(), 41'000'000.0);
}

TEST(LifeSupport, NeedsAPlanToStart)
{
    Entity entity(nullptr);
    auto* lifeSupport = addComponentOf<cp::LifeSupport>(entity);
    EXPECT_EQ(errorOf([&] { lifeSupport->initialize(); }), "Component Plan not found");
    // Without an entity there is nothing to look up, so starting is allowed.
    EXPECT_NO_THROW(cp::LifeSupport().initialize());
}

TEST(LifeSupport, FirstRunComesTenSecondsAfterEnteringTheSceneAndRepeats)
{
    TestScene scene;
    SupportedPlan craft(&scene);
    craft.lifeSupport->onSceneChanged(nullptr, &scene);

    // 39 steps of 0.25 s make 9.75 s, just short of the first run; the next step completes the 10
    // s.
    for (int step = 1; step <= 39; ++step)
        scene.updateComponents(0.25f);
    EXPECT_DOUBLE_EQ(craft.lifeSupport->reserve, 120.0);
    // Unpowered, the reserve drains by the 10 s that passed, every 10 s.
    scene.updateComponents(0.25f);
    EXPECT_DOUBLE_EQ(craft.lifeSupport->reserve, 110.0);
    for (int step = 0; step < 40; ++step)
        scene.updateComponents(0.25f);
    EXPECT_DOUBLE_EQ(craft.lifeSupport->reserve, 100.0);
}

TEST(LifeSupport, ACloneKeepsReserveDemandFactorAndPriorityButNoReceivers)
{
    LifeSupportCraft craft(10, 10);
    // The values set here differ from the defaults, such as 120 for the reserve and 25 for the
    // priority, so a clone that was merely default-built would fail.
    craft.lifeSupport.reserve = 42.5;
    craft.lifeSupport.requiredEnergy = 7.0;
    craft.lifeSupport.setEnergyFactor(0.75f);
    craft.lifeSupport.setPriority(4);
    const std::unique_ptr<cp::BaseComponent> made(craft.lifeSupport.clone());
    const auto& clone = dynamic_cast<const cp::LifeSupport&>(*made);
    EXPECT_DOUBLE_EQ(clone.reserve, 42.5);
    EXPECT_DOUBLE_EQ(clone.getRequiredEnergy(), 7.0);
    EXPECT_FLOAT_EQ(clone.getEnergyFactor(), 0.75f);
    EXPECT_EQ(clone.getStoredPriority(), 4);
    EXPECT_TRUE(clone.receivers.empty());
}
