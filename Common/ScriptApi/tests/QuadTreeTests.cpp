/*
 * Pins down how QuadTree places, finds, copies and moves points, using glm::vec2 items that are
 * their own position. The trees come from pointTree, and the tests read nodes directly or gather
 * points with allOf. Child order matters throughout: 0 is (+x, +y), 1 is (+x, -y), 2 is (-x, +y)
 * and 3 is (-x, -y), and collected points follow it. Nodes point to their parents, so the copy and
 * move tests walk the tree with expectLinked.
 */
#include "ScriptApi/QuadTree.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace
{

using PointTree = QuadTree<glm::vec2>;

// The first function gives the squared distance, so a radius must be squared before it is compared
// with it. The second maps an item to its position.
PointTree pointTree(const glm::vec2& lower, const glm::vec2& upper, int32_t maxDepth)
{
    return PointTree(
        lower, upper, maxDepth,
        [](const glm::vec2& a, const glm::vec2& b)
        {
            const glm::vec2 d = b - a;
            return d.x * d.x + d.y * d.y;
        },
        [](const glm::vec2& point) { return point; });
}

// Every child's parent link points to the node that holds it.
void expectLinked(const PointTree& node)
{
    // The node's own parent is left to the caller, so the walk can start at a root or a subtree. A
    // node without children ends the recursion.
    for (const PointTree& child : node.children)
    {
        EXPECT_EQ(child.parent, &node);
        expectLinked(child);
    }
}

std::vector<glm::vec2> allOf(const PointTree& tree)
{
    std::vector<glm::vec2> points;
    tree.collectAll(points);
    return points;
}

} // namespace

TEST(QuadTree, RootBoundsComeFromTheCornersAsGiven)
{
    const PointTree tree = pointTree(glm::vec2(1.0f, 1.0f), glm::vec2(-1.0f, -3.0f), 2);
    EXPECT_EQ(tree.bounds.position, glm::vec3(0.0f, -1.0f, 0.0f));
    EXPECT_EQ(tree.bounds.size, glm::vec3(-2.0f, -4.0f, 0.0f)); // not made positive
    EXPECT_EQ(tree.bounds.type, Box::Cube);
    EXPECT_EQ(tree.parent, nullptr);
    EXPECT_TRUE(tree.children.empty());
}

TEST(QuadTree, ChildrenSplitTheBoundsInQuadrantOrderOnce)
{
    PointTree tree = pointTree(glm::vec2(0.0f, 0.0f), glm::vec2(4.0f, 2.0f), 2);
    tree.createChildren();
    // The parent has centre (2, 1) and size (4, 2). Each child centre lies a quarter of that size
    // away on both axes, so the first is (2 + 1, 1 + 0.5).
    const glm::vec3 centers[] = {{3.0f, 1.5f, 0.0f}, {3.0f, 0.5f, 0.0f}, {1.0f, 1.5f, 0.0f}, {1.0f, 0.5f, 0.0f}};
    ASSERT_EQ(tree.children.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(tree.children[i].bounds.position, centers[i]);
        EXPECT_EQ(tree.children[i].bounds.size, glm::vec3(2.0f, 1.0f, 0.0f));
        EXPECT_EQ(tree.children[i].parent, &tree);
        EXPECT_EQ(tree.children[i].maxDepth, 2);
    }
    try
    {
        tree.createChildren();
        FAIL() << "a second call made children";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "Can not create children when there are already children present.");
    }
}

