#include "RayHitsBlock.h"

#include "Plans/BspTreeRayWalk.h"

namespace
{

using OccluderTree = BspTree<const BlockPlanItem*>;

// The test of an entry whose box the ray enters, inlined into the walk.
struct BlockOtherThan
{
    const BlockPlanItem* excluded;
    const Ray& ray;

    [[gnu::always_inline]] bool operator()(const OccluderTree::Entry& entry) const
    {
        return entry.value != excluded && rayMeetsShapeOfBox(entry.box, ray);
    }
};

} // namespace

bool rayHitsBlock(const OccluderTree& tree, const OccluderTree::Node* node, const Ray& ray,
                  const BlockPlanItem* excluded)
{
    return tree.anyRayHit(tree.indexOf(node), ray, 0.0f, 1.0f, BlockOtherThan{excluded, ray});
}

const OccluderTree::Node* rootOf(const OccluderTree& tree)
{
    return tree.getNodeCount() > 0 ? tree.getNode(0) : nullptr;
}
