/*
 * Builds small BoxTrees from boxes with known places and checks which cells they create, which ids
 * each cell stores and which ids a box query returns. The trees are filled through insert, which
 * also creates the two halves of a cell that can still be split. storedBelow reads ids straight
 * from the cells while queried asks the tree for them, so wrong storage and wrong searching show
 * up in different checks.
 */
#include "GeometryTesting.h"
#include "Plans/BoxTree.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::StrEq;
using testing::ThrowsMessage;

namespace
{

// The ids stored anywhere in the subtree; checks on the way that only
// nodes without children hold items.
std::set<int> storedBelow(const BoxTree& node)
{
    std::set<int> ids;
    if (!node.getChildren().empty())
    {
        EXPECT_TRUE(node.getItems().empty());
    }
    for (const BoxTree::Item& item : node.getItems())
        ids.insert(item.id);
    for (const BoxTree& child : node.getChildren())
    {
        const std::set<int> childIds = storedBelow(child);
        // An item that reaches both halves is stored in each of them; the set merges the copies
        // into one id.
        ids.insert(childIds.begin(), childIds.end());
    }
    return ids;
}

std::set<int> queried(const BoxTree& tree, const Box& box)
{
    std::set<int> ids;
    tree.query(box, ids);
    return ids;
}

// The cube from -2 to 2, with cells down to 0.4.
BoxTree cubeTree()
{
    return BoxTree(boxFromCorners(glm::vec3(-2), glm::vec3(2)), glm::vec3(0.4f));
}

} // namespace

TEST(BoxTree, FlatRootIsALeafThatKeepsTheFirstBoxOfAnId)
{
    const Box bounds(glm::vec3(0), glm::vec3(4, 0, 4));
    BoxTree tree(bounds, bounds.size * 0.1f);
    tree.insert(5, boxFromCorners(glm::vec3(0), glm::vec3(1, 0, 1)));
    tree.insert(7, boxFromCorners(glm::vec3(-2, 0, -2), glm::vec3(-1, 0, -1)));
    // The second box given for id 5 is dropped: the item count stays 2 and the stored box is still
    // the one from 0 to 1, centred at 0.5.
    tree.insert(5, boxFromCorners(glm::vec3(1), glm::vec3(2)));
    EXPECT_TRUE(tree.getChildren().empty());
    ASSERT_EQ(tree.getItems().size(), 2u);
    EXPECT_EQ(tree.getItems()[0].id, 5);
    EXPECT_EQ(tree.getItems()[0].box.position, glm::vec3(0.5f, 0, 0.5f));
    EXPECT_EQ(tree.getItems()[1].id, 7);
}

TEST(BoxTree, ChildrenAreTheUpperThenTheLowerHalf)
{
    BoxTree tree(Box(glm::vec3(0), glm::vec3(4, 2, 2), Box::Wedge), glm::vec3(0.4f, 0.2f, 0.2f));
    // An upper face on the split plane reaches both halves, a lower face only the upper one.
    tree.insert(1, boxFromCorners(glm::vec3(-1), glm::vec3(0, 1, 1)));
    tree.insert(2, boxFromCorners(glm::vec3(0, -1, -1), glm::vec3(1)));

    const std::vector<BoxTree>& children = tree.getChildren();
    ASSERT_EQ(children.size(), 2u);
    // The root is 4 long on x, its longest side, and is cut at x = 0, so the halves are 2 long and
    // centred at 1 and -1. Box type and minimum size go down to the children unchanged.
    EXPECT_EQ(children[0].getBox().position, glm::vec3(1, 0, 0));
    EXPECT_EQ(children[1].getBox().position, glm::vec3(-1, 0, 0));
    EXPECT_EQ(children[0].getBox().size, glm::vec3(2, 2, 2));
    EXPECT_EQ(children[1].getBox().size, glm::vec3(2, 2, 2));
    EXPECT_EQ(children[1].getBox().type, Box::Wedge);
    EXPECT_EQ(children[0].getMinSize(), glm::vec3(0.4f, 0.2f, 0.2f));

    EXPECT_EQ(storedBelow(children[0]), (std::set<int>{1, 2}));
    EXPECT_EQ(storedBelow(children[1]), (std::set<int>{1}));
}