TEST(QuadTree, StoresItemsAtTheDepthLimitOnly)
{
    PointTree tree = pointTree(glm::vec2(-1.0f), glm::vec2(1.0f), 2);
    tree.insert(glm::vec2(0.0f), 0);         // the centre goes to (+x, +y)
    // The root picks child 2, whose centre is (-0.5, 0.5). There x is lower and y is equal; a tie
    // goes to the positive side, so the item ends in child 2 of child 2.
    tree.insert(glm::vec2(-0.75f, 0.5f), 0); // (-x, +y)
    tree.insert(glm::vec2(3.0f, 0.0f), 0);   // outside: dropped
    EXPECT_TRUE(tree.items.empty());
    ASSERT_EQ(tree.children.size(), 4u);

    const PointTree& plusPlus = tree.children[0];
    ASSERT_EQ(plusPlus.children.size(), 4u);
    EXPECT_EQ(plusPlus.children[3].items, std::vector<glm::vec2>{glm::vec2(0.0f)});
    EXPECT_TRUE(tree.children[1].children.empty()); // children only along inserted paths
    EXPECT_EQ(tree.children[2].children[2].items, std::vector<glm::vec2>{glm::vec2(-0.75f, 0.5f)});
    EXPECT_EQ(allOf(tree), (std::vector<glm::vec2>{glm::vec2(0.0f), glm::vec2(-0.75f, 0.5f)}));

    EXPECT_EQ(tree.findDeepest(glm::vec2(0.0f)), &plusPlus.children[3]);
    EXPECT_EQ(tree.findDeepest(glm::vec2(0.5f, -0.5f)), &tree.children[1]);
    EXPECT_EQ(tree.findDeepest(glm::vec2(3.0f, 0.0f)), &tree);
}

TEST(QuadTree, CircleQueryIsStrictAndSkipsFarChildren)
{
    PointTree tree = pointTree(glm::vec2(-4.0f), glm::vec2(4.0f), 3);
    for (const glm::vec2& point : {glm::vec2(1.0f, 0.0f), glm::vec2(0.0f, 0.5f), glm::vec2(3.0f, 3.0f)})
        tree.insert(point, 0);
    std::vector<glm::vec2> found;
    tree.collectInSphere(glm::vec2(0.0f), 1.0f, found); // (1, 0) lies on the circle
    EXPECT_EQ(found, std::vector<glm::vec2>{glm::vec2(0.0f, 0.5f)});
    found.clear();
    // The expected hits fit a comparison of squares, which drops the sign: 2.25 exceeds the
    // squared distances 1 and 0.25, but not the 18 of (3, 3).
    tree.collectInSphere(glm::vec2(0.0f), -1.5f, found);
    EXPECT_EQ(found, (std::vector<glm::vec2>{glm::vec2(1.0f, 0.0f), glm::vec2(0.0f, 0.5f)}));
}

TEST(QuadTree, CopiesAndMovesRelinkEveryParent)
{
    PointTree original = pointTree(glm::vec2(-1.0f), glm::vec2(1.0f), 3);
    for (const glm::vec2& point : {glm::vec2(0.1f, 0.2f), glm::vec2(-0.6f, 0.3f), glm::vec2(0.9f, -0.9f)})
        original.insert(point, 0);

    const PointTree copy(original);
    expectLinked(copy);
    EXPECT_EQ(allOf(copy), allOf(original));

    PointTree assigned = pointTree(glm::vec2(0.0f), glm::vec2(1.0f), 1);
    assigned = copy;
    expectLinked(assigned);
    EXPECT_EQ(allOf(assigned), allOf(original));

    // Taken before the move. Moving a vector hands over its buffer, so the first-level nodes keep
    // their addresses and the links of their children stay right.
    const PointTree* grandchildParent = original.children[0].children[0].parent;
    PointTree moved(std::move(original));
    expectLinked(moved);
    // The nodes below the first level moved with their vector, unchanged.
    EXPECT_EQ(moved.children[0].children[0].parent, grandchildParent);

    PointTree moveAssigned = pointTree(glm::vec2(0.0f), glm::vec2(1.0f), 1);
    moveAssigned = std::move(moved);
    expectLinked(moveAssigned);
    EXPECT_EQ(allOf(moveAssigned), allOf(copy));
}

TEST(QuadTree, AssigningADescendantToItsAncestorKeepsTheDescendantsItems)
{
    PointTree tree = pointTree(glm::vec2(-1.0f), glm::vec2(1.0f), 2);
    tree.insert(glm::vec2(0.5f, 0.5f), 0);
    tree.insert(glm::vec2(-0.5f, -0.5f), 0);
    // The source lives inside the vector that this assignment replaces, so its contents must be
    // secured before the old children go. The target also has to stay a root, although the
    // source's parent was the tree itself.
    tree = tree.children[0];
    expectLinked(tree);
    EXPECT_EQ(tree.parent, nullptr);
    EXPECT_EQ(allOf(tree), std::vector<glm::vec2>{glm::vec2(0.5f, 0.5f)});
    EXPECT_EQ(tree.bounds.position, glm::vec3(0.5f, 0.5f, 0.0f));
}
