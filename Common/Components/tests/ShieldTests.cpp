/*
 * Tests the shield component on small craft built from generator blocks: its maximum and shape
 * taken from the block plan, charging and draining over time, damage and healing, storage, ray
 * queries and stat bonuses. ShieldedCraft builds the entity in a scene and then registers a
 * RecordingShieldReceiver, which turns callbacks into lines of an EventLog. A ReplicationLog on
 * the same log adds the update records, so one list shows the order of callbacks and updates
 * together. Tests clear that log right before the step they check.
 */
#include "Components/ComponentFactory.h"
#include "Components/Shield.h"
#include "Persistence/DataTable.h"
#include "Plans/BspTree.h"
#include "Plans/IntersectionTests.h"
#include "ReplicationLog.h"
#include "VolumeTesting.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <stdexcept>

using testing::ElementsAre;
using testing::IsEmpty;

namespace
{

constexpr int generator = cp::Shield::generatorBlockType;

// Writes every shield event into the shared log.
class RecordingShieldReceiver final : public cp::Shield::CallbackReceiver,
                                      public cp::Shield::ActivationCallbackReceiver,
                                      public cp::Shield::DeactivationCallbackReceiver,
                                      public cp::Shield::FormChangedCallbackReceiver
{
public:
    explicit RecordingShieldReceiver(EventLog& log) : log(log) {}

    // A shield keeps a separate receiver set for each kind of event, heal and damage included, so
    // the receiver has to be put into five of them to see everything it can record.
    void listenTo(cp::Shield& shield)
    {
        shield.healReceivers.insert(this);
        shield.damageReceivers.insert(this);
        shield.activationReceivers.insert(this);
        shield.deactivationReceivers.insert(this);
        shield.formChangedReceivers.insert(this);
    }

    void onShieldDamaged(cp::Shield&, float amount, int tag) override
    {
        log.push_back("damaged " + textOf(amount) + " " + textOf(tag));
    }
    void onShieldHealed(cp::Shield&, float amount) override { log.push_back("healed " + textOf(amount)); }
    void onShieldActivate(cp::Shield&) override { log.push_back("activate"); }
    void onShieldDeactivate(cp::Shield&) override { log.push_back("deactivate"); }
    void onShieldFormChanged(cp::Shield&) override { log.push_back("form"); }

private:
    EventLog& log;
};

// A craft of generator blocks with a shield, made in a scene so that every
// start-up step has run, its shield fitted to the plan.
struct ShieldedCraft
{
    explicit ShieldedCraft(const BlockPlan& body = planOf({{0, 0, 0}, {1, 0, 0}}, generator),
                           unsigned volumes = WithTree, bool position = true)
    {
        EntityDescriptor descriptor;
        if (position)
            static_cast<cp::Position&>(*descriptor.addComponent(cp::Position())).setTransform(Matrix());
        static_cast<cp::Plan&>(*descriptor.addComponent(cp::Plan())).setPlan(body);
        // The volumes argument is a set of bits. Without the tree the shield falls back to a
        // single box around the plan; with it, the shield gets one box for each occupied leaf.
        if (volumes & WithBox)
            descriptor.addComponent(cp::BoundingBox());
        if (volumes & WithTree)
            descriptor.addComponent(cp::BspTree());
        descriptor.addComponent(cp::Shield());
        entity = scene.createEntity(descriptor);
        // Registered only after the entity exists, so the events of the start-up are not in the
        // log and tests begin with an empty one.
        receiver.listenTo(shield());
    }

    cp::Shield& shield() { return entity->get<cp::Shield>(); }

    TestScene scene;
    Entity* entity = nullptr;
    // Declared before the receiver, which keeps a reference to it, so the log is there for the
    // receiver's whole life.
    EventLog log;
    RecordingShieldReceiver receiver{log};
};

// One generator block with stat bonuses beside the shield.
Entity* boostableCraft(TestScene& scene)
{
    // There is no position, box or tree here, so this craft serves for durability and stat checks,
    // not for rays in world space.
    EntityDescriptor descriptor;
    static_cast<cp::Plan&>(*descriptor.addComponent(cp::Plan())).setPlan(planOf({{0, 0, 0}}, generator));
    descriptor.addComponent(cp::StatsBonuses());
    descriptor.addComponent(cp::Shield());
    return scene.createEntity(descriptor);
}

} // namespace

