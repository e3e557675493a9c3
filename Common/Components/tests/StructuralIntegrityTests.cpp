#include "Components/StructuralIntegrity.h"

#include "Components/Entity.h"
#include "Components/tests/PlanTesting.h"
#include "Plans/BlockPlan.h"

#include <gtest/gtest.h>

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
    plan.addBlock(glm::vec3(0.0f), glm::vec3(1.0f), -1, 0, Color(0xFF808080u), Material(0), Matrix(),
                  generator ? cp::StructuralIntegrity::generatorType : 1);
    for (int i = 1; i < count; ++i)
        addCube(plan, float(i), i - 1, i);
    return plan;
}

struct Field
{
    explicit Field(const BlockPlan& blocks) : entity(nullptr)
    {
        plan = static_cast<cp::Plan*>(entity.addComponent(int(cp::ComponentType::Plan)));
        plan->setPlan(blocks);
        integrity =
            static_cast<cp::StructuralIntegrity*>(entity.addComponent(int(cp::ComponentType::StructuralIntegrity)));
        integrity->receivers.insert(&log);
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
    Field field(rowPlan(10, true));
    EXPECT_EQ(field.integrity->protectedBlocks, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(field.log.changes, 1);

    field.integrity->onBlockPlanChanged(*field.plan);
    EXPECT_EQ(field.log.changes, 1);
}

TEST(StructuralIntegrity, WithoutGeneratorsNothingIsProtected)
{
    Field field(rowPlan(4, false));
    EXPECT_TRUE(field.integrity->protectedBlocks.empty());
    EXPECT_DOUBLE_EQ(field.integrity->getRequiredEnergy(), 0.0);
    EXPECT_EQ(field.log.changes, 0);
    field.integrity->setEnergyFactor(1.0f);
    EXPECT_FALSE(field.integrity->isProtected(1));
}

TEST(StructuralIntegrity, TheEnergyFactorDecidesTheProtection)
{
    Field field(rowPlan(10, true));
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
    field.plan->inflictDamage(0.25f, 2, 7);
    EXPECT_FLOAT_EQ(field.plan->getBlock(2)->durability, before);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("onBlockDamaged"), std::string::npos);
    EXPECT_NE(log[0].find("0.25"), std::string::npos);

    field.plan->inflictDamage(0.25f, 8, 7);
    EXPECT_FLOAT_EQ(field.plan->getBlock(8)->durability, field.plan->getBlock(8)->maxDurability - 0.25f);
}

TEST(StructuralIntegrity, ConsumerIdentity)
{
    const cp::StructuralIntegrity integrity;
    EXPECT_EQ(integrity.getName(), "Integrity");
    EXPECT_EQ(integrity.getIcon(), "data/textures/icons/integrity.png");
    EXPECT_EQ(integrity.getDefaultPriority(), 3);
}
