/*
 * Exercises the storage of a plan's item tree, where parent and child links are plain pointers
 * into the allocator's own items. Growth, removal and copying can move those items, so the tests
 * follow such edits with a check that links, index lookup and type lists still agree. Refused
 * calls are checked to leave the contents as they were. The last tests cover the item itself:
 * swapping places, durability and child lookup.
 */
#include "Plans/BlockPlanItemAllocator.h"

#include "PlanTesting.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace
{

// Item 0 is the root, items 1 to count - 1 are its children, in slots 0 to count - 1.
BlockPlanItemAllocator makeAllocatorStar(int count)
{
    // The root is looked up again for every child, because creating an item may move the storage
    // and leave an older pointer dangling.
    BlockPlanItemAllocator allocator;
    allocator.createItem(nullptr, 0, hullId);
    for (int index = 1; index < count; ++index)
        allocator.createItem(allocator.getItem(0), index, hullId);
    return allocator;
}

// Every link and map entry points into the storage and agrees with the others.
void expectConsistent(const BlockPlanItemAllocator& allocator)
{
    // The lookup by index must return this very address, not just an equal item. getSlot throws
    // for a pointer from outside the storage, which is how a stale parent link shows up.
    for (const BlockPlanItem& item : allocator.getItems())
    {
        EXPECT_EQ(allocator.getItem(item.index), &item);
        if (item.parent == nullptr)
            EXPECT_EQ(allocator.getRoot(), &item);
        else
            EXPECT_NO_THROW(allocator.getSlot(item.parent));
        for (const BlockPlanItem* child : item.children)
            EXPECT_EQ(child->parent, &item);
    }
    // The size comparison holds only while every item is of type hullId, so tests that use this
    // helper must create no other type.
    const auto* hulls = allocator.findByType(hullId);
    ASSERT_NE(hulls, nullptr);
    EXPECT_EQ(hulls->size(), allocator.size());
    for (const BlockPlanItem* item : *hulls)
        EXPECT_NO_THROW(allocator.getSlot(item));
}
} // namespace