TEST(Shield, IdentityAndMaximumComeFromTheGeneratorBlocks)
{
    ShieldedCraft craft;
    cp::Shield& shield = craft.shield();
    const BlockStatistics& statistics = craft.entity->get<cp::Plan>().getStatistics();
    EXPECT_EQ(shield.getType(), 301);
    EXPECT_EQ(shield.getName(), "Shields");
    EXPECT_EQ(shield.getIcon(), "data/textures/icons/shield.png");
    EXPECT_EQ(shield.getPriority(), 2);
    EXPECT_TRUE(shield.hasWeakUpdate());
    EXPECT_GT(shield.getMaxDurability(), 0.0);
    EXPECT_EQ(shield.getMaxDurability(), statistics.shieldDurability);
    EXPECT_EQ(shield.getRequiredEnergy(), statistics.getTypeValue(generator));
    // A new shield starts empty, but its hit timer starts at 60 seconds, beyond both the 10 and
    // the 20 second wait, so it can charge from the first update. Other tests rely on this.
    EXPECT_EQ(shield.getDurability(), 0.0);
    EXPECT_EQ(shield.getTimeSinceLastHit(), 60.0f);
    EXPECT_EQ(shield.getRechargeTime(), 180.0f);
    const std::unique_ptr<cp::BaseComponent> made(cp::createComponent(301));
    EXPECT_NE(dynamic_cast<cp::Shield*>(made.get()), nullptr);
}

