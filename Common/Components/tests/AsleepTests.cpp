/*
 * Checks when an entity falls asleep, which events wake it, and what sleep changes in the scene's
 * updates. Several tests use a Sleeper and call the component's update by hand, so that the step
 * length and the number of updates are exact; others run a whole TestScene or an Entity without a
 * scene. A recording receiver writes each sleep event to a log, and comparing the whole log checks
 * the order and the absence of further events. The flag, the two counters and the scene's set of
 * awake entities are checked separately because they can disagree.
 */
#include "Components/Asleep.h"
#include "CraftTesting.h"
#include "Persistence/DataTable.h"
#include "TestComponents.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>

using testing::ElementsAre;
using testing::IsEmpty;

namespace
{

// A test component that registers for the every-step or the awake update.
template <cp::ComponentType Type, bool OnlyAwake> class UpdatedComponent final : public TestComponent<Type>
{
public:
    // Both scene arguments are ignored, since only the kind of registration matters here. The base
    // class depends on a template parameter, so without this-> the compiler would not find the
    // register functions.
    void onSceneChanged(Scene*, Scene*) override
    {
        if (OnlyAwake)
            this->registerForAwakeUpdate();
        else
            this->registerForUpdate();
    }
    cp::BaseComponent* clone() const override { return new UpdatedComponent(*this); }
};

using AwakeUpdated = UpdatedComponent<cp::ComponentType::DummyComponent0, true>;
using AlwaysUpdated = UpdatedComponent<cp::ComponentType::DummyComponent1, false>;

// A sleeper with a position and a plan of two blocks in a test scene, its
// sleep events logged.
struct Sleeper
{
    // The receiver is inserted in the body, when the craft is already set up, so the wake-up
    // caused by the plan at start-up is not in the log.
    Sleeper() : craft(chainPlan(2), CraftParts{.velocity = false, .physics = false})
    {
        craft.asleep().sleepReceivers.insert(&receiver);
    }

    cp::Asleep& asleep() { return craft.asleep(); }

    Craft craft;
    // Must be declared before the receiver, whose initialiser takes it.
    EventLog log;
    RecordingSleepReceiver receiver{log};
};

} // namespace

TEST(Asleep, FallsAsleepOnlyOnceBothTheTimeAndTheCountArePassed)
{
    struct Case
    {
        float step;
        int updatesToSleep;
        // Compared exactly, so it is the result of repeated float addition and not the product:
        // 120 steps of 0.05 add up to 6.0000048. Summing in another way or type would change it.
        float timeAsleep;
    };
    const Case cases[] = {
        // The float sum of 0.05 first exceeds 6 at the 120th step.
        {0.05f, 120, 6.0000048f},
        // The time exceeds 6 at the 4th step already, the count at the 6th.
        {2.0f, 6, 12.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.step);
        Sleeper sleeper;
        // Starting at 1 leaves out the last update, so 119 or 5 updates run here and the entity
        // must still be awake. The single update further down has to tip it.
        for (int i = 1; i < c.updatesToSleep; ++i)
            sleeper.asleep().update(c.step);
        EXPECT_FALSE(sleeper.asleep().isAsleep());
        EXPECT_TRUE(sleeper.craft.isAwakeInScene());
        EXPECT_THAT(sleeper.log, IsEmpty());

        sleeper.asleep().update(c.step);
        EXPECT_TRUE(sleeper.asleep().isAsleep());
        EXPECT_FALSE(sleeper.craft.isAwakeInScene());
        EXPECT_THAT(sleeper.log, ElementsAre("onAsleep"));
        // The update that puts the entity to sleep is itself counted.
        EXPECT_EQ(sleeper.asleep().getUpdatesWithoutEvent(), c.updatesToSleep);
        EXPECT_EQ(sleeper.asleep().getTimeWithoutEvent(), c.timeAsleep);
    }
}

TEST(Asleep, ASleepingEntityKeepsOnlyItsEveryStepUpdates)
{
    EntityDescriptor descriptor;
    descriptor.addComponent(cp::Position());
    descriptor.addComponent(cp::Asleep());
    descriptor.addComponent(AwakeUpdated());
    descriptor.addComponent(AlwaysUpdated());
    TestScene scene;
    Entity* entity = scene.createEntity(descriptor);
    auto& asleep = entity->get<cp::Asleep>();

    // The entity falls asleep in the 120th step, so the last five steps reach only the component
    // registered for every step.
    for (int i = 0; i < 125; ++i)
        scene.updateComponents(0.05f);
    EXPECT_TRUE(asleep.isAsleep());
    // The count stops at 120 because the sleeper's own update is suspended as well; only an event
    // or a call can wake it.
    EXPECT_EQ(asleep.getUpdatesWithoutEvent(), 120);
    // The step in which the entity falls asleep still reaches this component.
    EXPECT_EQ(entity->get<AwakeUpdated>().steps.size(), 120u);
    EXPECT_EQ(entity->get<AlwaysUpdated>().steps.size(), 125u);

    asleep.wakeUp("test");
    scene.updateComponents(0.05f);
    EXPECT_FALSE(asleep.isAsleep());
    // The wake-up reset the count to 0 and resumed the updates, so one step gives 1.
    EXPECT_EQ(asleep.getUpdatesWithoutEvent(), 1);
    EXPECT_EQ(entity->get<AwakeUpdated>().steps.size(), 121u);
    EXPECT_EQ(entity->get<AlwaysUpdated>().steps.size(), 126u);
}

