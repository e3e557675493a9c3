/*
 * Tests the ship summary: its stream layout, its ownership of the block plan, and how it is built
 * from a craft entity. Helpers turn summaries and plans into bytes, so that plans held by
 * different objects can be compared by content, while pointer comparisons show whether a plan
 * object was copied, moved or replaced. A small fixture builds a craft with a damaged plan inside
 * a scene. The tests then check that stored plans come back repaired, that the source stays
 * damaged, and that a failed read changes nothing.
 */
#include "Game/ShipInfo.h"

#include "Components/CargoBay.h"
#include "Components/EntityType.h"
#include "Components/Name.h"
#include "Components/Plan.h"
#include "Components/tests/PlanTesting.h"
#include "Persistence/DataStream.h"
#include "Persistence/tests/StreamTesting.h"
#include "Plans/BlockPlan.h"
#include "Plans/BlockStatistics.h"
#include "Scene/tests/TestScene.h"
#include "Utilities/TradingGood.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace
{

// Also serves as a snapshot of a whole summary, plan included, for before and after comparisons.
std::vector<uint8_t> shipInfoBytes(const ShipInfo& info)
{
    DataStream stream;
    info.serialize(stream);
    return bytesOf(stream);
}

// Three cubes, the middle one down to a quarter of its durability.
BlockPlan damagedShipInfoPlan()
{
    BlockPlan plan = chainPlan(3);
    BlockPlanItem& middle = *plan.getBlock(1);
    middle.durability = middle.maxDurability * 0.25f;
    return plan;
}

// Every block at the durability that a fresh block of its kind has.
void expectShipInfoPlanAtFullDurability(const BlockPlan& plan)
{
    // A reset copy supplies the expected maximum for its blocks, so a plan with a wrong maximum
    // fails even if its durability equals that maximum.
    BlockPlan repaired(plan);
    repaired.resetDurability();
    // The loop indexes both plans by the same position, so a size mismatch must end the helper
    // here. ASSERT returns from this helper only, and the calling test carries on.
    ASSERT_EQ(plan.size(), repaired.size());
    for (size_t i = 0; i < plan.size(); ++i)
    {
        SCOPED_TRACE(i);
        // Without this check a block with both values at zero would pass as fully repaired.
        EXPECT_GT(plan.getItems()[i].maxDurability, 0.0f);
        EXPECT_EQ(plan.getItems()[i].maxDurability, repaired.getItems()[i].maxDurability);
        EXPECT_EQ(plan.getItems()[i].durability, plan.getItems()[i].maxDurability);
    }
}

void expectSameShipInfoFields(const ShipInfo& actual, const ShipInfo& expected)
{
    EXPECT_EQ(actual.name, expected.name);
    EXPECT_EQ(actual.cargo, expected.cargo);
    EXPECT_EQ(actual.coordinates, expected.coordinates);
    EXPECT_EQ(actual.timeSincePayday, expected.timeSincePayday);
    EXPECT_EQ(actual.crewPayment, expected.crewPayment);
    EXPECT_EQ(actual.entityType, expected.entityType);
    // The plan pointers differ between summaries by design, so the plans are compared by their
    // streamed bytes. Both pointers must be set.
    EXPECT_EQ(streamFormOf(*actual.plan), streamFormOf(*expected.plan));
}

TradingGood shipInfoGood(const std::string& name)
{
    return TradingGood(name, name, "", "", 10.0f, 1.0f);
}

// A craft of its own scene at (3, -4): entity type, name, cargo bay and plan.
struct ShipInfoCraft
{
    ShipInfoCraft()
    {
        EntityDescriptor descriptor;
        descriptor.addComponent(cp::EntityType(1, nullptr));
        // The result of addComponent has to be cast back to the component's own type before its
        // setters can be reached.
        static_cast<cp::Name&>(*descriptor.addComponent(cp::Name())).setName("Alpha");
        static_cast<cp::Plan&>(*descriptor.addComponent(cp::Plan())).setPlan(damagedShipInfoPlan());
        descriptor.addComponent(cp::CargoBay());
        entity = scene.createEntity(descriptor);
        // Cargo space is set by hand once the entity exists. The 1000 leaves ample room for the
        // 100 units that the summary test loads.
        BlockStatistics hold;
        hold.cargoSpace = 1000;
        entity->get<cp::Plan>().applyToPlan(hold);
    }

    // The scene is declared before the entity pointer and is ready when the constructor body
    // creates the craft in it. Its coordinates are the ones the summary must report.
    TestScene scene{nullptr, Coordinates(3, -4)};
    Entity* entity = nullptr;
};

} // namespace

