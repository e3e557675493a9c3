/*
 * Checks the component that ties a craft's hull durability to the sum over the blocks of its plan.
 * It listens to plan changes and passes block damage and healing on to the hull, moves the maximum
 * when blocks are added or removed, and has the entity deleted when the last block is destroyed.
 * The tests change the plan and then read the hull, a log of its events and the scene's count of
 * deletions.
 */
#include "Components/ComponentFactory.h"
#include "Components/Durability.h"
#include "Components/Entity.h"
#include "Components/Plan.h"
#include "Components/PlanMaxDurability.h"
#include "PlanTesting.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>

using testing::ElementsAre;

namespace
{

// A craft of a chain of three cubes with hull and plan durability, made in a
// counting scene, so that every start-up step has run.
struct DurabilityCraft
{
    // The receiver is attached only after the entity has been created, so nothing from start-up
    // gets into the log.
    explicit DurabilityCraft(const BlockPlan& body = chainPlan(3))
    {
        EntityDescriptor descriptor;
        static_cast<cp::Plan&>(*descriptor.addComponent(cp::Plan())).setPlan(body);
        descriptor.addComponent(cp::Durability());
        descriptor.addComponent(cp::PlanMaxDurability());
        entity = scene.createEntity(descriptor);
        receiver.listenTo(hull());
    }

    cp::Plan& plan() { return entity->get<cp::Plan>(); }
    cp::Durability& hull() { return entity->get<cp::Durability>(); }
    double total() { return plan().getStatistics().durability; }
    // What one cube holds.
    double cube() { return double(plan().getBlock(0)->maxDurability); }

    CountingScene scene;
    Entity* entity = nullptr;
    // The receiver is built on the log, so the log must stay declared before it.
    EventLog log;
    RecordingHullReceiver receiver{log};
};

} // namespace

TEST(PlanMaxDurability, NewEntityStartsWithHullAndMaximumAtThePlanTotal)
{
    DurabilityCraft craft;
    // A total of 0 would let the comparisons below pass without proving anything.
    EXPECT_GT(craft.total(), 0.0);
    EXPECT_DOUBLE_EQ(craft.total(), 3.0 * craft.cube());
    EXPECT_EQ(craft.hull().getMaxDurability(), craft.total());
    EXPECT_EQ(craft.hull().getDurability(), craft.total());
}

TEST(PlanMaxDurability, BlockDamageAndHealingReachTheHullByTheSameAmount)
{
    DurabilityCraft craft;
    const double total = craft.total();

    craft.plan().inflictDamage(1.5f, 1, 4);
    EXPECT_EQ(craft.hull().getDurability(), total - 1.5);
    craft.plan().healBlock(1.0f, 1, 5);
    EXPECT_EQ(craft.hull().getDurability(), total - 0.5);
    // Up to the maximum only, whatever the block took.
    craft.plan().healBlock(3.0f, 1, -1);
    EXPECT_EQ(craft.hull().getDurability(), total);
    EXPECT_THAT(craft.log, ElementsAre("onDamaged 1.5 4 at " + textOf(total - 1.5),
                                       "onHealed 1 5 at " + textOf(total - 0.5), "onHealed 3 -1 at " + textOf(total)));
    EXPECT_EQ(craft.hull().getMaxDurability(), total);
}

TEST(PlanMaxDurability, DestroyedBlockDamagesTheHullFirstThenClampsItToWhatRemains)
{
    DurabilityCraft craft;
    const double total = craft.total();
    const double cube = craft.cube();
    // A block worn down without the hull noticing, as a durability record from elsewhere does it.
    DataStream worn;
    worn << uint8_t(4) << int32_t(2) << 1.0f;
    // Block 2 now has 1 left while the hull is still at the full total, so the next point of
    // damage destroys the block.
    craft.plan().deserializeUpdate(worn);

    craft.plan().inflictDamage(1.0f, 2, -1);

    EXPECT_EQ(craft.plan().getBlock(2), nullptr);
    EXPECT_THAT(craft.log, ElementsAre("onDamaged 1 -1 at " + textOf(total - 1.0)));
    // The damage takes the hull to total - 1, which is more than the two remaining cubes hold, so
    // it drops to total - cube. The log above shows that this second drop raises no event.
    EXPECT_DOUBLE_EQ(craft.hull().getDurability(), total - cube);
    // Destruction lowers the hull but not the maximum, unlike removeBlock in the next test, which
    // lowers the maximum too.
    EXPECT_EQ(craft.hull().getMaxDurability(), total);
    EXPECT_EQ(craft.scene.deletions[craft.entity], 0);
}

