/*
 * Checks the shape of BspTrees and the answers they give. The first tests build int trees over a
 * few placed boxes with makeTree and read the nodes: where cells split, merge, shrink or vanish,
 * and which entries they list. The later ones build trees over block plans with the gut builders
 * and compare query, intersects and intersectRay with references that do not use the tree's
 * search: blocksWhere scans all blocks, and nearestByWalk visits the nodes in a fixed order to
 * settle which of several equally near blocks wins. Entries of plan trees are pointers into the
 * item list, so the plan has to outlive its tree unchanged.
 */
#include "Plans/BspTree.h"

#include "GeometryTesting.h"
#include "RandomPlans.h"

#include "Plans/BspTreeBuilders.h"
#include "Plans/ConvexShapeTests.h"
#include "Plans/IntersectionTests.h"
#include "Plans/Sphere.h"
#include "Utilities/Ray.h"
#include "Utilities/Transforms.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <set>
#include <stdexcept>
#include <vector>

namespace
{

// Used as the starting hit point of ray searches: a hit is taken only if it is nearer than the
// point passed in, so a point at infinity accepts the first one.
const float infinity = std::numeric_limits<float>::infinity();

// An int tree over the boxes (entry i = box i) within the given bounds.
BspTree<int> makeTree(const Box& bounds, const glm::vec3& minSize, const std::vector<Box>& boxes)
{
    // Entries and the minimum size go in before build, which lays out the cells from both. Each
    // value equals its entry index, so results can be read as either.
    BspTree<int> tree;
    for (int i = 0; i < int(boxes.size()); ++i)
        tree.add(i, boxes[std::size_t(i)]);
    tree.setMinSize(minSize);
    tree.build(bounds);
    return tree;
}

std::vector<int> itemsOf(const BspTree<int>::Node* node)
{
    // A cell without a list has a null pointer, not an empty vector; here both read as empty. The
    // node itself must not be null.
    return node->items != nullptr ? *node->items : std::vector<int>{};
}

// A slab filling the bounds except along the axis, where it spans [from, to].
Box slab(const glm::vec3& boundsSize, int axis, float from, float to)
{
    // The slab is measured from the origin, so it fits only bounds centred there. With size 4,
    // axis 2 and the range 1 to 2 it covers -2 to 2 in x and y and 1 to 2 in z.
    glm::vec3 lower = -boundsSize / 2.0f, upper = boundsSize / 2.0f;
    lower[axis] = from;
    upper[axis] = to;
    return boxFromCorners(lower, upper);
}

// Every block of the plan that passes the test, by brute force.
template <typename Test> std::set<const BlockPlanItem*> blocksWhere(const BlockPlan& plan, const Test& test)
{
    // The test gets only the block's box, and holograms are not left out here although the
    // builders skip them. The result therefore matches a tree only for plans without holograms.
    std::set<const BlockPlanItem*> result;
    for (const BlockPlanItem& item : plan.getItems())
    {
        if (test(item.block.box))
            result.insert(&item);
    }
    return result;
}

// The nearest hit as a plain walk over the tree's nodes finds it: a node's
// entries in list order, then its first and its second child when the ray
// enters their cells; a hit replaces the best one only when strictly nearer.
template <typename T>
bool nearestByWalk(const BspTree<T>& tree, int node, const Ray& ray, float tMin, float tMax, glm::vec3& hitPoint,
                   T& item)
{
    bool found = false;
    const auto* current = tree.getNode(node);
    if (current->items != nullptr)
    {
        for (const int entry : *current->items)
        {
            const auto& candidate = tree.getEntries()[std::size_t(entry)];
            float enter = 0.0f;
            if (!rayEntersBox(candidate.box, ray, tMin, tMax, enter))
                continue;
            const glm::vec3 hit = ray.origin + ray.direction * enter;
            // Squared distances order hits just as lengths do. The best point is passed by
            // reference through the whole recursion, so each cell competes with what was found
            // before it.
            const glm::vec3 fromOrigin = hit - ray.origin, bestFromOrigin = hitPoint - ray.origin;
            // The strict comparison decides ties: of two blocks hit at the same distance, the one
            // met first stays. With <= the last one would win and the item comparison with
            // intersectRay would fail on grid plans.
            if (glm::dot(fromOrigin, fromOrigin) < glm::dot(bestFromOrigin, bestFromOrigin))
            {
                hitPoint = hit;
                item = candidate.value;
                found = true;
            }
        }
    }
    // Both children are visited in this order even if the second is nearer to the ray's origin,
    // and no cell is skipped for being farther than the best hit. That keeps the walk simple
    // enough to serve as a reference.
    for (const int child : {current->first, current->second})
    {
        float enter = 0.0f;
        // The test for -1 has to come first, because getNode(-1) returns null and its box could
        // not be read.
        if (child != -1 && rayEntersBox(tree.getNode(child)->box, ray, tMin, tMax, enter) &&
            nearestByWalk(tree, child, ray, tMin, tMax, hitPoint, item))
            found = true;
    }
    return found;
}

// Unit cubes on whole-numbered places of a cube of the given side, each place
// taken with probability one half: faces meet faces, so rays along the grid
// lines hit several blocks at exactly the same distance.
BlockPlan makeGridPlan(uint64_t seed, int side)
{
    Random random{Seed(seed)};
    BlockPlan plan;
    int index = 0;
    for (int x = 0; x < side; ++x)
        for (int y = 0; y < side; ++y)
            for (int z = 0; z < side; ++z)
            {
                // The place at the origin is taken without a draw, so the plan is never empty and
                // has the block at index 0 that the others name as their parent.
                if (index > 0 && !random.test(0.5f))
                    continue;
                // Cubes are centred on whole numbers, so their faces lie at halves: the one at x =
                // 0 spans -0.5 to 0.5 and shares the face at 0.5 with the one at x = 1.
                plan.addBlock(glm::vec3(float(x), float(y), float(z)), glm::vec3(1.0f), index == 0 ? -1 : 0, index,
                              Color(0xFFFFFFFFu), Material(0), Matrix(), 1);
                // Counts only the places taken, which keeps the block indices free of gaps.
                ++index;
            }
    return plan;
}

} // namespace

