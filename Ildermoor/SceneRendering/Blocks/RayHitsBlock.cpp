#include "RayHitsBlock.h"

#include "Plans/BoundsTests.h"
#include "Plans/ConvexShapeTests.h"
#include "Plans/IntersectionTests.h"
#include "Utilities/Matrix.h"
#include "Utilities/Ray.h"

namespace
{

using OccluderTree = BspTree<const BlockPlanItem*>;

// The parameter where the ray enters the cell, when it meets the cell
// within [0, 1] (the slab test of rayIntersectsBox).
bool rayMeetsCell(const OccluderTree::Node* cell, const Ray& ray, float& enter)
{
    return cell != nullptr && rayEntersBox(cell->box, ray, 0.0f, 1.0f, enter);
}

} // namespace

bool rayHitsBlockBox(const Box& box, const Ray& ray)
{
    float enter = 0.0f, exit = 0.0f;
    if (!rayEntersBounds(box.getLower(), box.getUpper(), ray, 0.0f, 1.0f, enter, exit))
        return false;
    return rayIntersectsShape(box, Matrix(), ray, 0.0f, 1.0f);
}

bool rayHitsBlock(const OccluderTree& tree, const OccluderTree::Node* node, const Ray& ray,
                  const BlockPlanItem* excluded)
{
    if (node == nullptr)
        return false;
    if (node->items != nullptr)
    {
        const std::vector<OccluderTree::Entry>& entries = tree.getEntries();
        for (const int listed : *node->items)
        {
            const OccluderTree::Entry& entry = entries[std::size_t(listed)];
            if (entry.value != excluded && rayHitsBlockBox(entry.box, ray))
                return true;
        }
    }
    // Any hit will do, so the order of the children changes only the time it
    // takes: the nearer one first, where a ray leaving a hull's surface
    // mostly meets its first block.
    const OccluderTree::Node* const children[2] = {tree.getNode(node->first), tree.getNode(node->second)};
    float enter[2] = {0.0f, 0.0f};
    const bool meets[2] = {rayMeetsCell(children[0], ray, enter[0]), rayMeetsCell(children[1], ray, enter[1])};
    const int nearer = meets[0] && meets[1] && enter[1] < enter[0] ? 1 : 0;
    for (const int child : {nearer, 1 - nearer})
        if (meets[child] && rayHitsBlock(tree, children[child], ray, excluded))
            return true;
    return false;
}

const OccluderTree::Node* rootOf(const OccluderTree& tree)
{
    return tree.getNodeCount() > 0 ? tree.getNode(0) : nullptr;
}