TEST(ShipInfo, DefaultSummaryIsAnEmptyShipIn33Bytes)
{
    const ShipInfo info;
    EXPECT_EQ(info.entityType, 1);
    ASSERT_NE(info.plan, nullptr);
    EXPECT_EQ(info.plan->size(), 0u);

    // Two empty texts take 4 length bytes apiece, the coordinates take 4 and the floats 8, which
    // makes 20. The entity type and the empty plan add 4 and 9 for a total of 33.
    std::vector<uint8_t> expected(20, 0x00);                   // name, cargo, coordinates, two floats
    expected.insert(expected.end(), {0x01, 0x00, 0x00, 0x00}); // entity type 1
    expected.insert(expected.end(), 9, 0x00);                  // empty plan
    EXPECT_EQ(shipInfoBytes(info), expected);
}

TEST(ShipInfo, StreamsFieldsThenPlan)
{
    ShipInfo info("A", Coordinates(3, -4), 250.0f, chainPlan(2));
    info.cargo = "Ore";
    info.timeSincePayday = 1.5f;
    info.entityType = 3;

    std::vector<uint8_t> expected = {
        0x01, 0x00, 0x00, 0x00, 'A',           // name
        0x03, 0x00, 0x00, 0x00, 'O', 'r', 'e', // cargo
        0x03, 0x00, 0xFC, 0xFF,                // coordinates (3, -4)
        0x00, 0x00, 0xC0, 0x3F,                // time since payday 1.5
        0x00, 0x00, 0x7A, 0x43,                // crew payment 250
        0x03, 0x00, 0x00, 0x00,                // entity type
    };
    // The plan comes last, in the same form as when it is streamed on its own, with nothing
    // between it and the entity type.
    const std::vector<uint8_t> planBytes = streamFormOf(*info.plan);
    expected.insert(expected.end(), planBytes.begin(), planBytes.end());
    EXPECT_EQ(shipInfoBytes(info), expected);
}

TEST(ShipInfo, RoundTripsIntoANewPlanObject)
{
    ShipInfo filled("Beta", Coordinates(-499, 500), 80.0f, chainPlan(3));
    filled.cargo = "Ice, Ore";
    filled.timeSincePayday = 12.25f;
    filled.entityType = 3;
    const ShipInfo empty;
    // The braced list below needs a single pointer type. Taking the address through this const
    // reference gives const ShipInfo*, the same as for the empty summary.
    const ShipInfo& filledSource = filled;
    for (const ShipInfo* source : {&filledSource, &empty})
    {
        SCOPED_TRACE(source->name);
        DataStream stream = streamOf(shipInfoBytes(*source));
        // The target starts with other values, so reading the empty summary also proves that old
        // contents are overwritten and not merely left at defaults.
        ShipInfo read("Old", Coordinates(1, 1), 5.0f, chainPlan(1));
        // Kept for its address only, since the read may free the old plan. The addresses are
        // certain to differ only if the new plan is made before the old one is released.
        const BlockPlan* oldPlan = read.plan.get();
        read.deserialize(stream);
        EXPECT_EQ(stream.getBytesLeft(), 0u);
        expectSameShipInfoFields(read, *source);
        EXPECT_NE(read.plan.get(), oldPlan);
        EXPECT_NE(read.plan.get(), source->plan.get());
    }
}

TEST(ShipInfo, CopiesOwnTheirPlanAndMovesHandItOver)
{
    const ShipInfo source("Gamma", Coordinates(2, 2), 10.0f, chainPlan(2));
    const std::vector<uint8_t> sourcePlan = streamFormOf(*source.plan);

    ShipInfo copy(source);
    ShipInfo assigned;
    assigned = source;
    for (ShipInfo* changed : {&copy, &assigned})
    {
        expectSameShipInfoFields(*changed, source);
        EXPECT_NE(changed->plan.get(), source.plan.get());
        // Changing a block in the copy must leave the source's plan bytes as they were, which a
        // shared plan would not.
        changed->plan->setBlockMaterial(1, Material(2));
        EXPECT_EQ(streamFormOf(*source.plan), sourcePlan);
    }

    // The same plan object must pass through move construction and then move assignment, so its
    // address stays the same to the end.
    const BlockPlan* copiedPlan = copy.plan.get();
    ShipInfo moved(std::move(copy));
    EXPECT_EQ(moved.plan.get(), copiedPlan);
    ShipInfo moveAssigned;
    moveAssigned = std::move(moved);
    EXPECT_EQ(moveAssigned.plan.get(), copiedPlan);
}

