/*
 * Checks how a hull's durability is clamped, damaged, healed and destroyed, and how it is stored,
 * loaded and cloned. SceneHull puts the component into a counting scene and logs what its
 * receivers hear. Where a test also hands that log to the recorded replication, receiver events
 * and updates land in one list, so their order is checked as well. Helpers outside the scene cover
 * values read from a stream and hulls that have no scene to be deleted from.
 */
#include "Components/ComponentFactory.h"
#include "Components/Durability.h"
#include "Components/Entity.h"
#include "Persistence/DataBase.h"
#include "PlanTesting.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>

using testing::ElementsAre;
using testing::IsEmpty;

namespace
{

// A durability in an entity of a counting scene, its events logged.
struct SceneHull
{
    SceneHull(double current, double maximum, bool invincible = false)
    {
        EntityDescriptor descriptor;
        descriptor.addComponent(cp::Durability());
        entity = scene.createEntity(descriptor);
        hull = &entity->get<cp::Durability>();
        // The maximum goes first, because setDurability cuts at it. The flag goes last, because an
        // invincible hull does not take a value such as 0.25 as given. The receiver joins after
        // that, so the setup leaves no events in the log.
        hull->setMaxDurability(maximum);
        hull->setDurability(current);
        hull->setInvincible(invincible);
        receiver.listenTo(*hull);
    }

    // Tests go on using the entity and the hull after a deletion was counted, so the counting
    // scene has to keep them alive.
    int deletions() { return scene.deletions[entity]; }

    CountingScene scene;
    Entity* entity = nullptr;
    cp::Durability* hull = nullptr;
    EventLog log;
    // Declared after the log it writes to, so it is built later and destroyed earlier than the
    // log.
    RecordingHullReceiver receiver{log};
};

// The full form of a durability read from its values: current, then maximum.
cp::Durability storedHull(double current, double maximum)
{
    // Goes through the stream because the setters would clamp: 150 of 100 can be made this way,
    // but not with setDurability.
    DataStream form;
    form << current << maximum;
    cp::Durability hull;
    hull.deserialize(form);
    return hull;
}

} // namespace