TEST(BspTree, SplitsTheLongestAxisPreferringZThenY)
{
    struct Case
    {
        glm::vec3 size;
        int axis;
    };
    // The rows cover a tie of all three axes, which z wins, a tie of x and y, which y wins, x
    // alone being longest, and a tie of x and z, which z wins.
    for (const Case& row : {Case{{4, 4, 4}, 2}, Case{{4, 4, 2}, 1}, Case{{4, 2, 2}, 0}, Case{{4, 2, 4}, 2}})
    {
        SCOPED_TRACE(row.axis);
        // One split only: the halves reach the minimum size.
        glm::vec3 minSize = row.size;
        // The split axis is 4 long in each row, so its minimum becomes 3: the whole cell is longer
        // than that, while a half of 2 is shorter and is not split again.
        minSize[row.axis] *= 0.75f;
        const float half = row.size[row.axis] / 2;
        // Slabs at both ends of the split axis: a split along any other axis
        // would list both in both halves, and the halves would merge.
        const BspTree<int> tree =
            makeTree(Box(glm::vec3(0.0f), row.size), minSize,
                     {slab(row.size, row.axis, -half, -half / 2), slab(row.size, row.axis, half / 2, half)});

        const auto* root = tree.getNode(0);
        // Stops the test if there are no children; otherwise getNode(-1) would give null and
        // itemsOf would read through it.
        ASSERT_NE(root->first, -1);
        ASSERT_NE(root->second, -1);
        // The upper half comes first; each cell shrank to its slab.
        EXPECT_EQ(itemsOf(tree.getNode(root->first)), std::vector<int>{1});
        EXPECT_EQ(itemsOf(tree.getNode(root->second)), std::vector<int>{0});
        // The upper half is 2 long, from 0 to 2, but its only slab runs from 1 to 2, so the cell
        // must end up 1 long like the slab.
        EXPECT_TRUE(vectorsNear(tree.getNode(root->first)->box.size, tree.getEntries()[1].box.size));
        EXPECT_TRUE(vectorsNear(tree.getNode(root->second)->box.position, tree.getEntries()[0].box.position));
    }
}

TEST(BspTree, ListsAnEntryEndingOnALowerFaceButNotOneStartingOnAnUpperFace)
{
    // Split at z = 0: the upper cell spans z 0..2, the lower one -2..0.
    const glm::vec3 size(4.0f);
    const BspTree<int> tree =
        makeTree(Box(glm::vec3(0.0f), size), {4, 4, 3}, {slab(size, 2, -1.0f, 0.0f), slab(size, 2, 0.0f, 1.0f)});

    const auto* root = tree.getNode(0);
    // Without this stop a merged root would have the index -1 here, and the list checks below
    // would read through a null node.
    ASSERT_NE(root->first, -1);
    // Entry 0 ends on the upper cell's lower face: listed there as well.
    EXPECT_EQ(itemsOf(tree.getNode(root->first)), (std::vector<int>{0, 1}));
    // Entry 1 starts on the lower cell's upper face: not listed there. The
    // lists repeat 3 / 2 = 1.5 times, not more, so they stay apart.
    EXPECT_EQ(itemsOf(tree.getNode(root->second)), std::vector<int>{0});
}

