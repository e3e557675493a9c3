/*
 * Checks the answer given when a block is to be placed on a craft: 0 for accepted, otherwise a
 * code for the refusal. Each test builds a craft, passes a candidate block to checkBlockPlacement
 * and compares both the code and the error text. The text is filled with a marker beforehand,
 * which shows whether a call wrote to it. The two overloads differ here: on success the short one
 * leaves the text alone, the one with indices empties it.
 */
#include "Components/BlockPlacement.h"
#include "PlacementTesting.h"

#include <gtest/gtest.h>
#include <string>

namespace
{

const std::string overlapText = "The block overlaps too much with another block.";
const std::string untouchedText = "The block does not touch another block.";
const std::string turretText = "The block must not touch a turret.";

// Cubes 0, 1, 2 along x from -0.5 to 2.5, a hologram block 3 floating at
// (0, 3, 0), and a turret of size 1 standing on block 1's upper face: its box
// spans x 0.5 to 1.5, y 0.5 to 1.5.
struct BuiltCraft : PlacementCraft
{
    BuiltCraft() : PlacementCraft(withHologram()) { addTurret(1.0f, mountOn(3, {1.0f, 0.5f, 0.0f})); }

    // Has to be static: it runs to make the argument of the base constructor, before the object
    // exists.
    static BlockPlan withHologram()
    {
        BlockPlan plan = chainPlan(3);
        addBlockAt(plan, {0.0f, 3.0f, 0.0f}, 0, glm::vec3(1.0f), hologramType);
        return plan;
    }
};

} // namespace

TEST(BlockPlacement, AnswersEachPlacementWithItsCodeAndText)
{
    struct Case
    {
        const char* name;
        Block::Block block;
        int code;
        std::string text;
    };
    // At y = 0.75 the cube spans 0.25 to 1.25 and shares a quarter of its volume with block 0,
    // which is still allowed; at 0.5 it shares half and is refused. A gap of 0.01 already counts
    // as not touching.
    const Case cases[] = {
        {"on block 0", blockAt({0, 0, 0}), 1, overlapText},
        {"half into block 0", blockAt({0, 0.5f, 0}), 1, overlapText},
        {"a quarter into block 0", blockAt({0, 0.75f, 0}), 0, ""},
        {"sharing block 2's upper x face", blockAt({3, 0, 0}), 0, ""},
        {"sharing block 0's lower x face", blockAt({-1, 0, 0}), 0, ""},
        {"sharing block 0's lower y face", blockAt({0, -1, 0}), 0, ""},
        {"0.01 above block 0", blockAt({0, 1.01f, 0}), 2, untouchedText},
        {"0.01 beyond block 2", blockAt({3.01f, 0, 0}), 2, untouchedText},
        {"a hologram beside the hologram", blockAt({0, 4, 0}, hologramType), 0, ""},
        {"a hologram beside block 2", blockAt({3, 0, 0}, hologramType), 0, ""},
        {"a hologram alone", blockAt({0, 6, 0}, hologramType), 2, untouchedText},
        // Holograms hold nothing up.
        {"a cube beside the hologram", blockAt({0, 4, 0}), 2, untouchedText},
        {"on block 2 against the turret's side", blockAt({2, 1, 0}), 3, turretText},
        {"in front of the turret", blockAt({1, 1, 1}), 3, turretText},
    };
    // One craft serves all the cases, so a check must leave it unchanged.
    BuiltCraft craft;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string error = "earlier text";
        EXPECT_EQ(gut::checkBlockPlacement(craft.entity, c.block, error), c.code);
        EXPECT_EQ(error, c.code == 0 ? "earlier text" : c.text);
    }
}

TEST(BlockPlacement, LeavesTheTextOfAMissingPlanOrTree)
{
    struct Case
    {
        const char* name;
        PlacementParts parts;
        int code;
    };
    // A block at (5, 5, 5) touches nothing, yet the answer is 5 or 6 and not 2: the missing
    // component is noticed before the contact is judged.
    const Case cases[] = {
        {"no plan", {.plan = false, .tree = true, .turrets = false}, 5},
        {"no tree", {.plan = true, .tree = false, .turrets = false}, 6},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PlacementCraft craft(chainPlan(1), c.parts);
        std::string error = "earlier text";
        EXPECT_EQ(gut::checkBlockPlacement(craft.entity, blockAt({5, 5, 5}), error), c.code);
        EXPECT_EQ(error, "earlier text");
    }
}

TEST(BlockPlacement, OnlyTheRootOfAPartHasToTouch)
{
    BuiltCraft craft;
    const Block::Block floating = blockAt({0, 1.01f, 0});
    std::string error = "earlier text";
    // The same floating block passes with the numbers 4 and 0 and fails with 4 and 4: equal
    // numbers mark it as the root.
    EXPECT_EQ(gut::checkBlockPlacement(craft.entity, floating, 4, 0, error), 0);
    EXPECT_EQ(error, "");
    EXPECT_EQ(gut::checkBlockPlacement(craft.entity, floating, 4, 4, error), 2);
    EXPECT_EQ(error, untouchedText);

    // Other refusals stay whatever the index.
    EXPECT_EQ(gut::checkBlockPlacement(craft.entity, blockAt({0, 0, 0}), 4, 0, error), 1);
    EXPECT_EQ(error, overlapText);
    // The marker is put back so that the empty text below can only come from this call.
    error = "earlier text";
    EXPECT_EQ(gut::checkBlockPlacement(craft.entity, blockAt({3, 0, 0}), 4, 0, error), 0);
    EXPECT_EQ(error, "");
}