TEST(Shield, APlanChangeRefitsMaximumDemandAndShape)
{
    ShieldedCraft craft(planOf({{0, 0, 0}}, generator), NoVolumes);
    cp::Shield& shield = craft.shield();
    const double oneGenerator = shield.getMaxDurability();
    ASSERT_EQ(shield.getBoxes().size(), 1u);
    // One block of size 1 plus a margin of 1 on each side gives 3. Three blocks in a row give 3 +
    // 2 = 5 along x below.
    EXPECT_EQ(shield.getBoxes()[0].size, glm::vec3(3.0f));

    cp::Plan& plan = craft.entity->get<cp::Plan>();
    plan.setPlan(planOf({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, generator));
    EXPECT_EQ(shield.getMaxDurability(), plan.getStatistics().shieldDurability);
    EXPECT_GT(shield.getMaxDurability(), oneGenerator);
    EXPECT_EQ(shield.getRequiredEnergy(), plan.getStatistics().getTypeValue(generator));
    ASSERT_EQ(shield.getBoxes().size(), 1u);
    EXPECT_EQ(shield.getBoxes()[0].size, glm::vec3(5.0f, 3.0f, 3.0f));
    // The maximum changed as well, but the only event a plan change produces here is the one for
    // the new form.
    EXPECT_THAT(craft.log, ElementsAre("form"));
}

TEST(Shield, RegenerationFollowsTheThreeBandsOfTheEnergyFactor)
{
    struct Case
    {
        float factor;
        // The change in one second, in max / 180.
        float perMaxOver180;
    };
    // Below 0.5 and from 1 upwards the rate is 2 * factor - 1: 0.25 gives -0.5 and 1.5 gives 2.
    // Between them the shield holds its value, so the rate jumps from 0 at 0.999 to 1 at 1.
    const Case cases[] = {{0.0f, -1.0f},  {0.25f, -0.5f}, {0.5f, 0.0f}, {0.75f, 0.0f},
                          {0.999f, 0.0f}, {1.0f, 1.0f},   {1.5f, 2.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.factor);
        ShieldedCraft craft;
        cp::Shield& shield = craft.shield();
        const double max = shield.getMaxDurability();
        // Half full leaves room in both directions, so neither zero nor the maximum can cut off
        // the step.
        shield.setDurability(max / 2.0);
        shield.setEnergyFactor(c.factor);
        shield.update(1.0f);
        // The step is worked out in float and only then widened to double, as the shield's result
        // is expected to be; doing it in double could give a slightly different number.
        const float step = c.perMaxOver180 * (float(max) / 180.0f);
        EXPECT_DOUBLE_EQ(shield.getDurability(), max / 2.0 + double(step));
    }
}

TEST(Shield, AHitRestartsTheWaitOfTenSecondsOrTwentyAtZero)
{
    struct Case
    {
        bool startAtZero;
        float quiet;
        bool charges;
    };
    const Case cases[] = {{true, 19.5f, false}, {true, 20.5f, true}, {false, 9.5f, false}, {false, 10.5f, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.startAtZero << " " << c.quiet);
        ShieldedCraft craft;
        cp::Shield& shield = craft.shield();
        shield.setDurability(c.startAtZero ? 0.0 : shield.getMaxDurability() / 2.0);
        // A hit of zero takes no durability but still sets the timer to 0, which starts the wait
        // without changing the value under test.
        shield.damage(0.0, 1);
        EXPECT_EQ(shield.getTimeSinceLastHit(), 0.0f);
        const double before = shield.getDurability();
        shield.setEnergyFactor(1.0f);
        // A single update both ends the wait and charges: the timer has to advance before it is
        // compared, or 10.5 seconds in one step would leave the durability unchanged.
        shield.update(c.quiet);
        EXPECT_EQ(shield.getDurability() > before, c.charges);
    }
}

TEST(Shield, ADrainTakesOneStepAndThenWaitsAgain)
{
    ShieldedCraft craft;
    cp::Shield& shield = craft.shield();
    const double max = shield.getMaxDurability();
    shield.setDurability(max);
    shield.setEnergyFactor(0.0f);
    shield.update(1.0f);
    const double afterOne = shield.getDurability();
    // A full charge or drain takes 180 seconds at a rate of 1, so one second moves max / 180. The
    // drain also sets the timer to 0, just as a hit does.
    EXPECT_DOUBLE_EQ(afterOne, max - double(float(max) / 180.0f));
    EXPECT_EQ(shield.getTimeSinceLastHit(), 0.0f);
    // Ten updates of one second bring the timer to exactly 10, which is still part of the wait.
    // The eleventh goes past it and drains again.
    for (int i = 0; i < 10; ++i)
        shield.update(1.0f);
    EXPECT_EQ(shield.getDurability(), afterOne);
    shield.update(1.0f);
    EXPECT_LT(shield.getDurability(), afterOne);
}

TEST(Shield, StatSevenReplacesTheRechargeTime)
{
    TestScene scene;
    Entity* entity = boostableCraft(scene);
    cp::Shield& shield = entity->get<cp::Shield>();
    // The bias is added to the base time: 180 - 90 = 90 seconds. The empty shield then gains max /
    // 90 in one second, twice the usual step.
    entity->get<cp::StatsBonuses>().addAbsoluteBias(int(cp::StatType::ShieldRechargeTime), -90.0f);
    EXPECT_EQ(shield.getRechargeTime(), 90.0f);
    shield.setEnergyFactor(1.0f);
    shield.update(1.0f);
    EXPECT_DOUBLE_EQ(shield.getDurability(), double(float(shield.getMaxDurability()) / 90.0f));
}

TEST(Shield, DamageBeyondTheDurabilityDeactivatesThenReportsTheLoss)
{
    ShieldedCraft craft;
    cp::Shield& shield = craft.shield();
    shield.setMaxDurability(100.0);
    shield.setDurability(30.0);
    craft.log.clear();
    // Made after the log is cleared, so that the update records caused by the setup stay out of
    // the expected list.
    const ReplicationLog replication(craft.log);
    shield.damage(50.0, 7);
    EXPECT_EQ(shield.getDurability(), 0.0);
    // The event carries what was really lost, 30 of the 50 asked for. Deactivation comes first,
    // then the update record, then the damage event; healing below reports its event before the
    // record.
    EXPECT_THAT(craft.log, ElementsAre("deactivate", "update 301", "damaged 30 7"));
    EXPECT_FALSE(shield.isActive());

    craft.log.clear();
    shield.heal(10.0);
    EXPECT_THAT(craft.log, ElementsAre("activate", "healed 10", "update 301"));
    craft.log.clear();
    shield.setEnergyFactor(1.0f);
    // After 25 quiet seconds the shield charges by 100 / 180 * 25, about 13.9, from 10 to about
    // 23.9. The negative heal then takes 4 away and resets the hit timer, but sends no damage
    // event.
    shield.update(25.0f);
    shield.heal(-4.0);
    EXPECT_EQ(shield.getDurability(), 10.0 + double(float(100.0 / 180.0) * 25.0f) - 4.0);
    EXPECT_EQ(shield.getTimeSinceLastHit(), 0.0f);
    EXPECT_THAT(craft.log, testing::Not(testing::Contains(testing::StartsWith("damaged"))));
}

TEST(Shield, MaximumChangesClampButNeverRaiseTheDurability)
{
    ShieldedCraft craft;
    cp::Shield& shield = craft.shield();
    shield.setMaxDurability(100.0);
    shield.setDurability(80.0);
    // A higher maximum leaves the 80 alone; the lower one of 50 cuts the durability down to it.
    shield.setMaxDurability(200.0);
    EXPECT_EQ(shield.getDurability(), 80.0);
    shield.setMaxDurability(50.0);
    EXPECT_EQ(shield.getDurability(), 50.0);

    const std::size_t boxes = shield.getBoxes().size();
    ASSERT_GT(boxes, 0u);
    craft.log.clear();
    const ReplicationLog replication(craft.log);
    shield.setMaxDurability(0.0);
    EXPECT_THAT(craft.log, ElementsAre("deactivate", "update 301 important", "update 301"));
    // A maximum of zero does not touch the boxes by itself. They go only when updateShape runs,
    // which builds no shape for a shield without a maximum.
    EXPECT_EQ(shield.getBoxes().size(), boxes);
    // With both values at zero the ratio has to be 0, not the NaN that a plain 0 / 0 would give.
    EXPECT_EQ(shield.getDurabilityRatio(), 0.0f);
    EXPECT_FALSE(shield.isActive());
    shield.updateShape();
    EXPECT_THAT(shield.getBoxes(), IsEmpty());
}

TEST(Shield, UpdateRecordAppliesTheDurabilityBeforeTheNewMaximum)
{
    ShieldedCraft craft;
    cp::Shield& source = craft.shield();
    source.setMaxDurability(200.0);
    source.setDurability(150.0);
    DataStream stream;
    source.serializeUpdate(stream);

    ShieldedCraft target;
    cp::Shield& shield = target.shield();
    shield.setMaxDurability(100.0);
    shield.setDurability(50.0);
    shield.deserializeUpdate(stream);
    // The received 150 is cut to the old maximum of 100 first, and raising the maximum to 200
    // afterwards does not bring the lost 50 back.
    EXPECT_EQ(shield.getDurability(), 100.0);
    EXPECT_EQ(shield.getMaxDurability(), 200.0);

    // Six bytes are too few for an update record, so reading has to end in an exception.
    DataStream cut = streamOf({0, 0, 0, 0, 1, 2});
    EXPECT_THROW(shield.deserializeUpdate(cut), std::out_of_range);
}

TEST(Shield, FullFormAndTableStoreDurabilityAndHitTimer)
{
    ShieldedCraft craft;
    cp::Shield& shield = craft.shield();
    shield.setDurability(shield.getMaxDurability());
    shield.damage(1.0, 0);
    // The timer runs from 0 to 2.5, a value that differs from both the 0 after a hit and the 60 of
    // a new shield, so the checks show that it was really stored.
    shield.update(2.5f);
    DataStream stream;
    shield.serialize(stream);
    cp::Shield read;
    read.deserialize(stream);
    EXPECT_EQ(read.getDurability(), shield.getDurability());
    EXPECT_EQ(read.getTimeSinceLastHit(), 2.5f);

    DataTable table(nullptr);
    table.newRow();
    shield.saveToTable(table);
    EXPECT_EQ(table.get("durability", 0.0), shield.getDurability());
    EXPECT_EQ(table.get("time_since_last_hit", 0.0f), 2.5f);

    cp::Shield loaded;
    // A table without rows gives the defaults of loading, which are zero for both values; the
    // timer does not get the 60 seconds of a new shield.
    loaded.loadFromTable(DataTable(nullptr));
    EXPECT_EQ(loaded.getDurability(), 0.0);
    EXPECT_EQ(loaded.getTimeSinceLastHit(), 0.0f);

    DataTable wrong(nullptr);
    wrong.newRow();
    // The literal is a double while the column is read as float. Stored values are not converted,
    // so the load throws.
    wrong.set("time_since_last_hit", 4.0);
    EXPECT_THROW(loaded.loadFromTable(wrong), std::bad_cast);
}

TEST(Shield, ShapeWrapsEveryOccupiedLeafWithAMargin)
{
    // Two pairs of blocks about 200 apart make the tree split, so there are at least two occupied
    // leaves with a wide gap between them.
    ShieldedCraft craft(planOf({{0, 0, 0}, {1, 0, 0}, {200, 0, 0}, {201, 0, 0}}, generator));
    cp::Shield& shield = craft.shield();
    const cp::BspTree::Tree& tree = craft.entity->get<cp::BspTree>().getTree();
    std::vector<Box> leaves;
    for (std::size_t i = 0; i < tree.getNodeCount(); ++i)
    {
        const auto* node = tree.getNode(int(i));
        if (!node->hasChildren() && node->itemCount() > 0)
            leaves.push_back(node->box);
    }
    ASSERT_GE(leaves.size(), 2u);
    // The boxes follow the node order of the tree, which is why they can be compared index by
    // index. Each is 2 larger than its leaf along every axis, and the point at x = 100 in the gap
    // stays outside.
    ASSERT_EQ(shield.getBoxes().size(), leaves.size());
    for (std::size_t i = 0; i < leaves.size(); ++i)
    {
        EXPECT_EQ(shield.getBoxes()[i].position, leaves[i].position);
        EXPECT_EQ(shield.getBoxes()[i].size, leaves[i].size + glm::vec3(2.0f));
    }
    EXPECT_TRUE(shield.isInside({0.5f, 0.0f, 0.0f}));
    EXPECT_FALSE(shield.isInside({100.0f, 0.0f, 0.0f}));

    craft.log.clear();
    shield.updateShape();
    // Rebuilding tells the receivers even though the plan has not changed.
    EXPECT_THAT(craft.log, ElementsAre("form"));
}

TEST(Shield, WithoutABlockTreeOneFallbackBoxAroundThePlan)
{
    ShieldedCraft craft(planOf({{0, 0, 0}, {1, 0, 0}}, generator), NoVolumes);
    cp::Shield& shield = craft.shield();
    ASSERT_EQ(shield.getBoxes().size(), 1u);
    const Box& box = shield.getBoxes()[0];
    // The blocks fill x from -0.5 to 1.5, so the centre is 0.5 and the size 2 + 2 = 4; the other
    // axes give 1 + 2 = 3.
    EXPECT_EQ(box.position, glm::vec3(0.5f, 0.0f, 0.0f));
    EXPECT_EQ(box.size, glm::vec3(4.0f, 3.0f, 3.0f));
    EXPECT_EQ(shield.getBoundingBox().size, box.size);
    EXPECT_FLOAT_EQ(shield.getBoundingSphere().radius, glm::length(box.size) / 2.0f);

    // The box spans x from -1.5 to 2.5.
    EXPECT_TRUE(shield.isInside({2.5f, 0.0f, 0.0f}));
    EXPECT_FALSE(shield.isInside({2.51f, 0.0f, 0.0f}));
}

TEST(Shield, LocalRayGivesTheNearestEntryPoint)
{
    ShieldedCraft craft(planOf({{0, 0, 0}, {1, 0, 0}}, generator), NoVolumes);
    cp::Shield& shield = craft.shield();
    struct Case
    {
        glm::vec3 origin;
        glm::vec3 direction;
        bool hit;
        glm::vec3 point;
    };
    // The direction is the whole segment, not a unit vector: the first ray runs from x = -10 to 10
    // and enters at -1.5. The last one passes at y = 5, above the box's top at 1.5.
    const Case cases[] = {
        {{-10, 0, 0}, {20, 0, 0}, true, {-1.5f, 0, 0}},
        {{10, 0, 0}, {-20, 0, 0}, true, {2.5f, 0, 0}},
        // Starting inside: the entry lies behind the origin.
        {{0, 0, 0}, {10, 0, 0}, true, {-1.5f, 0, 0}},
        // The segment stops short of the box.
        {{-10, 0, 0}, {5, 0, 0}, false, {}},
        {{-10, 5, 0}, {20, 0, 0}, false, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.origin.x << " " << c.direction.x);
        // A value no case can produce, which shows that a miss leaves the caller's point
        // untouched.
        glm::vec3 point(99.0f);
        EXPECT_EQ(shield.intersectLocalRay(Ray(c.origin, c.direction), point), c.hit);
        EXPECT_EQ(point, c.hit ? c.point : glm::vec3(99.0f));
    }
}

TEST(Shield, WorldRayAndSphereFollowThePosition)
{
    ShieldedCraft craft(planOf({{0, 0, 0}, {1, 0, 0}}, generator), NoVolumes);
    cp::Shield& shield = craft.shield();
    craft.entity->get<cp::Position>().setTranslation(glm::vec3(0.0f, 100.0f, 0.0f));
    glm::vec3 point;
    // The ray is given in world space and so is the point that comes back, although the boxes stay
    // in the craft's own space.
    ASSERT_TRUE(shield.intersectRay(Ray({-10, 100, 0}, {20, 0, 0}), point));
    EXPECT_EQ(point, glm::vec3(-1.5f, 100.0f, 0.0f));
    const Sphere world = shield.getWorldBoundingSphere();
    EXPECT_EQ(world.center, shield.getBoundingSphere().center + glm::vec3(0.0f, 100.0f, 0.0f));
    EXPECT_EQ(world.radius, shield.getBoundingSphere().radius);

    // Built without a position component, which a world ray needs as soon as there is a shape to
    // test.
    ShieldedCraft fixed(planOf({{0, 0, 0}}, generator), NoVolumes, false);
    try
    {
        fixed.shield().intersectRay(Ray({-10, 0, 0}, {20, 0, 0}), point);
        FAIL() << "no error";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "Component Position not found");
    }
}

