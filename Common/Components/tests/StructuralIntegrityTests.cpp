/*
 * Checks which blocks a generator's field protects, how much energy it asks for, when receivers
 * are told, and what protection does to damage. Field puts a row of cubes into an entity's plan,
 * adds the integrity component and has it compute protectedBlocks from that plan. Once
 * initialize() has run, later plan changes reach the component through the plan's changeReceivers.
 * The energy factor then decides whether a listed block is really protected when it is asked about
 * or hit.
 */
#include "Components/StructuralIntegrity.h"

#include "Components/BspTree.h"
#include "Components/Entity.h"
#include "Components/tests/ComponentTesting.h"
#include "Components/tests/PlanTesting.h"
#include "Plans/BlockPlan.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{

class IntegrityLog final : public cp::StructuralIntegrity::CallbackReceiver
{
public:
    void onIntegrityChanged(const cp::StructuralIntegrity&) override { ++changes; }

    int changes = 0;
};

// A row of hull cubes at x = 0 .. count-1, with a generator at x = 0 when asked.
BlockPlan rowPlan(int count, bool generator)
{
    BlockPlan plan;
    // The root has parent -1 and is added whatever the count, so a count of 0 still gives one
    // block. Each further cube hangs on the one before it: cube 3 has parent 2.
    plan.addBlock(glm::vec3(0.0f), glm::vec3(1.0f), -1, 0, Color(0xFF808080u), Material(0), Matrix(),
                  generator ? cp::StructuralIntegrity::generatorType : 1);
    for (int i = 1; i < count; ++i)
        addCube(plan, float(i), i - 1, i);
    return plan;
}

// The receivers keep the address of log, and both pointers refer to components held by entity, so
// a Field must stay where it was built and not be copied.
struct Field
{
    explicit Field(const BlockPlan& blocks) : entity(nullptr)
    {
        plan = addComponentOf<cp::Plan>(entity);
        plan->setPlan(blocks);
        integrity = addComponentOf<cp::StructuralIntegrity>(entity);
        integrity->receivers.insert(&log);
        // The plan was set before this component existed, so the list is computed by a direct
        // call. The log is already attached and counts a first list that is not empty.
        integrity->onBlockPlanChanged(*plan);
    }

    Entity entity;
    cp::Plan* plan = nullptr;
    cp::StructuralIntegrity* integrity = nullptr;
    IntegrityLog log;
};

} // namespace