TEST(BspTree, MergesSiblingLeavesThatMostlyListTheSameFewEntries)
{
    const glm::vec3 size(4.0f);
    // Fills both halves, so each such entry is listed twice: three of them make 6 listings of 3
    // entries, a ratio of 2.
    const Box across = slab(size, 2, -2.0f, 2.0f);
    // Lies in one half only, as does the lower slab. Two of each give 4 listings of 4 entries, a
    // ratio of 1, and merging would gain nothing.
    const Box upper = slab(size, 2, 1.0f, 2.0f);
    const Box lower = slab(size, 2, -2.0f, -1.0f);
    struct Case
    {
        const char* name;
        std::vector<Box> boxes;
        bool merged;
    };
    // The rows fix two conditions. Listings divided by different entries must be high enough: 2
    // merges here, while the 1.5 of the test above does not. There must also be few different
    // entries: six still merge, seven no longer do although their ratio is 2 as well.
    const std::vector<Case> cases = {
        {"three shared entries (6 / 3 = 2)", {across, across, across}, true},
        {"two entries on each side (4 / 4 = 1)", {upper, upper, lower, lower}, false},
        {"seven shared entries (d = 7)", std::vector<Box>(7, across), false},
        {"six shared entries (d = 6)", std::vector<Box>(6, across), true},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.name);
        const BspTree<int> tree = makeTree(Box(glm::vec3(0.0f), size), {4, 4, 3}, row.boxes);
        const auto* root = tree.getNode(0);
        EXPECT_EQ(!root->hasChildren(), row.merged);
        if (row.merged)
        {
            // A merged root lists each entry once and in ascending order, although both halves
            // held it. Equal boxes still count as separate entries.
            std::vector<int> all(row.boxes.size());
            for (int i = 0; i < int(all.size()); ++i)
                all[std::size_t(i)] = i;
            EXPECT_EQ(itemsOf(root), all);
        }
    }
}

TEST(BspTree, DropsEmptyCellsAndShrinksCellsToTheirEntries)
{
    // Both entries in the upper z half: the empty lower half is dropped and
    // the root takes over the upper one, shrunk to the two entries.
    const BspTree<int> tree =
        makeTree(Box(glm::vec3(0.0f), glm::vec3(4.0f)), {4, 4, 3},
                 {boxFromCorners({-2, -2, 1}, {0, 0, 2}), boxFromCorners({0, 0, 1.5f}, {1, 1, 2})});

    const auto* root = tree.getNode(0);
    EXPECT_FALSE(root->hasChildren());
    EXPECT_EQ(itemsOf(root), (std::vector<int>{0, 1}));
    // Together the entries span -2 to 1 in x and y and 1 to 2 in z. That gives the centre (-0.5,
    // -0.5, 1.5) and the size (3, 3, 1).
    EXPECT_TRUE(vectorsNear(root->box.position, {-0.5f, -0.5f, 1.5f}));
    EXPECT_TRUE(vectorsNear(root->box.size, {3.0f, 3.0f, 1.0f}));
}

TEST(BspTree, ReportsAnEntryStraddlingManyCellsOnce)
{
    std::vector<Box> boxes;
    for (int x = 0; x < 8; ++x)
        boxes.push_back(Box(glm::vec3(float(x), 0.0f, 0.0f), glm::vec3(1.0f)));
    // Centred at 3.5 and 8 long, this box runs from -0.5 to 7.5, through all eight unit cubes, so
    // it belongs to many cells at once.
    boxes.push_back(Box(glm::vec3(3.5f, 0.0f, 0.0f), glm::vec3(8.0f, 0.5f, 0.5f)));
    const BspTree<int> tree = makeTree(boxFromCorners({-0.5f, -0.5f, -0.5f}, {7.5f, 0.5f, 0.5f}), {1, 1, 1}, boxes);

    const std::set<int> found = tree.query(Box(glm::vec3(3.5f, 0.0f, 0.0f), glm::vec3(10.0f)));
    EXPECT_EQ(found.size(), boxes.size());
    // The ray reaches x = -0.5 at parameter 4.5 and leaves the row at 12.5, well inside the
    // interval, so it meets the eight cubes and the long box: 9 entries.
    EXPECT_EQ(tree.query(Ray({-5.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}), 0.0f, 100.0f).size(), boxes.size());
}