TEST(Shield, ACloneHasNoShapeUntilItsPlanChanges)
{
    ShieldedCraft craft;
    cp::Shield& shield = craft.shield();
    shield.setDurability(5.0);
    const std::unique_ptr<cp::Shield> clone(static_cast<cp::Shield*>(shield.clone()));
    EXPECT_EQ(clone->getDurability(), 5.0);
    EXPECT_EQ(clone->getMaxDurability(), shield.getMaxDurability());
    // The values and the bounding sphere are copied, but the boxes, the shape and the receivers
    // are not. Until a plan arrives, the queries answer false instead of using the missing shape.
    EXPECT_EQ(clone->getBoundingSphere().radius, shield.getBoundingSphere().radius);
    EXPECT_THAT(clone->getBoxes(), IsEmpty());
    EXPECT_EQ(clone->getShape(), nullptr);
    EXPECT_TRUE(clone->healReceivers.empty());
    glm::vec3 point;
    EXPECT_FALSE(clone->isInside({0, 0, 0}));
    EXPECT_FALSE(clone->intersectLocalRay(Ray({-10, 0, 0}, {20, 0, 0}), point));
    EXPECT_FALSE(clone->intersectRay(Ray({-10, 0, 0}, {20, 0, 0}), point));
    clone->onBlockPlanChanged(craft.entity->get<cp::Plan>());
    EXPECT_TRUE(clone->isInside({0, 0, 0}));
}