TEST(ShipInfo, StoredPlansComeBackAtFullDurability)
{
    const BlockPlan damaged = damagedShipInfoPlan();
    ASSERT_TRUE(damaged.hasDamagedBlocks());

    // A plan can enter a summary by copy, by move or through the constructor, and all three routes
    // must repair it.
    ShipInfo byCopy;
    byCopy.setPlan(damaged);
    ShipInfo byMove;
    byMove.setPlan(damagedShipInfoPlan());
    ShipInfo constructed("Delta", Coordinates(), 0.0f, damaged);

    for (const ShipInfo* info : {&byCopy, &byMove, &constructed})
    {
        EXPECT_EQ(info->plan->size(), 3u);
        expectShipInfoPlanAtFullDurability(*info->plan);
    }
    // The repair is done on the summary's own plan, not on the one passed in.
    EXPECT_TRUE(damaged.hasDamagedBlocks());
}

TEST(ShipInfo, SummarisesACraftInItsScene)
{
    ShipInfoCraft craft;
    auto& bay = craft.entity->get<cp::CargoBay>();
    bay.addCargo(shipInfoGood("Coal"), 10);
    bay.addCargo(shipInfoGood("Gold"), 30);
    bay.addCargo(shipInfoGood("Steel"), 40);
    bay.addCargo(shipInfoGood("Water"), 20);
    // Shows that the coal really is in the bay, so its absence from the cargo text below comes
    // from the ranking.
    ASSERT_EQ(bay.getCargoAmount("Coal"), 10);
    ASSERT_TRUE(craft.entity->get<cp::Plan>().getBlockPlan().hasDamagedBlocks());

    const ShipInfo info(*craft.entity);
    EXPECT_EQ(info.name, "Alpha");
    // The text names the three largest amounts in falling order: 40 steel, 30 gold and 20 water.
    // The 10 coal come fourth and are left out.
    EXPECT_EQ(info.cargo, "Steel, Gold, Water");
    EXPECT_EQ(info.coordinates, Coordinates(3, -4));
    EXPECT_EQ(info.entityType, 1);
    EXPECT_EQ(info.timeSincePayday, 0.0f);
    EXPECT_EQ(info.crewPayment, 0.0f);
    EXPECT_EQ(info.plan->size(), 3u);
    expectShipInfoPlanAtFullDurability(*info.plan);
    // Summarising must not repair the craft itself.
    EXPECT_TRUE(craft.entity->get<cp::Plan>().getBlockPlan().hasDamagedBlocks());
}

TEST(ShipInfo, CraftWithoutEntityTypeMakesNoSummary)
{
    Entity nameless(nullptr);
    nameless.addComponent(cp::Name());
    // The missing component is reported twice, as a printed line and as an exception, so output is
    // captured around the call. The exception has to be caught before the capture is ended on the
    // next line.
    testing::internal::CaptureStdout();
    const std::string error = errorOf<std::runtime_error>([&] { ShipInfo info(nameless); });
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Component EntityType not found\n");
    EXPECT_EQ(error, "Component EntityType not found");
}

TEST(ShipInfo, CraftOutsideAnySceneWithoutOptionalPartsGetsDefaults)
{
    Entity station(nullptr);
    // The entity type is the one component a summary cannot do without. Name, cargo bay, plan and
    // scene are lacking here, and their fields fall back to defaults.
    station.addComponent(cp::EntityType(3, nullptr));

    const ShipInfo info(station);
    EXPECT_EQ(info.entityType, 3);
    EXPECT_EQ(info.coordinates, Coordinates(0, 0));
    EXPECT_EQ(info.name, "");
    EXPECT_EQ(info.cargo, "");
    ASSERT_NE(info.plan, nullptr);
    EXPECT_EQ(info.plan->size(), 0u);
}

TEST(ShipInfo, BadStreamsFailAndLeaveTheSummaryUnchanged)
{
    const ShipInfo full("Epsilon", Coordinates(7, 8), 3.0f, chainPlan(2));
    const std::vector<uint8_t> bytes = shipInfoBytes(full);

    // The fields before the plan take 31 bytes here: 11 for the name, 4 for the empty cargo, 4 for
    // coordinates, 8 for the floats and 4 for the entity type. From length 31 on the cut falls
    // inside the plan, so the fields may not be stored until the plan has been read too.
    for (size_t length = 0; length < bytes.size(); ++length)
    {
        SCOPED_TRACE(length);
        DataStream stream = streamOf(std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(length)));
        ShipInfo target("Old", Coordinates(1, 1), 5.0f, chainPlan(1));
        const BlockPlan* oldPlan = target.plan.get();
        const std::vector<uint8_t> before = shipInfoBytes(target);
        EXPECT_NE(accessErrorOf([&] { target.deserialize(stream); }), "");
        EXPECT_EQ(shipInfoBytes(target), before);
        // Equal bytes alone would also allow an identical new plan. The old object itself must
        // still be in place.
        EXPECT_EQ(target.plan.get(), oldPlan);
    }
}