TEST(BoxTree, TouchingCountsOnlyFromAboveTheStoredBox)
{
    BoxTree tree = cubeTree();
    tree.insert(3, boxFromCorners(glm::vec3(-1), glm::vec3(1)));
    // Lower face on the item's upper face: found.
    EXPECT_EQ(queried(tree, boxFromCorners(glm::vec3(-1, -1, 1), glm::vec3(1, 1, 2))), std::set<int>{3});
    // Upper face on the item's lower face: not found.
    EXPECT_TRUE(queried(tree, boxFromCorners(glm::vec3(-1, -1, -2), glm::vec3(1, 1, -1))).empty());
    EXPECT_EQ(queried(tree, boxFromCorners(glm::vec3(0.9f), glm::vec3(1.5f))), std::set<int>{3});
}

TEST(BoxTree, QueriesCollectEveryOverlappingIdOnce)
{
    BoxTree tree = cubeTree();
    for (int id = 0; id < 4; ++id)
    {
        // Ids run against the position: 10 covers x from -2 to -1, 9 from -1 to 0, 8 from 0 to 1
        // and 7 from 1 to 2. A query from -0.5 to 0.5 must therefore give 8 and 9.
        const glm::vec3 lower(-2.0f + float(id), -2, -2);
        tree.insert(10 - id, boxFromCorners(lower, lower + glm::vec3(1, 4, 4)));
    }
    EXPECT_EQ(queried(tree, boxFromCorners(glm::vec3(-2), glm::vec3(2))), (std::set<int>{7, 8, 9, 10}));
    EXPECT_EQ(queried(tree, boxFromCorners(glm::vec3(-0.5f, 0, 0), glm::vec3(0.5f, 0.1f, 0.1f))),
              (std::set<int>{8, 9}));

    // The query adds to the set it is given without clearing it, so 42 stays next to the 7 found
    // at x = 1.5.
    std::set<int> ids = {42};
    tree.query(boxFromCorners(glm::vec3(1.5f), glm::vec3(1.6f)), ids);
    EXPECT_EQ(ids, (std::set<int>{7, 42}));
}

TEST(BoxTree, CreatingChildrenTwiceIsRefused)
{
    BoxTree tree = cubeTree();
    // This insert already splits the root, so the explicit call below must throw and leave cells
    // and items as they were.
    tree.insert(1, boxFromCorners(glm::vec3(-2), glm::vec3(-1.5f)));
    ASSERT_EQ(tree.getChildren().size(), 2u);
    const glm::vec3 upperPosition = tree.getChildren()[0].getBox().position;
    EXPECT_THAT(
        [&] { tree.createChildren(); },
        ThrowsMessage<std::runtime_error>(StrEq("Can not create children when there are already children present.")));
    ASSERT_EQ(tree.getChildren().size(), 2u);
    EXPECT_EQ(tree.getChildren()[0].getBox().position, upperPosition);
    EXPECT_EQ(storedBelow(tree), std::set<int>{1});
}

TEST(BoxTree, CopiesAreDeepAndIndependent)
{
    BoxTree original = cubeTree();
    original.insert(1, boxFromCorners(glm::vec3(-1), glm::vec3(0)));
    original.insert(2, boxFromCorners(glm::vec3(0.5f), glm::vec3(2)));
    BoxTree copy = original;
    const Box everything = boxFromCorners(glm::vec3(-2), glm::vec3(2));
    EXPECT_EQ(queried(copy, everything), queried(original, everything));
    EXPECT_EQ(queried(copy, boxFromCorners(glm::vec3(0.6f), glm::vec3(0.7f))), std::set<int>{2});

    // Each tree now gets an id of its own. If the copy shared cells with the original, 3 or 4
    // would turn up in both.
    copy.insert(3, boxFromCorners(glm::vec3(-2), glm::vec3(-1.9f)));
    original.insert(4, boxFromCorners(glm::vec3(1.9f), glm::vec3(2)));
    EXPECT_EQ(queried(copy, everything), (std::set<int>{1, 2, 3}));
    EXPECT_EQ(queried(original, everything), (std::set<int>{1, 2, 4}));
}