TEST(Shield, StatSixBoostsAPositiveMaximumAndClampsSilently)
{
    TestScene scene;
    Entity* entity = boostableCraft(scene);
    cp::Shield& shield = entity->get<cp::Shield>();
    cp::StatsBonuses& bonuses = entity->get<cp::StatsBonuses>();
    EventLog log;
    RecordingShieldReceiver receiver(log);
    receiver.listenTo(shield);

    shield.setMaxDurability(100.0);
    // The bonus raises the effective maximum to 100 + 50 = 150 while the base stays 100. The
    // returned key is what takes the bonus away again, and with it the durability above 100.
    const int key = bonuses.addAbsoluteBias(int(cp::StatType::ShieldDurability), 50.0f);
    EXPECT_EQ(shield.getMaxDurability(), 150.0);
    EXPECT_EQ(shield.getBaseMaxDurability(), 100.0);
    shield.setDurability(150.0);
    log.clear();
    const ReplicationLog replication(log);
    bonuses.removeBonus(key);
    EXPECT_EQ(shield.getMaxDurability(), 100.0);
    EXPECT_EQ(shield.getDurability(), 100.0);
    // Only the bonuses' own update: the shield tells nobody.
    EXPECT_THAT(log, ElementsAre("update 211 important"));

    // A zero base stays zero whatever the bonus.
    bonuses.addAbsoluteBias(int(cp::StatType::ShieldDurability), 50.0f);
    shield.setMaxDurability(0.0);
    EXPECT_EQ(shield.getMaxDurability(), 0.0);
}