TEST(BspTree, IntersectRayFindsTheNearestHit)
{
    // A row of cubes along x; the ray comes from the far end.
    std::vector<Box> boxes;
    for (int x = 0; x < 10; ++x)
        boxes.push_back(Box(glm::vec3(float(x) * 2.0f, 0.0f, 0.0f), glm::vec3(1.0f)));
    const BspTree<int> tree = makeTree(boxFromCorners({-0.5f, -0.5f, -0.5f}, {18.5f, 0.5f, 0.5f}), {3, 3, 3}, boxes);

    glm::vec3 hit(infinity);
    int item = -1;
    EXPECT_TRUE(tree.intersectRay(Ray({30.0f, 0.1f, 0.2f}, {-1.0f, 0.0f, 0.0f}), 0.0f, 100.0f, hit, item));
    // Cube 9 is centred at x = 18 and its near face is at 18.5, which the ray from 30 reaches at
    // parameter 11.5.
    EXPECT_EQ(item, 9);
    EXPECT_TRUE(vectorsNear(hit, {18.5f, 0.1f, 0.2f}));

    // A hit no nearer than the one given is not taken.
    EXPECT_FALSE(tree.intersectRay(Ray({30.0f, 0.1f, 0.2f}, {-1.0f, 0.0f, 0.0f}), 0.0f, 100.0f, hit, item));
    // The interval limits the search: hits end before tMin or start after tMax.
    hit = glm::vec3(infinity);
    // At parameter 15 the ray is at x = 15. Cube 8 spans 15.5 to 16.5 and is already behind that,
    // so cube 7, spanning 13.5 to 14.5, is the first one left.
    EXPECT_TRUE(tree.intersectRay(Ray({30.0f, 0.1f, 0.2f}, {-1.0f, 0.0f, 0.0f}), 15.0f, 100.0f, hit, item));
    EXPECT_EQ(item, 7);
    // Reset again, so that the failure below comes from the interval and not from the old hit. The
    // interval ends at x = 19, short of the first face at 18.5.
    hit = glm::vec3(infinity);
    EXPECT_FALSE(tree.intersectRay(Ray({30.0f, 0.1f, 0.2f}, {-1.0f, 0.0f, 0.0f}), 0.0f, 11.0f, hit, item));
}

TEST(BspTree, IntersectsLeavesOutTheExcludedEntry)
{
    const std::vector<Box> boxes = {Box(glm::vec3(0.0f), glm::vec3(1.0f)), Box(glm::vec3(5.0f), glm::vec3(1.0f))};
    const BspTree<int> tree = makeTree(boxFromCorners(glm::vec3(-0.5f), glm::vec3(5.5f)), {1, 1, 1}, boxes);

    // Spans 0.4 to 1.4 and overlaps only entry 0, which ends at 0.5. Leaving out entry 1 changes
    // nothing, while leaving out entry 0 leaves no hit.
    const Box nearFirst(glm::vec3(0.9f), glm::vec3(1.0f));
    EXPECT_TRUE(tree.intersects(nearFirst, 1));
    EXPECT_FALSE(tree.intersects(nearFirst, 0));
    // The probe from 2 to 3 lies between the two boxes. The value -1 belongs to no entry, so
    // nothing is left out.
    EXPECT_FALSE(tree.intersects(Box(glm::vec3(2.5f), glm::vec3(1.0f)), -1));

    // The sphere reaches down to exactly x = 0.5, the face of entry 0. For spheres this bare touch
    // counts as a hit.
    const Sphere touchingFirst(glm::vec3(1.5f, 0.0f, 0.0f), 1.0f);
    EXPECT_TRUE(tree.intersects(touchingFirst, 1));
    EXPECT_FALSE(tree.intersects(touchingFirst, 0));
    EXPECT_EQ(tree.query(touchingFirst), std::set<int>{0});
}

TEST(BspTree, GetNodeChecksTheIndex)
{
    const BspTree<int> tree = makeTree(Box(glm::vec3(0.0f), glm::vec3(1.0f)), {1, 1, 1}, {});
    // The index -1 is the mark for "no child" and gives null, while other indices outside the
    // store throw. Index 0 is valid even here, as a tree without entries still has its root.
    EXPECT_EQ(tree.getNode(-1), nullptr);
    EXPECT_NE(tree.getNode(0), nullptr);
    EXPECT_THROW(tree.getNode(int(tree.getNodeCount())), std::out_of_range);
    EXPECT_THROW(tree.getNode(-2), std::out_of_range);
}