TEST(BlockPlanItemAllocator, CompactionMovesTheLastItemIntoTheGapAndToTheEndOfItsParentsChildren)
{
    // Item 4 is last, in slot 4, and moves into slot 1 when item 1 goes. The root's children
    // change from 1, 2, 3, 4 to 2, 3, 4.
    BlockPlanItemAllocator allocator = makeAllocatorStar(5);
    allocator.removeItem(allocator.getItem(1));

    ASSERT_EQ(allocator.size(), 4u);
    EXPECT_EQ(allocator.getSlot(allocator.getItem(4)), 1u);
    EXPECT_EQ(childIndices(allocator.getItem(0)), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(allocator.getItem(1), nullptr);
    expectConsistent(allocator);
}

TEST(BlockPlanItemAllocator, RemovingAMiddleItemTakesItsSubtreeAndRemovingTheRootEmpties)
{
    BlockPlanItemAllocator allocator;
    allocator.createItem(nullptr, 0, hullId);
    allocator.createItem(allocator.getItem(0), 1, hullId);
    allocator.createItem(allocator.getItem(1), 2, hullId);
    // Item 2 hangs below item 1 and goes with it, so only the root is left.
    allocator.removeItem(allocator.getItem(1));
    ASSERT_EQ(allocator.size(), 1u);
    EXPECT_EQ(allocator.getRoot(), allocator.getItem(0));
    EXPECT_TRUE(allocator.getRoot()->children.empty());

    allocator.removeItem(allocator.getRoot());
    EXPECT_EQ(allocator.size(), 0u);
    EXPECT_EQ(allocator.getRoot(), nullptr);
    EXPECT_EQ(allocator.getItem(0), nullptr);
    // The type's list stays after its last item is gone, so the lookup gives an empty list and not
    // null.
    EXPECT_TRUE(allocator.findByType(hullId)->empty());
}

TEST(BlockPlanItemAllocator, LinksSurviveGrowthAndCopies)
{
    BlockPlanItemAllocator allocator;
    allocator.createItem(nullptr, 0, hullId);
    // Each parent is index / 2, which is smaller than the index and so already exists: item 99
    // hangs below 49, and item 1 below the root.
    for (int index = 1; index < 100; ++index)
        allocator.createItem(allocator.getItem(index / 2), index, hullId);
    expectConsistent(allocator);
    for (int index = 1; index < 100; ++index)
        EXPECT_EQ(allocator.getItem(index)->parent->index, index / 2);

    // A copy has to point its links at its own items. Links still aimed at the source would make
    // getSlot throw in the check.
    BlockPlanItemAllocator copy(allocator);
    expectConsistent(copy);
    EXPECT_NE(copy.getItem(5), allocator.getItem(5));
    // All items but the root descend from item 1, so this leaves the copy with the root alone,
    // while the source keeps its 100 items.
    copy.removeItem(copy.getItem(1));
    expectConsistent(copy);
    EXPECT_EQ(allocator.size(), 100u);
    EXPECT_EQ(childIndices(allocator.getItem(0)), (std::vector<int>{1}));
    expectConsistent(allocator);

    // Assigning over a fuller allocator must drop its old items and index entries as well.
    allocator = copy;
    expectConsistent(allocator);
    EXPECT_EQ(allocator.size(), copy.size());
}

TEST(BlockPlanItemAllocator, RefusedCreationsChangeNothing)
{
    BlockPlanItemAllocator allocator;
    // An item outside the allocator, which is refused both as a parent and in a slot lookup.
    BlockPlanItem stranger;
    EXPECT_THROW(allocator.createItem(&stranger, 0, hullId), std::out_of_range);
    allocator.createItem(nullptr, 0, hullId);
    // Three refusals with their own exceptions: an index already in use, a second root, and a slot
    // lookup for an item from elsewhere.
    EXPECT_THROW(allocator.createItem(allocator.getRoot(), 0, hullId), std::invalid_argument);
    EXPECT_THROW(allocator.createItem(nullptr, 1, hullId), std::runtime_error);
    EXPECT_THROW(allocator.getSlot(&stranger), std::out_of_range);
    EXPECT_EQ(allocator.size(), 1u);
    expectConsistent(allocator);

    // A valid item of another allocator is still no parent here, although index 1 is free.
    BlockPlanItemAllocator empty;
    try
    {
        empty.createItem(allocator.getRoot(), 1, hullId);
        FAIL();
    }
    catch (const std::out_of_range& error)
    {
        EXPECT_STREQ(error.what(), "item is not part of this allocator");
    }
}

TEST(BlockPlanItemAllocator, SetItemsNeedsExactlyOneRootAndClearsOnEmpty)
{
    BlockPlanItemAllocator allocator = makeAllocatorStar(3);
    // Neither item has a parent, so both count as roots. Their indices differ, which leaves the
    // number of roots as the reason for the refusal.
    std::vector<BlockPlanItem> twoRoots(2);
    twoRoots[1].index = 1;
    EXPECT_THROW(allocator.setItems(std::move(twoRoots)), std::invalid_argument);
    // The refused list must not have replaced the three items already held.
    EXPECT_EQ(allocator.size(), 3u);
    expectConsistent(allocator);

    allocator.setItems({});
    EXPECT_EQ(allocator.size(), 0u);
    EXPECT_EQ(allocator.getRoot(), nullptr);
}

TEST(BlockPlanItemAllocator, ChangeIndexRekeysAndRefusesTakenIndices)
{
    BlockPlanItemAllocator allocator = makeAllocatorStar(3);
    // Index 2 belongs to another item, so taking it would leave two items under one key.
    EXPECT_THROW(allocator.changeIndex(1, 2), std::invalid_argument);
    // No item has index 7, and the call passes without an exception.
    allocator.changeIndex(7, 9);
    allocator.changeIndex(1, 5);
    EXPECT_EQ(allocator.getItem(1), nullptr);
    EXPECT_EQ(allocator.getItem(5)->index, 5);
}

TEST(BlockPlanItem, SwapPlacesWithItsParentMakesTheParentItsChild)
{
    BlockPlanItemAllocator allocator;
    allocator.createItem(nullptr, 0, hullId);
    allocator.createItem(allocator.getItem(0), 1, hullId);
    allocator.createItem(allocator.getItem(1), 2, hullId);
    allocator.createItem(allocator.getItem(1), 3, hullId);
    // The swap rewires links and moves no item in storage, so both pointers stay usable
    // afterwards.
    BlockPlanItem* parent = allocator.getItem(1);
    BlockPlanItem* child = allocator.getItem(2);

    // The chain 0, 1 with children 2 and 3 becomes 0, 2 with children 3 and 1. The former parent
    // goes to the end of the list, and the sibling 3 gets the new parent.
    child->swapPlaces(*parent);

    EXPECT_EQ(child->parent, allocator.getItem(0));
    EXPECT_EQ(childIndices(allocator.getItem(0)), (std::vector<int>{2}));
    EXPECT_EQ(parent->parent, child);
    EXPECT_EQ(childIndices(child), (std::vector<int>{3, 1}));
    EXPECT_TRUE(parent->children.empty());
    EXPECT_EQ(allocator.getItem(3)->parent, child);
}

TEST(BlockPlanItem, DurabilityRulesAndChildLookup)
{
    BlockPlanItem item;
    // Raising the maximum raises the current durability too: 10 - 15 gives the -5 that damage
    // returns.
    item.addMaxDurability(10.0f);
    EXPECT_FLOAT_EQ(item.damage(15.0f), -5.0f);
    // Healing stops at the maximum, here 10.
    item.heal(100.0f);
    EXPECT_FLOAT_EQ(item.durability, 10.0f);
    // Lowering the maximum to 6 brings the durability down with it, so it does not stay above the
    // limit.
    item.subtractMaxDurability(4.0f);
    EXPECT_FLOAT_EQ(item.maxDurability, 6.0f);
    EXPECT_FLOAT_EQ(item.durability, 6.0f);

    BlockPlanItem child;
    item.addChild(&child);
    EXPECT_EQ(item.getChild(0), &child);
    // A position past the last child gives null instead of an exception.
    EXPECT_EQ(item.getChild(1), nullptr);
}