TEST(Shield, LocalRayAgreesWithTheSlabTestOfEveryBox)
{
    ShieldedCraft craft(planOf({{0, 0, 0}, {1, 0, 0}, {0, 3, 0}, {40, 0, 0}, {41, 2, 1}}, generator));
    const cp::Shield& shield = craft.shield();
    int hits = 0;
    for (int i = 0; i < 200; ++i)
    {
        // The remainders repeat together only after 4620 steps, so the 200 rays are all different,
        // yet the same on every run. Origins lie between -20 and 34 along x.
        const glm::vec3 origin(float(i % 7) * 9.0f - 20.0f, float(i % 5) - 3.0f, float(i % 3) * 2.0f - 2.0f);
        const glm::vec3 direction(float((i * 13) % 11) * 8.0f - 30.0f, float(i % 4) - 1.5f, float(i % 6) - 2.5f);
        const Ray ray(origin, direction);
        SCOPED_TRACE(i);
        bool expected = false;
        float nearest = std::numeric_limits<float>::infinity();
        glm::vec3 expectedPoint(0.0f);
        for (const Box& box : shield.getBoxes())
        {
            float entry = 0.0f;
            if (!rayEntersBox(box, ray, 0.0f, 1.0f, entry))
                continue;
            const glm::vec3 hit = origin + entry * direction;
            // Squared distance ignores the sign of the entry, so an entry behind the origin is
            // ranked by how far away it is. The strict comparison keeps the first box on a tie.
            const float distance2 = glm::dot(hit - origin, hit - origin);
            if (distance2 < nearest)
            {
                nearest = distance2;
                expectedPoint = hit;
                expected = true;
            }
        }
        glm::vec3 point(0.0f);
        ASSERT_EQ(shield.intersectLocalRay(ray, point), expected);
        if (expected)
        {
            EXPECT_EQ(point, expectedPoint);
        }
        hits += expected ? 1 : 0;
    }
    // Both answers matter: the rays must hit as well as miss.
    EXPECT_GT(hits, 20);
    EXPECT_LT(hits, 180);
}