TEST(BspTree, TreesWithoutEntriesFindNothing)
{
    BlockPlan holograms;
    holograms.addBlock({0, 0, 0}, glm::vec3(1.0f), -1, 0, Color(0xFFFFFFFFu), Material(0), Matrix(), 190);
    holograms.addBlock({1, 0, 0}, glm::vec3(1.0f), 0, 1, Color(0xFFFFFFFFu), Material(0), Matrix(), 191);

    // A list with nothing but holograms must behave like an empty one: one root cell, no entries
    // and no hits.
    for (const std::vector<BlockPlanItem>& items : {std::vector<BlockPlanItem>{}, holograms.getItems()})
    {
        const auto tree = gut::constBspTree(items);
        EXPECT_EQ(tree.getNodeCount(), 1u);
        EXPECT_TRUE(tree.getEntries().empty());
        EXPECT_TRUE(tree.query(Box(glm::vec3(0.0f), glm::vec3(100.0f))).empty());
        EXPECT_TRUE(tree.query(Sphere(glm::vec3(0.0f), 100.0f)).empty());
        EXPECT_TRUE(tree.query(Ray({-50, 0, 0}, {1, 0, 0}), 0.0f, 100.0f).empty());
        // The value to leave out is a pointer here; null matches no block, so this asks about all
        // of them.
        EXPECT_FALSE(tree.intersects(Box(glm::vec3(0.0f), glm::vec3(100.0f)), nullptr));
        glm::vec3 hit(infinity);
        const BlockPlanItem* item = nullptr;
        EXPECT_FALSE(tree.intersectRay(Ray({-50, 0, 0}, {1, 0, 0}), 0.0f, 100.0f, hit, item));
    }
    // Holograms count as zero-sized items in the minimum cell size.
    EXPECT_EQ(gut::constBspTree(holograms.getItems()).getMinSize(), glm::vec3(0.0f));
}

TEST(BspTree, BuildersSkipHologramsAndAverageTheEdgeSums)
{
    BlockPlan plan;
    plan.addBlock({0, 0, 0}, {1, 1, 1}, -1, 0, Color(0xFFFFFFFFu), Material(0), Matrix(), 1);
    plan.addBlock({1.5f, 0, 0}, {2, 2, 2}, 0, 1, Color(0xFFFFFFFFu), Material(0), Matrix(), 1);
    plan.addBlock({-1, 0, 0}, {1, 1, 1}, 0, 2, Color(0xFFFFFFFFu), Material(0), Matrix(), 190);
    // The entries point into this vector, so it must not grow or be replaced while the trees are
    // in use. It is not const because bspTree and its two pointer forms hand out pointers to
    // changeable items.
    std::vector<BlockPlanItem> items = plan.getItems();

    const auto tree = gut::bspTree(items);
    // (3 + 6 + 0) / 3 items.
    EXPECT_EQ(tree.getMinSize(), glm::vec3(3.0f));
    ASSERT_EQ(tree.getEntries().size(), 2u);
    EXPECT_EQ(tree.getEntries()[0].value, &items[0]);
    EXPECT_EQ(tree.getEntries()[1].value, &items[1]);
    // The hologram at x = -1 lies inside this box and still must not be reported.
    EXPECT_EQ(tree.query(Box(glm::vec3(0.0f), glm::vec3(10.0f))), (std::set<BlockPlanItem*>{&items[0], &items[1]}));

    // The six builders fill alike.
    const auto sameEntries = [&tree](const auto& other)
    { return other.getEntries().size() == tree.getEntries().size(); };
    // Only the number of entries is compared, since the const builders hold a different pointer
    // type.
    EXPECT_TRUE(sameEntries(*gut::bspTreePtr(items)));
    EXPECT_TRUE(sameEntries(*gut::bspTreeUPtr(items)));
    EXPECT_TRUE(sameEntries(gut::constBspTree(items)));
    EXPECT_TRUE(sameEntries(*gut::constBspTreePtr(items)));
    EXPECT_TRUE(sameEntries(*gut::constBspTreeUPtr(items)));
}

