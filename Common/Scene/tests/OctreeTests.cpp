/*
 * Checks where an Octree files spheres, what its sphere, box and ray queries return and in which
 * order, and when its change count moves. An item belongs to the deepest cube that holds its whole
 * sphere, so one that crosses a dividing plane stays in a higher node, and the root also takes
 * what lies outside it. Hand-computed cases fix the boundaries and the order; randomly filled
 * trees are compared with a plain loop or with single queries.
 */
#include "Scene/Octree.h"
#include "Utilities/Random.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;

namespace
{

using IntOctree = Octree<int>;

// The tree of a scene: the cube from -5000 to 5000, nine levels below the root.
IntOctree sceneTree()
{
    return IntOctree(glm::vec3(0.0f), glm::vec3(10000.0f), 9);
}

// The root has depth 0, and a leaf of sceneTree has depth 9.
int depthOf(const IntOctree* node)
{
    int depth = 0;
    for (; node->getParent() != nullptr; node = node->getParent())
        ++depth;
    return depth;
}

// The size is the full edge length and not half of it: centre 5005 with size 10 spans 5000 to
// 5010.
Box cube(const glm::vec3& center, const glm::vec3& size)
{
    Box box;
    box.position = center;
    box.size = size;
    return box;
}

TEST(OctreeTest, FilesEachSphereInTheDeepestCubeThatHoldsIt)
{
    struct Case
    {
        const char* name;
        Sphere sphere;
        int depth;
        float edge;
    };
    // Nine halvings give a leaf edge of 10000 / 512 = 19.53125, which a float holds exactly, so
    // the edges can be compared with ==. The first sphere spans 99 to 101 on each axis and fits
    // the leaf from 97.65625 to 117.1875; the second spans x from -1 to 1 and crosses the root's
    // dividing plane.
    const Case cases[] = {
        {"small sphere inside a leaf", Sphere(glm::vec3(100.0f), 1.0f), 9, 19.53125f},
        {"centred on the plane between two root children", Sphere(glm::vec3(0.0f, 100.0f, 100.0f), 1.0f), 0, 10000.0f},
        {"outside the root cube", Sphere(glm::vec3(6000.0f, 0.0f, 0.0f), 1.0f), 0, 10000.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        IntOctree tree = sceneTree();
        tree.insert(1, c.sphere);
        const IntOctree* node = tree.findNode(1);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(depthOf(node), c.depth);
        EXPECT_EQ(node->getBox().size.x, c.edge);
        EXPECT_THAT(tree.query(c.sphere), ElementsAre(1));
    }
}

TEST(OctreeTest, ChildrenComeInTheirFixedOrder)
{
    IntOctree tree = sceneTree();
    tree.createChildren();
    // The four children with positive y come first, then the four with negative y in the same x
    // and z sequence. The centres lie a quarter of the root's edge from its centre. Query results
    // follow this order, so changing it reorders them.
    const glm::vec3 expected[] = {{2500, 2500, 2500},    {2500, 2500, -2500}, {-2500, 2500, -2500},
                                  {-2500, 2500, 2500},   {2500, -2500, 2500}, {2500, -2500, -2500},
                                  {-2500, -2500, -2500}, {-2500, -2500, 2500}};
    ASSERT_EQ(tree.getChildren().size(), 8u);
    for (int i = 0; i < 8; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(tree.getChildren()[i].getBox().position, expected[i]);
        EXPECT_EQ(tree.getChildren()[i].getBox().size, glm::vec3(5000.0f));
    }
    try
    {
        tree.createChildren();
        FAIL() << "expected an error";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "Can not create children when there are already children present.");
    }
}

TEST(OctreeTest, RemoveCountsAndUpdateMovesToAShallowerNode)
{
    IntOctree tree = sceneTree();
    tree.insert(7, Sphere(glm::vec3(100.0f), 1.0f));
    // With radius 200 the sphere spans -100 to 300, crosses the planes through 0 and so has to
    // leave its leaf.
    tree.update(7, Sphere(glm::vec3(100.0f), 200.0f));
    EXPECT_LT(depthOf(tree.findNode(7)), 9);
    EXPECT_THAT(tree.findNode(7)->getEntries(), ElementsAre(Field(&IntOctree::Entry::item, 7)));
    // The result is the number of entries removed, so a second removal gives 0 and not an error.
    EXPECT_EQ(tree.remove(7), 1);
    EXPECT_EQ(tree.remove(7), 0);
    EXPECT_THAT(tree.query(Sphere(glm::vec3(100.0f), 500.0f)), IsEmpty());
}

TEST(OctreeTest, InsertingAFiledItemAgainLeavesNoStaleEntry)
{
    IntOctree tree = sceneTree();
    tree.insert(3, Sphere(glm::vec3(100.0f), 1.0f));
    // The second insert acts as a move. If the old entry stayed, the query around 100 would still
    // find item 3, and remove would report more than one entry.
    tree.insert(3, Sphere(glm::vec3(-3000.0f), 1.0f));
    EXPECT_THAT(tree.query(Sphere(glm::vec3(100.0f), 10.0f)), IsEmpty());
    EXPECT_THAT(tree.query(Sphere(glm::vec3(-3000.0f), 10.0f)), ElementsAre(3));
    EXPECT_EQ(tree.remove(3), 1);
    EXPECT_THAT(tree.query(Sphere(glm::vec3(-3000.0f), 10.0f)), IsEmpty());
}

TEST(OctreeTest, BoxQueriesSearchAChildTouchedOnItsMaxFaceOnly)
{
    // The root child (+,+,+) spans 0..5000; an item filed inside it near its
    // max x face, and one near its min x face.
    IntOctree tree = sceneTree();
    tree.insert(1, Sphere(glm::vec3(4999.0f, 100.0f, 100.0f), 1.0f));
    tree.insert(2, Sphere(glm::vec3(1.0f, 100.0f, 100.0f), 1.0f));
    // The sphere of item 2 spans x from 0 to 2 and touches the cube's min face, yet it reaches a
    // leaf: touching a face still counts as being inside.
    ASSERT_EQ(depthOf(tree.findNode(2)), 9);
    struct Case
    {
        const char* name;
        Box box;
        std::vector<int> found;
    };
    const Case cases[] = {
        // Spans x 5000..5010: touches the child's max face; the sphere reaches 5000.
        {"touching the max face", cube(glm::vec3(5005.0f, 100.0f, 100.0f), glm::vec3(10.0f)), {1}},
        // Spans x -10..0: touches the child's min face; the sphere reaches 0 but the child is pruned.
        {"touching the min face", cube(glm::vec3(-5.0f, 100.0f, 100.0f), glm::vec3(10.0f)), {}},
        {"overlapping both", cube(glm::vec3(2500.0f, 100.0f, 100.0f), glm::vec3(5000.0f, 10.0f, 10.0f)), {1, 2}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The order counts as well. Item 1 comes before item 2 because, where their paths part,
        // the child on the positive x side precedes the one on the negative side.
        EXPECT_EQ(tree.query(c.box), c.found);
    }
}

TEST(OctreeTest, SphereQueriesNeedStrictOverlap)
{
    IntOctree tree = sceneTree();
    tree.insert(1, Sphere(glm::vec3(100.0f), 1.0f));
    // The centres are 3 apart and the radii add up to 1 + 2 = 3, so the spheres only touch. At
    // 102.5 the distance is 2.5 and they overlap.
    EXPECT_THAT(tree.query(Sphere(glm::vec3(103.0f, 100.0f, 100.0f), 2.0f)), IsEmpty());
    EXPECT_THAT(tree.query(Sphere(glm::vec3(102.5f, 100.0f, 100.0f), 2.0f)), ElementsAre(1));
}

TEST(OctreeTest, RayQueriesTestEntriesAgainstTheSegment)
{
    IntOctree tree = sceneTree();
    tree.insert(1, Sphere(glm::vec3(100.0f), 5.0f));
    tree.insert(2, Sphere(glm::vec3(6000.0f, 0.0f, 0.0f), 5.0f));
    struct Case
    {
        const char* name;
        Ray ray;
        std::vector<int> found;
    };
    // The length of the direction is the length of the segment. The sphere of item 1 spans x from
    // 95 to 105 along the rays at y = z = 100, so a segment from 0 to 90 ends before it and one
    // from 200 to 250 starts behind it.
    const Case cases[] = {
        {"origin inside the sphere", Ray(glm::vec3(101.0f), glm::vec3(1.0f, 0.0f, 0.0f)), {1}},
        {"segment stops short", Ray(glm::vec3(0.0f, 100.0f, 100.0f), glm::vec3(90.0f, 0.0f, 0.0f)), {}},
        {"segment passes through", Ray(glm::vec3(0.0f, 100.0f, 100.0f), glm::vec3(200.0f, 0.0f, 0.0f)), {1}},
        {"sphere behind the origin", Ray(glm::vec3(200.0f, 100.0f, 100.0f), glm::vec3(50.0f, 0.0f, 0.0f)), {}},
        {"outside the root cube", Ray(glm::vec3(5900.0f, 0.0f, 0.0f), glm::vec3(200.0f, 0.0f, 0.0f)), {2}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The 99 already in the list must stay in front, since queryRay appends to the caller's
        // list and does not clear it.
        std::vector<int> out{99};
        tree.queryRay(c.ray, out);
        std::vector<int> expected{99};
        expected.insert(expected.end(), c.found.begin(), c.found.end());
        EXPECT_EQ(out, expected);
    }
}

TEST(OctreeTest, ResultsListChildrenBeforeTheNodesOwnEntries)
{
    IntOctree tree = sceneTree();
    // 5 and 2 cross the root's child planes and stay in the root; 9 and 4 go deep.
    tree.insert(5, Sphere(glm::vec3(0.0f), 10.0f));
    // The insertion order 5, 9, 4, 2 differs from the expected 9, 4, 2, 5, so a result in
    // insertion order would fail. Item 2 spans z from -1 to 1, which keeps it in the root.
    tree.insert(9, Sphere(glm::vec3(100.0f), 1.0f));
    tree.insert(4, Sphere(glm::vec3(-100.0f), 1.0f));
    tree.insert(2, Sphere(glm::vec3(200.0f, -200.0f, 0.0f), 1.0f));
    // Children (+,+,+) before (-,-,-); the root's entries last, by item.
    EXPECT_EQ(tree.query(Sphere(glm::vec3(0.0f), 300.0f)), (std::vector<int>{9, 4, 2, 5}));
}

// The items whose spheres overlap the probe, by a loop over all of them; a
// removed item has radius -1.
std::vector<int> overlapsByLoop(const std::vector<Sphere>& spheres, const Sphere& probe)
{
    std::vector<int> found;
    // The radius test must come first: a removed sphere keeps its old centre, and a large probe
    // could still meet it. The indices come out ascending, which the caller relies on when it
    // compares.
    for (int i = 0; i < int(spheres.size()); ++i)
        if (spheres[i].radius >= 0.0f && spheres[i].intersects(probe))
            found.push_back(i);
    return found;
}

// Subtrees emptied by moves and removals must be passed over, those still
// holding an item never.
TEST(OctreeTest, SphereQueriesAgreeWithALoopAfterMovesAndRemovals)
{
    // The fixed seed repeats the same spheres in every run, so a reported probe number can be
    // reproduced.
    Random random{Seed(uint64_t(7))};
    IntOctree tree = sceneTree();
    std::vector<Sphere> spheres;
    for (int i = 0; i < 400; ++i)
    {
        // Crowded, so that queries meet several items and cross cube boundaries.
        spheres.emplace_back(random.getVector(-600.0f, 600.0f), random.getFloat(1.0f, 60.0f));
        tree.insert(i, spheres.back());
    }
    // Even items move, then multiples of three are removed, so items such as 6 are removed from
    // the place they moved to and not from their first one.
    for (int i = 0; i < 400; i += 2)
    {
        spheres[i] = Sphere(random.getVector(-600.0f, 600.0f), random.getFloat(1.0f, 60.0f));
        tree.update(i, spheres[i]);
    }
    for (int i = 0; i < 400; i += 3)
    {
        ASSERT_EQ(tree.remove(i), 1);
        // Marking the sphere instead of erasing it keeps the position in the list equal to the
        // item number.
        spheres[i].radius = -1.0f;
    }
    for (int probe = 0; probe < 300; ++probe)
    {
        // A negative radius too: a shot flying backwards has one.
        const Sphere query(random.getVector(-700.0f, 700.0f), random.getFloat(-100.0f, 100.0f));
        std::vector<int> found = tree.query(query);
        // The tree answers in the order of its nodes, the loop in ascending item number.
        std::sort(found.begin(), found.end());
        ASSERT_EQ(found, overlapsByLoop(spheres, query)) << "probe " << probe;
    }
}

// One walk for two spheres must give each the very list, in the very order,
// that its own query gives, whether the spheres share a centre or not.
TEST(OctreeTest, ATwoSphereQueryGivesEachSphereItsOwnAnswer)
{
    Random random{Seed(uint64_t(11))};
    IntOctree tree = sceneTree();
    for (int i = 0; i < 400; ++i)
        tree.insert(i, Sphere(random.getVector(-600.0f, 600.0f), random.getFloat(1.0f, 60.0f)));
    for (int probe = 0; probe < 300; ++probe)
    {
        const Sphere first(random.getVector(-700.0f, 700.0f), random.getFloat(-100.0f, 100.0f));
        // Even probes share the first centre, odd ones draw a new one, so both forms are covered.
        const glm::vec3 secondCenter = probe % 2 == 0 ? first.center : random.getVector(-700.0f, 700.0f);
        const Sphere second(secondCenter, random.getFloat(-100.0f, 100.0f));
        // Different starting values show that both lists are appended to and that the two results
        // are not swapped.
        std::vector<int> firstFound{-1};
        std::vector<int> secondFound{-2};
        tree.query(first, firstFound, second, secondFound);
        std::vector<int> firstExpected{-1};
        tree.query(first, firstExpected);
        std::vector<int> secondExpected{-2};
        tree.query(second, secondExpected);
        // The lists are not sorted here, because the order has to agree as well.
        ASSERT_EQ(firstFound, firstExpected) << "probe " << probe;
        ASSERT_EQ(secondFound, secondExpected) << "probe " << probe;
    }
}

TEST(OctreeTest, TheChangeCountMovesWithFilingOnly)
{
    IntOctree tree = sceneTree();
    // Only a difference is tested, so the amount by which an action moves the count stays open.
    const auto changedBy = [&tree](const auto& action)
    {
        const unsigned long long before = tree.changeCount();
        action();
        return tree.changeCount() != before;
    };
    EXPECT_TRUE(changedBy([&] { tree.insert(1, Sphere(glm::vec3(100.0f), 1.0f)); }));
    EXPECT_TRUE(changedBy([&] { tree.update(1, Sphere(glm::vec3(200.0f), 1.0f)); }));
    EXPECT_FALSE(changedBy([&] { tree.query(Sphere(glm::vec3(200.0f), 5.0f)); }));
    // Item 2 was not filed, so its removal alters nothing and must leave the count alone, as a
    // query does.
    EXPECT_FALSE(changedBy([&] { tree.remove(2); }));
    EXPECT_TRUE(changedBy([&] { tree.remove(1); }));
}

} // namespace