TEST(StructuralIntegrity, AGeneratorProtectsABoxNineAndAHalfTimesItsSize)
{
    // The unit generator's field reaches 4.6875 along the row.
    Field field(rowPlan(10, true));
    // The box ends at x = 4.6875. Cube 5 spans 4.5 to 5.5 and is protected because the box reaches
    // its edge, though not its centre; cube 6 starts at 5.5 and is left out.
    EXPECT_EQ(field.integrity->protectedBlocks, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(field.log.changes, 1);
    // One unit of generator asks 9375000 per second.
    EXPECT_DOUBLE_EQ(field.integrity->getRequiredEnergy(), 9'375'000.0);

    // Computing again from the same plan gives an equal list, so the receivers are not called a
    // second time.
    field.integrity->onBlockPlanChanged(*field.plan);
    EXPECT_EQ(field.log.changes, 1);
}

TEST(StructuralIntegrity, ReceiversHearOnlyAListThatChangedAndReadTheNewOne)
{
    class ReadsTheList final : public cp::StructuralIntegrity::CallbackReceiver
    {
    public:
        void onIntegrityChanged(const cp::StructuralIntegrity& integrity) override
        {
            seen.push_back(integrity.protectedBlocks);
        }
        std::vector<std::vector<int>> seen;
    };

    Field field(rowPlan(10, true));
    ReadsTheList reader;
    // The reader joins after Field's first computation, so that list is not in seen. The
    // initialize() call then lets the removals below reach the component through the plan.
    field.integrity->receivers.insert(&reader);
    field.integrity->initialize();
    field.plan->removeBlock(9); // outside the field: the same list
    EXPECT_TRUE(reader.seen.empty());
    field.plan->removeBlock(5);
    // The callback runs after protectedBlocks has been replaced: the copy taken inside it already
    // lacks block 5.
    EXPECT_EQ(reader.seen, (std::vector<std::vector<int>>{{0, 1, 2, 3, 4}}));
}

TEST(StructuralIntegrity, TheEntitysTreeAndATreeOfItsOwnFindTheSameBlocks)
{
    Entity entity(nullptr);
    auto* plan = addComponentOf<cp::Plan>(entity);
    addComponentOf<cp::BspTree>(entity);
    auto* integrity = addComponentOf<cp::StructuralIntegrity>(entity);
    integrity->initialize();
    EXPECT_EQ(plan->changeReceivers.count(integrity), 1u);
    // The plan rebuilds the entity's tree before it tells the field.
    plan->setPlan(rowPlan(10, true));
    EXPECT_EQ(integrity->protectedBlocks, (std::vector<int>{0, 1, 2, 3, 4, 5}));

    Entity bare(nullptr);
    auto* alone = addComponentOf<cp::StructuralIntegrity>(bare);
    // With neither a plan nor a tree in the entity, initialize() has to return without throwing.
    EXPECT_NO_THROW(alone->initialize());
}

TEST(StructuralIntegrity, ACloneKeepsListDemandAndFactorButNoReceivers)
{
    Field field(rowPlan(10, true));
    field.integrity->setEnergyFactor(0.5f);
    // The caller owns what clone() returns, hence the unique_ptr.
    const std::unique_ptr<cp::BaseComponent> made(field.integrity->clone());
    const auto& clone = dynamic_cast<const cp::StructuralIntegrity&>(*made);
    EXPECT_EQ(clone.protectedBlocks, field.integrity->protectedBlocks);
    // The demand is not scaled by the factor: at 0.5 it is still the full amount.
    EXPECT_DOUBLE_EQ(clone.getRequiredEnergy(), 9'375'000.0);
    EXPECT_FLOAT_EQ(clone.getEnergyFactor(), 0.5f);
    EXPECT_EQ(clone.getEntity(), &field.entity);
    EXPECT_TRUE(clone.receivers.empty());
}

TEST(StructuralIntegrity, WithoutGeneratorsNothingIsProtected)
{
    Field field(rowPlan(4, false));
    EXPECT_TRUE(field.integrity->protectedBlocks.empty());
    EXPECT_DOUBLE_EQ(field.integrity->getRequiredEnergy(), 0.0);
    // The list was empty before and stays empty, which does not count as a change.
    EXPECT_EQ(field.log.changes, 0);
    field.integrity->setEnergyFactor(1.0f);
    EXPECT_FALSE(field.integrity->isProtected(1));
}

TEST(StructuralIntegrity, TheEnergyFactorDecidesTheProtection)
{
    Field field(rowPlan(10, true));
    // Repeating the switch catches an answer that varies between calls or sticks to the previous
    // factor. Block 8 is not in the list, so even full energy does not protect it.
    for (int i = 0; i < 20; ++i)
    {
        field.integrity->setEnergyFactor(1.0f);
        EXPECT_TRUE(field.integrity->isProtected(3));
        EXPECT_FALSE(field.integrity->isProtected(8));
        field.integrity->setEnergyFactor(0.0f);
        EXPECT_FALSE(field.integrity->isProtected(3));
    }
}

TEST(StructuralIntegrity, AProtectedBlockKeepsItsDurabilityWhileReceiversHearTheHit)
{
    Field field(rowPlan(10, true));
    field.integrity->setEnergyFactor(1.0f);
    EventLog log;
    RecordingPlanReceiver receiver(log);
    receiver.listenTo(*field.plan);
    const float before = field.plan->getBlock(2)->durability;
    // Block 2 is listed and the factor is 1, so the hit takes nothing off, yet it is still
    // reported with its full 0.25.
    field.plan->inflictDamage(0.25f, 2, 7);
    EXPECT_FLOAT_EQ(field.plan->getBlock(2)->durability, before);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("onBlockDamaged"), std::string::npos);
    EXPECT_NE(log[0].find("0.25"), std::string::npos);

    field.plan->inflictDamage(0.25f, 8, 7);
    EXPECT_FLOAT_EQ(field.plan->getBlock(8)->durability, field.plan->getBlock(8)->maxDurability - 0.25f);
}

TEST(StructuralIntegrity, AFieldAddedAfterAHitHoldsTheNextOne)
{
    Entity entity(nullptr);
    auto* plan = addComponentOf<cp::Plan>(entity);
    plan->setPlan(rowPlan(4, true));
    const float full = plan->getBlock(1)->durability;
    plan->inflictDamage(0.25f, 1, -1);
    EXPECT_FLOAT_EQ(plan->getBlock(1)->durability, full - 0.25f);

    auto* integrity = addComponentOf<cp::StructuralIntegrity>(entity);
    integrity->initialize();
    integrity->setEnergyFactor(1.0f);
    // setPlan ran before the field was added, so the plan announces itself once more. The second
    // hit then leaves full - 0.25 instead of full - 0.5.
    plan->onBlockPlanChanged();
    plan->inflictDamage(0.25f, 1, -1);
    EXPECT_FLOAT_EQ(plan->getBlock(1)->durability, full - 0.25f);
}

TEST(StructuralIntegrity, ConsumerIdentity)
{
    const cp::StructuralIntegrity integrity;
    EXPECT_EQ(integrity.getName(), "Integrity");
    EXPECT_EQ(integrity.getIcon(), "data/textures/icons/integrity.png");
    EXPECT_EQ(integrity.getDefaultPriority(), 3);
}
