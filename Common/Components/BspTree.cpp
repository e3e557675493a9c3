/*
 * Keeps a tree of block pointers in step with the plan and forwards the overlap and ray queries to
 * it. The constructor puts an empty tree in place, each plan change swaps in a rebuilt one, and
 * the queries read whichever tree is current.
 */
#include "BspTree.h"

#include "Components/ComponentRegistrar.h"
#include "Plans/BspTree.h"
#include "Plans/BspTreeBuilders.h"
#include "Plans/Sphere.h"

#include <limits>

namespace cp
{

namespace
{

// No entries and one root cell of a zero box, which every query passes over.
std::unique_ptr<BspTree::Tree> emptyTree()
{
    auto tree = std::make_unique<BspTree::Tree>();
    tree->build(Box());
    return tree;
}

} // namespace

// Starting from an empty tree rather than a null pointer lets the queries dereference the tree
// unchecked, even before the first plan change.
BspTree::BspTree(Entity* owner) : BaseComponent(owner, componentType), tree(emptyTree())
{
}

BspTree::~BspTree() = default;

BaseComponent* BspTree::clone() const
{
    return new BspTree(getEntity());
}

// Built aside, so that the old tree goes only once the new one is in place.
void BspTree::onBlockPlanChanged(Plan& plan)
{
    std::unique_ptr<Tree> rebuilt = gut::constBspTreeUPtr(plan.getItems());
    // A throw from the build above leaves the member untouched. After the swap the local owns the
    // old tree and frees it on return.
    tree.swap(rebuilt);
}

bool BspTree::intersects(const Box& box, const BlockPlanItem* except) const
{
    return tree->intersects(box, except);
}

bool BspTree::intersects(const Sphere& sphere, const BlockPlanItem* except) const
{
    return tree->intersects(sphere, except);
}

BspTree::Blocks BspTree::getIntersectingBlocks(const Box& box) const
{
    return tree->query(box);
}

BspTree::Blocks BspTree::getIntersectingBlocks(const Sphere& sphere) const
{
    return tree->query(sphere);
}

BspTree::Blocks BspTree::getIntersectingBlocksTransformed(const Box& box, const Matrix& boxToPlan) const
{
    return tree->query(box, boxToPlan);
}

BspTree::Blocks BspTree::getIntersectingBlocksTransformed(const Box& box, const Matrix& boxTransform,
                                                          const Matrix& treeTransform) const
{
    return tree->query(box, boxTransform, treeTransform);
}

BspTree::Blocks BspTree::getBlocksOnRay(const Ray& ray, float tMin, float tMax) const
{
    return tree->query(ray, tMin, tMax);
}

const BlockPlanItem* BspTree::getFirstBlockOnRay(const Ray& ray, float tMin, float tMax, glm::vec3& hitPoint) const
{
    // These starting values are the answer for a miss, so neither output is left unset when the
    // ray meets nothing.
    hitPoint = glm::vec3(std::numeric_limits<float>::infinity());
    const BlockPlanItem* hit = nullptr;
    tree->intersectRay(ray, tMin, tMax, hitPoint, hit);
    return hit;
}

} // namespace cp

const cp::ComponentRegistrar<cp::BspTree> bspTreeInFactory(cp::ComponentType::BspTree);
