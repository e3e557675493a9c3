/*
 * Tests whether a ray hits some block box in a BSP tree within its parameter range 0 to 1. The
 * search starts at rootOf, descends only into cells that the ray meets and stops at the first hit
 * found, which need not be the nearest.
 */
#include "RayHitsBlock.h"

#include "Plans/BoundsTests.h"
#include "Plans/ConvexShapeTests.h"
#include "Plans/IntersectionTests.h"
#include "Utilities/Matrix.h"
#include "Utilities/Ray.h"

namespace
{

using OccluderTree = BspTree<const BlockPlanItem*>;

bool rayMeetsCell(const OccluderTree::Node* cell, const Ray& ray)
{
    glm::vec3 hit;
    int face = 0;
    return cell != nullptr && rayIntersectsBox(cell->box, ray, hit, face, 0.0f, 1.0f);
}

} // namespace

bool rayHitsBlockBox(const Box& box, const Ray& ray)
{
    float enter = 0.0f, exit = 0.0f;
    // The bounds test rejects misses before the shape test runs; its enter and exit values are not
    // used.
    if (!rayEntersBounds(box.getLower(), box.getUpper(), ray, 0.0f, 1.0f, enter, exit))
        return false;
    return rayIntersectsShape(box, Matrix(), ray, 0.0f, 1.0f);
}

bool rayHitsBlock(const OccluderTree& tree, const OccluderTree::Node* node, const Ray& ray,
                  const BlockPlanItem* excluded)
{
    if (node == nullptr)
        return false;
    // A node's own items do not end the search: its children are still visited when none of them
    // is hit.
    if (node->items != nullptr)
    {
        const std::vector<OccluderTree::Entry>& entries = tree.getEntries();
        for (const int listed : *node->items)
        {
            const OccluderTree::Entry& entry = entries[std::size_t(listed)];
            // The exclusion compares addresses, so an equal copy of the block still counts as a
            // hit.
            if (entry.value != excluded && rayHitsBlockBox(entry.box, ray))
                return true;
        }
    }
    const OccluderTree::Node* first = tree.getNode(node->first);
    if (rayMeetsCell(first, ray) && rayHitsBlock(tree, first, ray, excluded))
        return true;
    const OccluderTree::Node* second = tree.getNode(node->second);
    return rayMeetsCell(second, ray) && rayHitsBlock(tree, second, ray, excluded);
}

const OccluderTree::Node* rootOf(const OccluderTree& tree)
{
    // An empty tree has no node 0 to ask for; rayHitsBlock answers false for the null.
    return tree.getNodeCount() > 0 ? tree.getNode(0) : nullptr;
}