TEST(BspTree, GrowsItsCellStoreInsteadOfFailing)
{
    // Tiny blocks far apart need many cells per block: more than the five
    // per entry reserved at first.
    BlockPlan plan;
    for (int i = 0; i < 8; ++i)
    {
        // The three bits of i choose the corner of a cube with side 1000: 5 gives (1000, 0, 1000)
        // and 7 gives (1000, 1000, 1000).
        const glm::vec3 position(float(i % 2) * 1000.0f, float(i / 2 % 2) * 1000.0f, float(i / 4) * 1000.0f);
        plan.addBlock(position, glm::vec3(0.001f), i == 0 ? -1 : 0, i, Color(0xFFFFFFFFu), Material(0), Matrix(), 1);
    }
    const auto tree = gut::constBspTree(plan.getItems());
    const BlockPlanItem* far = plan.getBlock(7);
    EXPECT_EQ(tree.query(Box(far->block.box.position, glm::vec3(1.0f))), std::set<const BlockPlanItem*>{far});
    // This box runs from -500 to 1500 on each axis and so takes in all eight corners.
    EXPECT_EQ(tree.query(Box(glm::vec3(500.0f), glm::vec3(2000.0f))).size(), 8u);
}

TEST(BspTree, StaysWithinItsCellLimitForHugeAmongTinyBlocks)
{
    // One huge block would have the tiny ones' minimum cell size split it
    // into millions of cells; the tree stops at its limit and stays correct.
    BlockPlan plan;
    plan.addBlock(glm::vec3(0.0f), glm::vec3(3000.0f), -1, 0, Color(0xFFFFFFFFu), Material(0), Matrix(), 1);
    for (int i = 1; i < 200; ++i)
        plan.addBlock({float(i), 0, 0}, glm::vec3(0.01f), 0, i, Color(0xFFFFFFFFu), Material(0), Matrix(), 1);

    const auto tree = gut::constBspTree(plan.getItems());
    // The limit checked is 32 cells per block, 6400 for these 200.
    EXPECT_LE(tree.getNodeCount(), 32u * 200u);
    // The tiny blocks end near x = 199, so out here only the huge block, which reaches to 1500,
    // can answer.
    const Box probe(glm::vec3(1000.0f), glm::vec3(1.0f));
    EXPECT_EQ(tree.query(probe), std::set<const BlockPlanItem*>{plan.getBlock(0)});
    // Spans 4.75 to 5.25 in x: it catches tiny block 5 but neither 4 nor 6, and lies wholly inside
    // the huge block.
    const Box nearFifth(glm::vec3(5.0f, 0.0f, 0.0f), glm::vec3(0.5f));
    EXPECT_EQ(tree.query(nearFifth), (std::set<const BlockPlanItem*>{plan.getBlock(0), plan.getBlock(5)}));
}

TEST(BspTree, QueriesLeaveCellsWithoutListsAlone)
{
    const BlockPlan plan = makeRandomPlan(3, 200, 30.0f);
    const auto tree = gut::constBspTree(plan.getItems());
    const auto countLists = [&tree]
    {
        int lists = 0;
        for (int i = 0; i < int(tree.getNodeCount()); ++i)
            lists += tree.getNode(i)->items != nullptr ? 1 : 0;
        return lists;
    };
    // Counted before and after searches that end far from the plan. A search that gave a list to a
    // cell without one would raise the number.
    const int before = countLists();
    EXPECT_TRUE(tree.query(Box(glm::vec3(1000.0f), glm::vec3(1.0f))).empty());
    EXPECT_TRUE(tree.query(Ray({1000, 0, 0}, {0, 1, 0}), 0.0f, 10.0f).empty());
    EXPECT_FALSE(tree.intersects(Sphere(glm::vec3(1000.0f), 1.0f), nullptr));
    EXPECT_EQ(countLists(), before);
}

TEST(BspTree, CopiesShareTheItemListsAndAnswerAlike)
{
    const BlockPlan plan = makeRandomPlan(4, 100, 20.0f);
    const auto tree = gut::constBspTree(plan.getItems());
    const BspTree<const BlockPlanItem*> copy(tree);

    ASSERT_EQ(copy.getNodeCount(), tree.getNodeCount());
    // Compares the pointers, not the contents: a copied tree refers to the same lists, and cells
    // without a list are null in both.
    for (int i = 0; i < int(tree.getNodeCount()); ++i)
        EXPECT_EQ(copy.getNode(i)->items, tree.getNode(i)->items);
    const Box probe(glm::vec3(2.0f), glm::vec3(6.0f));
    EXPECT_EQ(copy.query(probe), tree.query(probe));
}