TEST(Asleep, PlanAndPositionEventsWakeWithTheirNamesButDamageAndHealingDoNot)
{
    struct Case
    {
        const char* event;
        // A plain function pointer suffices because the lambdas below capture nothing.
        void (*cause)(Craft&);
        std::vector<std::string> wakeUps;
    };
    const Case cases[] = {
        {"damage", [](Craft& craft) { craft.plan().inflictDamage(1.0f, 1, -1); }, {}},
        {"healing", [](Craft& craft) { craft.plan().healBlock(1.0f, 1, -1); }, {}},
        {"destruction",
         [](Craft& craft) { craft.plan().destroyBlock(1); },
         {"onAwake onBlockDestroyed", "onAwake onBlockPlanChanged"}},
        {"block added",
         [](Craft& craft) {
             craft.plan().addBlock({2, 0, 0}, glm::vec3(1), 1, -1, Color(0xFF808080u), Material(0), Matrix(), 1);
         },
         {"onAwake onBlockPlanChanged"}},
        {"plan change", [](Craft& craft) { craft.plan().removeBlock(1); }, {"onAwake onBlockPlanChanged"}},
        {"colour change",
         [](Craft& craft) { craft.plan().setBlockColor(1, Color(0xFF0000FFu)); },
         {"onAwake onBlockPlanChanged"}},
        {"translation",
         [](Craft& craft) { craft.position().moveBy(glm::dvec3(1, 0, 0)); },
         {"onAwake onTranslationChanged"}},
        {"orientation",
         [](Craft& craft) {
             craft.position().setOrientation({1, 0, 0}, {0, 1, 0});
         },
         {"onAwake onOrientationChanged"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.event);
        Sleeper sleeper;
        sleeper.asleep().fallAsleep();
        // Drops the "onAsleep" entry of the line above, so that the log holds only what the cause
        // adds.
        sleeper.log.clear();

        c.cause(sleeper.craft);
        EXPECT_EQ(sleeper.log, c.wakeUps);
        // An empty list of expected wake-ups means that the entity must still be asleep, in the
        // flag and in the scene.
        EXPECT_EQ(sleeper.asleep().isAsleep(), c.wakeUps.empty());
        EXPECT_EQ(sleeper.craft.isAwakeInScene(), !c.wakeUps.empty());
    }
}

TEST(Asleep, AWakeUpOfAnAwakeEntityResetsBothCountersAndTellsTheReceivers)
{
    Sleeper sleeper;
    // 100 steps of 0.05 make about 5 s, short of the 6 s limit, so the entity is still awake when
    // wakeUp is called.
    for (int i = 0; i < 100; ++i)
        sleeper.asleep().update(0.05f);

    sleeper.asleep().wakeUp("force");
    EXPECT_EQ(sleeper.asleep().getReason(), "force");
    EXPECT_EQ(sleeper.asleep().getUpdatesWithoutEvent(), 0);
    EXPECT_EQ(sleeper.asleep().getTimeWithoutEvent(), 0.0f);
    EXPECT_THAT(sleeper.log, ElementsAre("onAwake force"));

    // A stream of events keeps the entity awake however long it runs.
    for (int i = 0; i < 1000; ++i)
    {
        // The 1000 steps make about 50 s, but each move resets the counters, so neither gets
        // beyond a single update.
        sleeper.asleep().update(0.05f);
        sleeper.craft.position().moveBy(glm::dvec3(0, 0, 1));
    }
    EXPECT_FALSE(sleeper.asleep().isAsleep());
    EXPECT_TRUE(sleeper.craft.isAwakeInScene());
}

TEST(Asleep, FallAsleepAndTheNotificationsLeaveTheCountersAlone)
{
    Sleeper sleeper;
    // Steps of 0.5 add up to 1.5 without rounding, which allows the exact comparison below.
    for (int i = 0; i < 3; ++i)
        sleeper.asleep().update(0.5f);

    sleeper.asleep().fallAsleep();
    EXPECT_TRUE(sleeper.asleep().isAsleep());
    EXPECT_FALSE(sleeper.craft.isAwakeInScene());
    EXPECT_EQ(sleeper.asleep().getUpdatesWithoutEvent(), 3);
    EXPECT_EQ(sleeper.asleep().getTimeWithoutEvent(), 1.5f);

    // The notifications only tell the receivers: after notifyAwake the log reports a wake-up
    // although the flag and the scene still say asleep.
    sleeper.asleep().notifyAwake();
    sleeper.asleep().notifyAsleep();
    EXPECT_TRUE(sleeper.asleep().isAsleep());
    EXPECT_FALSE(sleeper.craft.isAwakeInScene());
    // The reason stays the one of the last wake-up, the plan's at start-up.
    EXPECT_THAT(sleeper.log, ElementsAre("onAsleep", "onAwake onBlockPlanChanged", "onAsleep"));
}

TEST(Asleep, WithoutASceneOnlyTheFlagTheCountersAndTheReceiversChange)
{
    Entity entity(nullptr);
    entity.addComponent(cp::Position());
    auto& asleep = static_cast<cp::Asleep&>(*entity.addComponent(cp::Asleep()));
    // Called by hand because no scene starts this entity up. The position has to be added first,
    // as initialize throws without one.
    asleep.initialize();
    EventLog log;
    RecordingSleepReceiver receiver(log);
    asleep.sleepReceivers.insert(&receiver);

    // Six steps of 2 s pass both limits: 12 s and six updates.
    for (int i = 0; i < 6; ++i)
        asleep.update(2.0f);
    EXPECT_TRUE(asleep.isAsleep());
    entity.get<cp::Position>().setOrientation({0, 0, 1}, {1, 0, 0});
    EXPECT_FALSE(asleep.isAsleep());
    EXPECT_EQ(asleep.getUpdatesWithoutEvent(), 0);
    EXPECT_THAT(log, ElementsAre("onAsleep", "onAwake onOrientationChanged"));
}

TEST(Asleep, AStoredFlagIsRestoredWithoutTellingTheScene)
{
    const auto readFlag = [](EntityDescriptor& descriptor, uint8_t flag)
    {
        DataStream stream = streamOf({flag});
        descriptor.addComponent(cp::Asleep())->deserialize(stream);
        // The stored form is a single byte, and reading must use up the stream.
        EXPECT_EQ(stream.getBytesLeft(), 0u);
    };
    EntityDescriptor descriptor;
    descriptor.addComponent(cp::Position());
    readFlag(descriptor, 1);
    TestScene scene;
    Entity* entity = scene.createEntity(descriptor);
    auto& asleep = entity->get<cp::Asleep>();

    EXPECT_TRUE(asleep.isAsleep());
    // The restored flag says asleep while the scene still lists the entity as awake.
    EXPECT_EQ(scene.getAwakeEntities().count(entity), 1u);
    // Its updates go on until the counting puts it to sleep again.
    scene.updateComponents(0.05f);
    EXPECT_EQ(asleep.getUpdatesWithoutEvent(), 1);
    // One step has run already, so 119 more bring the count to 120.
    for (int i = 1; i < 120; ++i)
        scene.updateComponents(0.05f);
    EXPECT_EQ(scene.getAwakeEntities().count(entity), 0u);

    // A table without the column reads as awake.
    DataTable table(nullptr);
    table.newRow();
    // The flag is true again after those steps, so the false expected below can only come from
    // this load.
    asleep.loadFromTable(table);
    EXPECT_FALSE(asleep.isAsleep());
}

TEST(Asleep, NeedsAPositionButNoPlan)
{
    Entity withoutPosition(nullptr);
    withoutPosition.addComponent(cp::Plan());
    auto& asleep = static_cast<cp::Asleep&>(*withoutPosition.addComponent(cp::Asleep()));
    EXPECT_EQ(errorOf<std::runtime_error>([&] { asleep.initialize(); }), "Component Position not found");
    // A component without any entity fails with the same message.
    EXPECT_EQ(errorOf<std::runtime_error>([] { cp::Asleep().initialize(); }), "Component Position not found");

    Entity withoutPlan(nullptr);
    withoutPlan.addComponent(cp::Position());
    // An empty text means that nothing was thrown.
    EXPECT_EQ(errorOf([&] { withoutPlan.addComponent(cp::Asleep())->initialize(); }), "");
}

TEST(Asleep, ACloneKeepsTheValuesButNoReceiver)
{
    Sleeper sleeper;
    for (int i = 0; i < 3; ++i)
        sleeper.asleep().update(0.25f);
    // Resets the counters from 3 updates to 0. The next update then leaves 1 and 0.25, and
    // fallAsleep keeps them, so every value compared below differs from that of a fresh component.
    sleeper.asleep().wakeUp("impulse");
    sleeper.asleep().update(0.25f);
    sleeper.asleep().fallAsleep();

    const std::unique_ptr<cp::Asleep> clone(static_cast<cp::Asleep*>(sleeper.asleep().clone()));
    // The clone names the original's entity although it was never added to it.
    EXPECT_EQ(clone->getEntity(), &sleeper.craft.entity);
    EXPECT_TRUE(clone->isAsleep());
    EXPECT_EQ(clone->getUpdatesWithoutEvent(), 1);
    EXPECT_EQ(clone->getTimeWithoutEvent(), 0.25f);
    EXPECT_EQ(clone->getReason(), "impulse");
    EXPECT_THAT(clone->sleepReceivers, IsEmpty());
    EXPECT_TRUE(clone->hasWeakUpdate());
}