TEST(PlanMaxDurability, BuildingMovesTheMaximumAndTheHullTogether)
{
    DurabilityCraft craft;
    const double cube = craft.cube();
    // In cubes, the hull starts at 2 - 1 point of 3. The fourth cube adds one to both values,
    // giving 3 - 1 point of 4. Removing a cube then lowers the maximum to 3, and the hull still
    // fits below it.
    craft.hull().setDurability(2.0 * cube - 1.0);

    // Added capacity comes with the same health.
    craft.plan().addBlock(glm::vec3(0, 1, 0), glm::vec3(1), 0, -1, Color(), Material(0), Matrix(), 1);
    EXPECT_DOUBLE_EQ(craft.hull().getMaxDurability(), 4.0 * cube);
    EXPECT_DOUBLE_EQ(craft.hull().getDurability(), 3.0 * cube - 1.0);

    // Capacity taken away leaves the health that still fits.
    craft.plan().removeBlock(2);
    EXPECT_DOUBLE_EQ(craft.hull().getMaxDurability(), 3.0 * cube);
    EXPECT_DOUBLE_EQ(craft.hull().getDurability(), 3.0 * cube - 1.0);
}

TEST(PlanMaxDurability, StoredHullAboveTheMaximumStaysUntilTheNextClamp)
{
    DurabilityCraft craft;
    const double total = craft.total();
    DataStream stored;
    // The current durability comes first and the maximum second. Loading accepts a value above the
    // maximum as it stands.
    stored << total + 50.0 << total;
    craft.hull().deserialize(stored);
    EXPECT_EQ(craft.hull().getDurability(), total + 50.0);

    // Painting a block changes the plan, which clamps.
    craft.plan().setBlockColor(1, Color(0xFF000000u));
    EXPECT_EQ(craft.hull().getDurability(), total);
}

TEST(PlanMaxDurability, DestroyingTheLastBlockDeletesTheEntityOnce)
{
    DurabilityCraft craft(chainPlan(1));
    craft.plan().destroyBlock(0);
    EXPECT_TRUE(craft.plan().isEmpty());
    EXPECT_EQ(craft.scene.deletions[craft.entity], 1);
}

TEST(PlanMaxDurability, NeedsAPlanAtStartUpAndADurabilityAtTheFirstEvent)
{
    EntityDescriptor withoutPlan;
    withoutPlan.addComponent(cp::PlanMaxDurability());
    Entity first(nullptr);
    EXPECT_EQ(errorOf<std::runtime_error>([&] { first.createComponents(withoutPlan); }), "Component Plan not found");

    EntityDescriptor withoutDurability;
    withoutDurability.addComponent(cp::Plan());
    withoutDurability.addComponent(cp::PlanMaxDurability());
    Entity second(nullptr);
    // The error already comes out of createComponents, because creation itself brings the first
    // plan event, even for a plan without blocks.
    EXPECT_EQ(errorOf<std::runtime_error>([&] { second.createComponents(withoutDurability); }),
              "Component Durability not found");
}

TEST(PlanMaxDurability, CloneRegistersNowhere)
{
    DurabilityCraft craft;
    auto& original = craft.entity->get<cp::PlanMaxDurability>();
    const std::unique_ptr<cp::BaseComponent> clone(original.clone());
    EXPECT_EQ(clone->getType(), 204);
    EXPECT_EQ(clone->getEntity(), craft.entity);
    // The one receiver is the original. A clone that registered itself would pass each plan event
    // to the hull a second time.
    EXPECT_EQ(craft.plan().changeReceivers.size(), 1u);

    const std::unique_ptr<cp::BaseComponent> made(cp::createComponent(204));
    EXPECT_NE(dynamic_cast<cp::PlanMaxDurability*>(made.get()), nullptr);
}
