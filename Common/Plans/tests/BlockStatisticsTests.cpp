/*
 * Checks the statistics record itself and the function that fills it for one block. The first
 * group covers lookups, adding, subtracting, comparing and clearing, where sums over blocks are
 * treated apart from values that describe a plan as a whole. A map entry of zero means the same as
 * a missing one, which several tests depend on. The second group feeds a type id, volume, size and
 * material into empty statistics and compares the result with a table of expected values.
 */
#include "Plans/BlockStatistics.h"
#include "Plans/BlockTypeStatistics.h"

#include <functional>
#include <gtest/gtest.h>

namespace
{

// Fills the summed values and leaves those that arithmetic does not touch, such as extents and
// rotation, at their defaults. This lets sums and differences of it compare equal to an empty
// record.
BlockStatistics someBlock()
{
    BlockStatistics statistics;
    statistics.volume = 2.0;
    statistics.mass = 3.4;
    statistics.thrust = 5.0;
    statistics.durability = 4.0;
    statistics.shieldDurability = 6.0;
    statistics.cargoSpace = 0.4375;
    statistics.thrustX = 2700.0f;
    statistics.thrustY = 1350.0f;
    statistics.thrustZ = 900.0f;
    statistics.energyGeneration = 7.0;
    statistics.energyStorage = 8.0;
    statistics.hangarSpace = 9.0;
    statistics.blockCounts = {{1, 1}, {7, 2}};
    statistics.typeVolumes = {{1, 2.0}, {7, 0.5}};
    statistics.typeValues = {{1, 1'000'000.0}, {7, 9'900'000.0}};
    return statistics;
}

} // namespace

TEST(BlockStatistics, LookupsOfAbsentIdsGive0WithoutInserting)
{
    const BlockStatistics statistics = someBlock();
    EXPECT_EQ(statistics.getBlockCount(7), 2);
    EXPECT_EQ(statistics.getTypeVolume(7), 0.5);
    EXPECT_EQ(statistics.getTypeValue(1), 1'000'000.0);
    EXPECT_EQ(statistics.getTypeValueSum(), 10'900'000.0);

    BlockStatistics empty;
    EXPECT_EQ(empty.getBlockCount(3), 0);
    EXPECT_EQ(empty.getTypeVolume(3), 0.0);
    EXPECT_EQ(empty.getTypeValue(3), 0.0);
    EXPECT_EQ(empty.getTypeValueSum(), 0.0);
    // The lookups must not use the inserting operator[] of std::map, which would leave zero
    // entries behind.
    EXPECT_TRUE(empty.blockCounts.empty() && empty.typeVolumes.empty() && empty.typeValues.empty());
}

TEST(BlockStatistics, AddingThenSubtractingKeepsTheKeysAndEqualsEmpty)
{
    BlockStatistics statistics;
    statistics += someBlock();
    statistics += someBlock();
    EXPECT_EQ(statistics.volume, 4.0);
    EXPECT_EQ(statistics.thrustX, 5400.0f);
    EXPECT_EQ(statistics.getBlockCount(7), 4);
    EXPECT_EQ(statistics.getTypeValue(7), 19'800'000.0);

    statistics -= someBlock();
    statistics -= someBlock();
    // Equal to empty although the maps still hold keys 1 and 7 with zero; the exact map
    // comparisons below pin that down.
    EXPECT_EQ(statistics, BlockStatistics());
    EXPECT_EQ(statistics.volume, 0.0);
    EXPECT_EQ(statistics.hangarSpace, 0.0);
    EXPECT_EQ(statistics.blockCounts, (std::map<int, int>{{1, 0}, {7, 0}}));
    EXPECT_EQ(statistics.typeVolumes, (std::map<int, double>{{1, 0.0}, {7, 0.0}}));
    EXPECT_EQ(statistics.typeValues, (std::map<int, double>{{1, 0.0}, {7, 0.0}}));

    // Subtracting from an empty object inserts the keys with negative values.
    const BlockStatistics negative = BlockStatistics() - someBlock();
    EXPECT_EQ(negative.getBlockCount(7), -2);
    EXPECT_EQ(negative.mass, -3.4);
    // Adding the same block back cancels the negative entries, so the order of adding and
    // subtracting does not matter here.
    EXPECT_EQ(negative + someBlock(), BlockStatistics());
}