TEST(Durability, SetDurabilityClampsAndDestroysOnceFromAboveZero)
{
    struct Case
    {
        const char* name;
        double current, maximum;
        bool invincible;
        std::vector<double> values;
        double expected;
        int deletions;
    };
    // The value is cut to 0 and the maximum, so 150 becomes 100 and -5 becomes 0. Reaching 0
    // destroys once; setting -5 on a hull already at 0 does nothing more. An invincible hull ends
    // at 1.0 for both 0 and 0.25 and is not deleted.
    const Case cases[] = {
        {"above the maximum", 10, 100, false, {150}, 100, 0}, {"below zero", 10, 100, false, {-5}, 0, 1},
        {"to zero twice", 10, 100, false, {0, -5}, 0, 1},     {"within", 10, 100, false, {42.5}, 42.5, 0},
        {"invincible to zero", 10, 100, true, {0}, 1.0, 0},   {"invincible within", 10, 100, true, {0.25}, 1.0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SceneHull hull(c.current, c.maximum, c.invincible);
        for (const double value : c.values)
            hull.hull->setDurability(value);
        EXPECT_EQ(hull.hull->getDurability(), c.expected);
        EXPECT_EQ(hull.deletions(), c.deletions);
        // The receivers must hear of the destruction as often as the scene deletes the entity.
        EXPECT_EQ(std::count(hull.log.begin(), hull.log.end(), "onDestroyed"), c.deletions);
    }
}

TEST(Durability, MaximumMovesTheDurabilityAlong)
{
    struct Case
    {
        const char* name;
        double maximum;
        double expectedCurrent, expectedMaximum;
        int deletions;
    };
    // All start at 50 of 100.
    const Case cases[] = {
        {"raised", 120, 70, 120, 0},         {"lowered below the durability", 40, 40, 40, 0},
        {"lowered above it", 80, 50, 80, 0}, {"to zero", 0, 0, 0, 1},
        {"negative", -3, 0, 0, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SceneHull hull(50, 100);
        RecordedReplication replication;
        hull.hull->setMaxDurability(c.maximum);
        EXPECT_EQ(hull.hull->getDurability(), c.expectedCurrent);
        EXPECT_EQ(hull.hull->getMaxDurability(), c.expectedMaximum);
        EXPECT_EQ(hull.deletions(), c.deletions);
        // Without a deletion the expected list is empty, so a change of the maximum must not show
        // up as damage or healing.
        EXPECT_EQ(hull.log, std::vector<std::string>(c.deletions, "onDestroyed"));
        EXPECT_EQ(replication.updates, 0);
    }
}

TEST(Durability, DamageTellsTheReceiversAndDestroysAtZero)
{
    SceneHull hull(10, 100);
    // Shares the hull's log, so that "update" shows its place among the receiver events.
    RecordedReplication replication(&hull.log);

    hull.hull->damage(4, 7);
    // The value changes before the receivers are told: they already see 10 - 4 = 6. The update
    // follows last.
    EXPECT_THAT(hull.log, ElementsAre("onDamaged 4 7 at 6", "update"));
    EXPECT_EQ(hull.deletions(), 0);

    hull.log.clear();
    hull.hull->damage(20, -1);
    // The event carries the full 20 although just 6 were left to take.
    EXPECT_THAT(hull.log, ElementsAre("onDamaged 20 -1 at 0", "onDestroyed", "update"));
    EXPECT_EQ(hull.deletions(), 1);

    // At 0 already: the receivers hear of it, but nothing is destroyed again.
    hull.log.clear();
    hull.hull->damage(1, 2);
    EXPECT_THAT(hull.log, ElementsAre("onDamaged 1 2 at 0", "update"));
    EXPECT_EQ(hull.deletions(), 1);
}

TEST(Durability, HealingStopsAtTheMaximum)
{
    SceneHull hull(90, 100);
    RecordedReplication replication(&hull.log);

    hull.hull->heal(4, 3);
    hull.hull->heal(20, -1);

    // 90 + 4 = 94, then 94 + 20 is cut to 100. The second event still names the full 20.
    EXPECT_THAT(hull.log, ElementsAre("onHealed 4 3 at 94", "update", "onHealed 20 -1 at 100", "update"));
}

TEST(Durability, InvincibleHullIgnoresDamageAndHealingButNotDestroy)
{
    SceneHull hull(10, 100, true);
    RecordedReplication replication(&hull.log);

    hull.hull->damage(50, 0);
    hull.hull->heal(50, 0);
    // Neither receivers nor replication hear of damage or healing that was ignored.
    EXPECT_THAT(hull.log, IsEmpty());
    EXPECT_EQ(hull.hull->getDurability(), 10);

    hull.hull->destroy();
    // The flag does not hold back destroy, and no update is sent for it.
    EXPECT_THAT(hull.log, ElementsAre("onDestroyed"));
    EXPECT_EQ(hull.deletions(), 1);
}

TEST(Durability, NotifyHelpersOnlyTell)
{
    SceneHull hull(10, 100);
    hull.hull->notifyDamaged(3, 1);
    hull.hull->notifyHealed(2, -1);
    // Both events show 10: the helpers pass the amount on without applying it.
    EXPECT_THAT(hull.log, ElementsAre("onDamaged 3 1 at 10", "onHealed 2 -1 at 10"));
    EXPECT_EQ(hull.hull->getDurability(), 10);
}

TEST(Durability, DestructionWithoutEntityOrSceneStillTellsTheReceivers)
{
    struct Case
    {
        const char* name;
        std::function<void(cp::Durability&)> destroy;
    };
    // Four ways to bring a hull of at most 10 to its end. Each must work without a scene that
    // could delete the entity.
    const Case cases[] = {
        {"damage", [](cp::Durability& hull) { hull.damage(100, -1); }},
        {"setDurability", [](cp::Durability& hull) { hull.setDurability(0); }},
        {"setMaxDurability", [](cp::Durability& hull) { hull.setMaxDurability(0); }},
        {"destroy", [](cp::Durability& hull) { hull.destroy(); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EntityDescriptor descriptor;
        Entity outsideScenes(nullptr);
        // Covers both kinds of holder: a descriptor, which is no entity, and an entity that
        // belongs to no scene.
        for (ComponentHolder* holder : std::initializer_list<ComponentHolder*>{&descriptor, &outsideScenes})
        {
            auto& hull = static_cast<cp::Durability&>(*holder->addComponent(cp::Durability()));
            hull.setMaxDurability(10);
            EventLog log;
            RecordingHullReceiver receiver(log);
            receiver.listenTo(hull);
            c.destroy(hull);
            // Looks at the last event, as damage logs its own event before the destruction.
            EXPECT_EQ(log.back(), "onDestroyed");
        }
    }
}

TEST(Durability, FullAndUpdateFormsHoldTheValues)
{
    SceneHull hull(2.5, 100);
    DataStream full;
    hull.hull->serialize(full);
    // 2.5 and 100 as little-endian doubles.
    EXPECT_EQ(bytesOf(full), std::vector<uint8_t>({0, 0, 0, 0, 0, 0, 0x04, 0x40, 0, 0, 0, 0, 0, 0, 0x59, 0x40}));
    DataStream update;
    hull.hull->serializeUpdate(update);
    // The update leaves the maximum out, so the reader keeps the one it has.
    EXPECT_EQ(bytesOf(update), std::vector<uint8_t>({0, 0, 0, 0, 0, 0, 0x04, 0x40}));

    // Read without checks or receivers: a stored value above the maximum stays.
    const cp::Durability stored = storedHull(150, 100);
    EXPECT_EQ(stored.getDurability(), 150);
    EXPECT_EQ(stored.getMaxDurability(), 100);
    // Starts at 1 of 100, so both the new current value and the kept maximum can be told apart.
    cp::Durability updated = storedHull(1, 100);
    updated.deserializeUpdate(update);
    EXPECT_EQ(updated.getDurability(), 2.5);
    EXPECT_EQ(updated.getMaxDurability(), 100);
    EXPECT_THAT(hull.log, IsEmpty());
}

TEST(Durability, TableFormHasThreeColumns)
{
    DataBase base;
    DataTable& rows = *base.createTable("entities");
    rows.newRow();
    SceneHull hull(2.5, 100, true);
    hull.hull->saveToTable(rows);

    // Unlike the two stream forms, the table also holds the invincible flag.
    EXPECT_THAT(rows.getColumnNames(), ElementsAre("current", "invincible", "max"));
    EXPECT_EQ(rows.get("current", 0.0), 2.5);
    EXPECT_TRUE(rows.get("invincible", false));
    EXPECT_EQ(rows.get("max", 0.0), 100.0);
    cp::Durability loaded;
    loaded.loadFromTable(rows);
    EXPECT_EQ(loaded.getDurability(), 2.5);
    EXPECT_EQ(loaded.getMaxDurability(), 100);
    EXPECT_TRUE(loaded.isInvincible());

    DataTable& bare = *base.createTable("bare");
    bare.newRow();
    // Loaded was filled just before, so this shows that absent columns reset the values to 0 and
    // false instead of leaving them alone.
    loaded.loadFromTable(bare);
    EXPECT_EQ(loaded.getDurability(), 0);
    EXPECT_EQ(loaded.getMaxDurability(), 0);
    EXPECT_FALSE(loaded.isInvincible());
}

TEST(Durability, CloneCopiesValuesAndFlagButNoReceiver)
{
    SceneHull hull(2.5, 100, true);
    // The caller owns the clone. It points to the same entity as its source, but that entity does
    // not hold it.
    const std::unique_ptr<cp::BaseComponent> clone(hull.hull->clone());
    auto& copy = dynamic_cast<cp::Durability&>(*clone);

    EXPECT_EQ(copy.getType(), 203);
    EXPECT_EQ(copy.getEntity(), hull.entity);
    EXPECT_EQ(copy.getDurability(), 2.5);
    EXPECT_EQ(copy.getMaxDurability(), 100);
    EXPECT_TRUE(copy.isInvincible());
    EXPECT_THAT(copy.damageReceivers, IsEmpty());
    EXPECT_THAT(copy.healReceivers, IsEmpty());
    EXPECT_THAT(copy.destroyedReceivers, IsEmpty());

    // The type id alone must be enough to make the component again, as when stored entities are
    // read.
    const std::unique_ptr<cp::BaseComponent> made(cp::createComponent(203));
    EXPECT_NE(dynamic_cast<cp::Durability*>(made.get()), nullptr);
}