TEST(BspTree, QueriesAgreeWithABruteForceCheckOnRandomPlans)
{
    for (const uint64_t seed : {1u, 2u, 3u})
    {
        SCOPED_TRACE(seed);
        const BlockPlan plan = makeRandomPlan(seed, 300, 25.0f);
        const auto tree = gut::constBspTree(plan.getItems());
        Random random{Seed(seed * 100)};
        for (int probe = 0; probe < 40; ++probe)
        {
            const glm::vec3 center = random.getVector(-15.0f, 15.0f);
            const Box box(center, random.getVector(0.5f, 6.0f));
            EXPECT_EQ(tree.query(box), blocksWhere(plan, [&](const Box& b) { return boxesIntersect(b, box); }));

            const Sphere sphere(center, random.getFloat(0.5f, 4.0f));
            EXPECT_EQ(tree.query(sphere),
                      blocksWhere(plan, [&](const Box& b) { return sphereIntersectsBox(b, sphere); }));

            // The wedge is centred at its own origin; the turn and the move to the probe's centre
            // come from the placement alone.
            const Box shape(glm::vec3(0.0f), random.getVector(0.5f, 4.0f), Box::Wedge, Direction(5), Direction(3));
            const Matrix placement =
                translate(rotate(Matrix(), random.getFloat(0.0f, 3.0f), random.getDirection()), center);
            EXPECT_EQ(tree.query(shape, placement),
                      blocksWhere(plan, [&](const Box& b) { return satIntersects(b, shape, placement); }));
            // Moves the tree as well. The scan has to apply the same placement to each block, or
            // it would check another position.
            const Matrix treePlacement = translate(Matrix(), glm::vec3(1.0f, -2.0f, 0.5f));
            EXPECT_EQ(
                tree.query(shape, placement, treePlacement),
                blocksWhere(plan, [&](const Box& b) { return satIntersects(b, treePlacement, shape, placement); }));

            const Ray ray(center, random.getDirection() * 20.0f);
            // The direction is 20 long, so a parameter of 0.5 means 10 units. tMin can be
            // negative, which lets the ray hit blocks behind its origin.
            const float tMin = random.getFloat(-0.5f, 0.5f), tMax = random.getFloat(0.5f, 1.5f);
            float enter = 0.0f;
            EXPECT_EQ(tree.query(ray, tMin, tMax),
                      blocksWhere(plan, [&](const Box& b) { return rayEntersBox(b, ray, tMin, tMax, enter); }));

            // The nearest hit: no block is hit nearer to the origin.
            glm::vec3 hit(infinity);
            const BlockPlanItem* item = nullptr;
            float nearest = infinity;
            for (const BlockPlanItem& candidate : plan.getItems())
            {
                // The length makes the distance positive for hits behind the origin too, so
                // nearest means nearest on either side.
                if (rayEntersBox(candidate.block.box, ray, tMin, tMax, enter))
                    nearest = std::min(nearest, glm::length(ray.direction * enter));
            }
            EXPECT_EQ(tree.intersectRay(ray, tMin, tMax, hit, item), nearest != infinity);
            if (nearest != infinity)
            {
                EXPECT_NEAR(glm::length(hit - ray.origin), nearest, 1e-4f);
                ASSERT_NE(item, nullptr);
                // The item is checked only for being hit by the ray, since several blocks may lie
                // at the same distance.
                EXPECT_TRUE(rayEntersBox(item->block.box, ray, tMin, tMax, enter));
            }
        }
    }
}