TEST(BlockStatistics, ArithmeticLeavesThePlanValues)
{
    BlockStatistics plan;
    plan.extentX = 1.0;
    plan.extentY = 2.0;
    plan.extentZ = 3.0;
    plan.yaw = 4.0;
    plan.pitch = 5.0;
    plan.roll = 6.0;
    plan.averageBlockSize = glm::vec3(1.0f, 2.0f, 3.0f);
    plan.centerOfMass = glm::vec3(4.0f, 5.0f, 6.0f);
    plan.inertia = glm::vec3(7.0f, 8.0f, 9.0f);

    BlockStatistics other = plan;
    other.extentX = 10.0;
    other.yaw = 10.0;
    other.inertia = glm::vec3(10.0f);

    // The left operand decides the values that do not add up: extentX stays 1 and does not become
    // 11.
    const BlockStatistics sum = plan + other;
    EXPECT_EQ(sum.extentX, 1.0);
    EXPECT_EQ(sum.yaw, 4.0);
    EXPECT_EQ(sum.centerOfMass, glm::vec3(4.0f, 5.0f, 6.0f));
    EXPECT_EQ(sum.inertia, glm::vec3(7.0f, 8.0f, 9.0f));
    // All summed values are zero in both, so the difference must equal the plan; subtracting the
    // extents or the rotation would show here.
    EXPECT_EQ(plan - other, plan);
}

TEST(BlockStatistics, EqualityTreatsAbsentKeysAs0)
{
    BlockStatistics withZeros;
    withZeros.blockCounts[4] = 0;
    withZeros.typeVolumes[4] = 0.0;
    withZeros.typeValues[4] = 0.0;
    EXPECT_EQ(withZeros, BlockStatistics());
    EXPECT_EQ(BlockStatistics(), withZeros);

    const auto differs = [](const std::function<void(BlockStatistics&)>& change)
    {
        BlockStatistics changed = someBlock();
        change(changed);
        // Compared in both directions, because a key may be missing on either side and a
        // comparison that walks one map alone would overlook it.
        return changed != someBlock() && someBlock() != changed;
    };
    EXPECT_TRUE(differs([](BlockStatistics& s) { s.blockCounts[9] = 1; }));
    EXPECT_TRUE(differs([](BlockStatistics& s) { s.typeVolumes[7] = 0.25; }));
    // Erasing counts as a change here because the lost value was 1,000,000; erasing a zero would
    // not.
    EXPECT_TRUE(differs([](BlockStatistics& s) { s.typeValues.erase(1); }));
    EXPECT_TRUE(differs([](BlockStatistics& s) { s.thrustZ = 901.0f; }));
    EXPECT_TRUE(differs([](BlockStatistics& s) { s.hangarSpace = 0.0; }));
    EXPECT_TRUE(differs([](BlockStatistics& s) { s.extentZ = 1.0; }));
    EXPECT_TRUE(differs([](BlockStatistics& s) { s.roll = 1.0; }));
    EXPECT_TRUE(differs([](BlockStatistics& s) { s.averageBlockSize.y = 1.0f; }));
    // The counter-check: with no change the helper must report equality, otherwise the lines above
    // would prove nothing.
    EXPECT_FALSE(differs([](BlockStatistics&) {}));
}

TEST(BlockStatistics, ClearEmptiesEverything)
{
    BlockStatistics statistics = someBlock();
    statistics.centerOfMass = glm::vec3(1.0f);
    statistics.clear();
    EXPECT_EQ(statistics, BlockStatistics());
    // The maps are checked separately, since equality would also accept keys left behind with
    // zero.
    EXPECT_TRUE(statistics.blockCounts.empty() && statistics.typeVolumes.empty() && statistics.typeValues.empty());
}

