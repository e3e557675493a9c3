// The pair tests of the entity tests: box/box in world space, tree/box and
// tree/tree in one entity's frame with only the results mapped to world.

#include "Intersection.h"

#include "Components/BoundingBox.h"
#include "Components/BspTree.h"
#include "Components/Entity.h"
#include "Plans/BlockPlanItem.h"
#include "Plans/BspTree.h"
#include "Plans/ConvexShapeTests.h"
#include "Plans/ShapeData.h"

namespace cp
{

namespace
{

// One way of walking a tree/tree test: the candidates of one side (walked)
// are each queried against the tree of the other (queried).
struct TreeWalk
{
    const BspTree::Blocks& walked;
    const BspTree& queried;
    const Matrix& walkedToQueried;
    const Matrix& queriedToWalked;
};

// The first pair (walked block, queried block) in ascending address order
// whose shapes overlap; contact data in the walked side's frame.
bool firstTouchingPair(const TreeWalk& walk, bool withContactData, glm::vec3& point, glm::vec3& normal, float& depth,
                       const BlockPlanItem*& walkedBlock, const BlockPlanItem*& queriedBlock)
{
    for (const BlockPlanItem* x : walk.walked)
    {
        const BspTree::Blocks touched =
            walk.queried.getIntersectingBlocksTransformed(x->block.box, walk.walkedToQueried);
        if (touched.empty())
            continue;
        const ShapeData own(x->block.box);
        for (const BlockPlanItem* y : touched)
        {
            const ShapeData mapped(y->block.box, walk.queriedToWalked);
            const bool overlap = withContactData
                                     ? separatingAxisPenetration(own.lists(), mapped.lists(), point, normal, depth)
                                     : separatingAxisTest(own.lists(), mapped.lists());
            if (overlap)
            {
                walkedBlock = x;
                queriedBlock = y;
                return true;
            }
        }
    }
    return false;
}

} // namespace

bool Intersection::boxesTouch(const Side& own, const Side& other, Contact& contact)
{
    contact.ownBlock = own.entity.get<Plan>().getRoot();
    contact.otherBlock = other.entity.get<Plan>().getRoot();
    contact.point = glm::vec3(0.0f);
    contact.normal = glm::vec3(0.0f);
    contact.depth = 0.0f;
    return satPenetration(*own.box, own.placement, *other.box, other.placement, contact.point, contact.normal,
                          contact.depth);
}

// The first candidate that overlaps wins, not the deepest.
bool Intersection::treeTouchesBox(const Side& treeSide, const Side& boxSide, Contact& contact,
                                  const BlockPlanItem*& treeBlock, const BlockPlanItem*& boxBlock)
{
    boxBlock = boxSide.entity.get<Plan>().getRoot();
    const Matrix boxToTree = boxSide.placement * treeSide.placement.getInverse();
    const Box& box = *boxSide.box;
    contact.point = glm::vec3(0.0f);
    contact.normal = glm::vec3(0.0f);
    contact.depth = 0.0f;
    for (const BlockPlanItem* candidate : treeSide.tree->getIntersectingBlocksTransformed(box, boxToTree))
    {
        if (!satPenetration(candidate->block.box, box, boxToTree, contact.point, contact.normal, contact.depth))
            continue;
        treeBlock = candidate;
        contact.point = treeSide.placement.transformCoord(contact.point);
        contact.normal = treeSide.placement.transformNormal(contact.normal);
        return true;
    }
    return false;
}

// The broad phase gives both candidate sets; the smaller one is walked (the
// other entity's on equal sizes), so fewer blocks are queried.
bool Intersection::treesTouch(const Side& own, const Side& other, Contact& contact, bool withContactData)
{
    const Matrix otherToOwn = other.placement * own.placement.getInverse();
    const Matrix ownToOther = own.placement * other.placement.getInverse();
    BspTree::Blocks ownCandidates;
    BspTree::Blocks otherCandidates;
    if (!bspTreesIntersect(own.tree->getTree(), other.tree->getTree(), otherToOwn, ownCandidates, otherCandidates))
        return false;

    contact.point = glm::vec3(0.0f);
    contact.normal = glm::vec3(0.0f);
    const bool walkOwn = ownCandidates.size() < otherCandidates.size();
    const Side& walkedSide = walkOwn ? own : other;
    const TreeWalk walk = walkOwn ? TreeWalk{ownCandidates, *other.tree, ownToOther, otherToOwn}
                                  : TreeWalk{otherCandidates, *own.tree, otherToOwn, ownToOther};
    const BlockPlanItem*& walkedBlock = walkOwn ? contact.ownBlock : contact.otherBlock;
    const BlockPlanItem*& queriedBlock = walkOwn ? contact.otherBlock : contact.ownBlock;
    if (!firstTouchingPair(walk, withContactData, contact.point, contact.normal, contact.depth, walkedBlock,
                           queriedBlock))
        return false;
    contact.point = walkedSide.placement.transformCoord(contact.point);
    contact.normal = walkedSide.placement.transformNormal(contact.normal);
    return true;
}

} // namespace cp