TEST(BspTree, EveryQueryAnswersAsAScanOverAllBlocksOn50Plans)
{
    for (uint64_t seed = 1; seed <= 50; ++seed)
    {
        SCOPED_TRACE(seed);
        // Odd seeds: blocks of random places, sizes and shapes; even ones:
        // grid plans with ties, probed along the grid lines as well.
        const bool grid = seed % 2 == 0;
        const BlockPlan plan =
            grid ? makeGridPlan(seed, 4 + int(seed % 5)) : makeRandomPlan(seed, int(50 + seed * 8), 20.0f);
        const auto tree = gut::constBspTree(plan.getItems());
        // Grown by 2 on each side so that some probes lie outside the plan.
        const glm::vec3 lower = plan.boundingBox.getLower() - 2.0f, upper = plan.boundingBox.getUpper() + 2.0f;
        Random random{Seed(seed * 1000)};
        for (int probe = 0; probe < 30; ++probe)
        {
            SCOPED_TRACE(probe);
            const glm::vec3 center = random.getVector(lower, upper);
            const Box box(center, random.getVector(0.2f, 5.0f));
            EXPECT_EQ(tree.query(box), blocksWhere(plan, [&](const Box& b) { return boxesIntersect(b, box); }));
            const Sphere sphere(center, random.getFloat(0.2f, 3.0f));
            EXPECT_EQ(tree.query(sphere),
                      blocksWhere(plan, [&](const Box& b) { return sphereIntersectsBox(b, sphere); }));

            const auto* except = &plan.getItems()[std::size_t(random.getInt(int32_t(plan.getItems().size()) - 1))];
            // Says whether a block other than the excluded one was found. A set holding only that
            // block gives 1 > 1, false; a set holding only another block gives 1 > 0, true.
            const auto others = [&except](const std::set<const BlockPlanItem*>& found)
            { return found.size() > (found.count(except) != 0 ? 1u : 0u); };
            EXPECT_EQ(tree.intersects(box, except),
                      others(blocksWhere(plan, [&](const Box& b) { return boxesIntersect(b, box); })));
            EXPECT_EQ(tree.intersects(sphere, except),
                      others(blocksWhere(plan, [&](const Box& b) { return sphereIntersectsBox(b, sphere); })));

            // Along a grid line through block edges, or in any direction.
            glm::vec3 direction = random.getDirection() * random.getFloat(1.0f, 30.0f);
            glm::vec3 origin = center;
            if (grid && probe % 2 == 0)
            {
                // Even probes go through the axes in turn and alternate the sign: 0 runs along +x,
                // 2 along -y, 4 along +z, 6 along -x, 8 along +y and 10 along -z.
                const int axis = probe / 2 % 3;
                direction = glm::vec3(0.0f);
                direction[axis] = probe % 4 == 0 ? 40.0f : -40.0f;
                // Block faces lie at halves, so 3.7 becomes 3.5 and the ray runs along the edges
                // shared by neighbouring cubes, where ties are common.
                origin = glm::floor(center) + 0.5f;
                // Starts the ray outside the plan on the side it comes from.
                origin[axis] = probe % 4 == 0 ? lower[axis] : upper[axis];
            }
            const Ray ray(origin, direction);
            // The two ranges meet at 0.3, so tMin cannot exceed tMax.
            const float tMin = random.getFloat(-0.5f, 0.3f), tMax = random.getFloat(0.3f, 1.5f);
            float enter = 0.0f;
            EXPECT_EQ(tree.query(ray, tMin, tMax),
                      blocksWhere(plan, [&](const Box& b) { return rayEntersBox(b, ray, tMin, tMax, enter); }));

            // The nearest hit, its point and, of equally near blocks, the one
            // the plain walk keeps; also from a start that is already near.
            for (const float start : {infinity, random.getFloat(0.0f, 20.0f)})
            {
                // Only the distance of this point from the ray's origin matters, not its
                // direction. A finite start can be nearer than each block on the ray, and then
                // both searches must refuse them all.
                glm::vec3 hit = ray.origin + glm::vec3(start, 0.0f, 0.0f), walkHit = hit;
                const BlockPlanItem *item = nullptr, *walkItem = nullptr;
                const bool walkFound = nearestByWalk(tree, 0, ray, tMin, tMax, walkHit, walkItem);
                EXPECT_EQ(tree.intersectRay(ray, tMin, tMax, hit, item), walkFound);
                // If nothing was taken both items are still null, so this comparison holds for
                // misses too.
                EXPECT_EQ(item, walkItem);
                EXPECT_EQ(hit, walkHit);

                // The walk itself agrees with the scan.
                float nearest = glm::dot(hit - ray.origin, hit - ray.origin);
                // After a miss the hit is still the starting point, so the same loop then shows
                // that no block on the ray is nearer than the start.
                for (const BlockPlanItem& candidate : plan.getItems())
                {
                    if (!rayEntersBox(candidate.block.box, ray, tMin, tMax, enter))
                        continue;
                    const glm::vec3 point = ray.origin + ray.direction * enter;
                    EXPECT_GE(glm::dot(point - ray.origin, point - ray.origin), nearest);
                }
                if (walkFound)
                {
                    // Computes enter again for the winning block, because the loop above left the
                    // value of the last block tested.
                    ASSERT_TRUE(rayEntersBox(walkItem->block.box, ray, tMin, tMax, enter));
                    EXPECT_EQ(ray.origin + ray.direction * enter, walkHit);
                }
            }
        }
    }
}