// Each row: a block type id with an effective volume, a box size and a
// material, and what the type adds to fresh statistics.
TEST(BlockTypeStatistics, AddsTheValuesOfEachType)
{
    struct Row
    {
        const char* type;
        int id;
        float volume;
        glm::vec3 size;
        MaterialType material;
        std::function<void(BlockStatistics&)> expect;
    };
    // The amounts grow with the volume, and some depend on the box as well. Cargo and hangar space
    // fit the product of each side less 0.5: for 2 by 3 by 4 that is 1.5 * 2.5 * 3.5 = 13.125,
    // times 3.5 for cargo and half of it for the hangar, so a side of 0.5 leaves no space. The
    // thruster's force along an axis falls with the size along it: 2700 for 1, 1350 for 2, 900 for
    // 3. Solar panels give the same in Iron and Vantrel, and an unknown id adds nothing.
    const Row rows[] = {
        {"Hull", 1, 1.0f, {1, 1, 1}, MaterialType::Iron, [](auto& s) { s.typeValues[1] = 500'000.0; }},
        {"Blank Hull", 2, 2.0f, {2, 1, 1}, MaterialType::Divaroz, [](auto& s) { s.typeValues[2] = 1'000'000.0; }},
        {"Engine",
         3,
         1.0f,
         {1, 1, 1},
         MaterialType::Iron,
         [](auto& s)
         {
             s.thrust = 4'500'000.0;
             s.typeValues[3] = 9'000'000.0;
         }},
        {"Engine",
         3,
         2.0f,
         {2, 1, 1},
         MaterialType::Divaroz,
         [](auto& s)
         {
             s.thrust = 9'000'000.0;
             s.typeValues[3] = 13'500'000.0;
         }},
        {"Cargo Bay", 5, 1.0f, {1, 1, 1}, MaterialType::Iron, [](auto& s) { s.cargoSpace = 0.4375; }},
        {"Cargo Bay", 5, 2.0f, {0.5f, 2, 2}, MaterialType::Iron, [](auto&) {}},
        {"Cargo Bay", 5, 24.0f, {2, 3, 4}, MaterialType::Divaroz, [](auto& s) { s.cargoSpace = 45.9375; }},
        {"Crew Quarters", 6, 1.0f, {1, 1, 1}, MaterialType::Iron, [](auto& s) { s.typeValues[6] = 5'000'000.0; }},
        {"Thruster",
         7,
         6.0f,
         {1, 2, 3},
         MaterialType::Iron,
         [](auto& s)
         {
             s.thrustX = 2700.0f;
             s.thrustY = 1350.0f;
             s.thrustZ = 900.0f;
             s.typeValues[7] = 9'900'000.0;
         }},
        {"Thruster",
         7,
         6.0f,
         {1, 2, 3},
         MaterialType::Divaroz,
         [](auto& s)
         {
             s.thrustX = 2700.0f;
             s.thrustY = 1350.0f;
             s.thrustZ = 900.0f;
             s.typeValues[7] = 7'425'000.0;
         }},
        {"Hangar", 10, 24.0f, {2, 3, 4}, MaterialType::Iron, [](auto& s) { s.hangarSpace = 6.5625; }},
        {"Hangar", 10, 0.125f, {0.5f, 0.5f, 0.5f}, MaterialType::Iron, [](auto&) {}},
        {"Shield Generator",
         50,
         2.0f,
         {2, 1, 1},
         MaterialType::Devoriv,
         [](auto& s)
         {
             s.shieldDurability = 315.0;
             s.typeValues[50] = 46'875'000.0;
         }},
        {"Energy Container",
         51,
         1.0f,
         {1, 1, 1},
         MaterialType::Divaroz,
         [](auto& s) { s.energyStorage = 375'000'000.0; }},
        {"Generator", 52, 2.0f, {2, 1, 1}, MaterialType::Devoriv, [](auto& s) { s.energyGeneration = 187'500'000.0; }},
        {"Integrity Field Generator",
         53,
         1.0f,
         {1, 1, 1},
         MaterialType::Divaroz,
         [](auto& s) { s.typeValues[53] = 9'375'000.0; }},
        {"Computer Core", 54, 2.0f, {2, 1, 1}, MaterialType::Devoriv, [](auto& s) { s.typeValues[54] = 18'750'000.0; }},
        {"Solar Panel", 60, 2.0f, {2, 1, 1}, MaterialType::Iron, [](auto& s) { s.energyGeneration = 10'000'000.0; }},
        {"Solar Panel", 60, 2.0f, {2, 1, 1}, MaterialType::Vantrel, [](auto& s) { s.energyGeneration = 10'000'000.0; }},
        {"Armor", 4, 1.0f, {1, 1, 1}, MaterialType::Iron, [](auto&) {}},
        {"Edge Armor (another id)", 100, 1.0f, {1, 1, 1}, MaterialType::Iron, [](auto&) {}},
        {"unknown id", -1, 1.0f, {1, 1, 1}, MaterialType::Iron, [](auto&) {}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::string(row.type) + " of " + Material(row.material).getName());
        BlockStatistics statistics;
        addBlockTypeStatistics(statistics, row.id, row.volume, row.size, Material(row.material));
        // The row writes its expected values into an empty record, so a value the type adds
        // without the row naming it also fails the comparison.
        BlockStatistics expected;
        row.expect(expected);
        EXPECT_EQ(statistics, expected);
        // Only the type's own key, and only where it requires energy.
        EXPECT_EQ(statistics.typeValues.size(), expected.typeValues.size());
        // Block counts and type volumes are left to the caller; this function does not touch them.
        EXPECT_TRUE(statistics.blockCounts.empty() && statistics.typeVolumes.empty());
    }
}

TEST(BlockTypeStatistics, EfficiencyChangesTheEnergyRequirement)
{
    const Material vantrel(MaterialType::Vantrel);
    BlockStatistics engine;
    addBlockTypeStatistics(engine, 3, 1.0f, {1, 1, 1}, vantrel);
    // The thrust equals that of an Iron engine of the same volume. A better material lowers the
    // energy needed instead: 4,500,000 * (1 + 1 / 2.35) is about 6,414,894, against 9,000,000 for
    // Iron.
    EXPECT_EQ(engine.thrust, 4'500'000.0);
    EXPECT_DOUBLE_EQ(engine.getTypeValue(3), 4'500'000.0 * (1.0 + 1.0 / 2.35));

    BlockStatistics shield;
    addBlockTypeStatistics(shield, 50, 1.0f, {1, 1, 1}, vantrel);
    EXPECT_DOUBLE_EQ(shield.shieldDurability, 11.390625 * 70.0);
    // For the shield the factor works the other way and multiplies the requirement: 2.35 *
    // 18,750,000 = 44,062,500.
    EXPECT_DOUBLE_EQ(shield.getTypeValue(50), 2.35 * 18'750'000.0);

    BlockStatistics integrity;
    addBlockTypeStatistics(integrity, 53, 1.0f, {1, 1, 1}, Material(MaterialType::Titanium));
    // The same amount as in the Divaroz row of the table, so the requirement of this type does not
    // change between the two materials.
    EXPECT_DOUBLE_EQ(integrity.getTypeValue(53), 9'375'000.0);
}

TEST(BlockTypeStatistics, AddsToTheRequirementAlreadyThere)
{
    BlockStatistics statistics;
    statistics.typeValues[1] = 250'000.0;
    addBlockTypeStatistics(statistics, 1, 1.0f, {1, 1, 1}, Material());
    // The 500,000 of one unit of hull comes on top of the 250,000 already stored, so calling the
    // function block after block builds up a total.
    EXPECT_EQ(statistics.getTypeValue(1), 750'000.0);
}
