// The spatial tree over the blocks of the entity's plan (the Plans tree of
// constant item pointers), answering the overlap and ray questions that
// return single blocks: hit tests, shield shape, structural integrity,
// docking and placement checks. Plan frame, plan units.
//
// One entry per block with the block's box, hologram (intangible) blocks
// left out. The tree is rebuilt whole on every plan change: the plan serves
// this component first, before its change receivers and without its
// registration, so they already query the new tree. The new tree is in
// place before the old one is deleted. It points into the plan's item array
// and is valid until the next plan change.
//
// A query box enters by centre and size only. It overlaps a block's box when,
// on every axis, block maximum >= query minimum and query maximum > block
// minimum, so a query resting on a block's upper face overlaps it and one
// touching its lower face from below does not. A sphere meets a box whose
// nearest point lies at most the radius from its centre. Rays are met by the
// slab test with entry < tMax, exit > tMin. Sets are ordered by address,
// which follows the plan's storage order. An empty tree answers false, an
// empty set or null; no query fails.
//
// A clone starts with an empty tree. No stored form, no update.
//
// Threads: the scene's thread only; no lock. Queries only read the tree.
#pragma once

#include "Components/Plan.h"

#include <glm/vec3.hpp>
#include <memory>
#include <set>

template <typename T> class BspTree;
class Ray;

namespace cp
{

class BspTree final : public BaseComponent, public Plan::ChangeCallbackReceiver
{
public:
    static constexpr ComponentType componentType = ComponentType::BspTree;
    using Tree = ::BspTree<const BlockPlanItem*>;
    using Blocks = std::set<const BlockPlanItem*>;

    explicit BspTree(Entity* owner = nullptr);
    ~BspTree() override;

    BaseComponent* clone() const override;

    void onBlockPlanChanged(Plan& plan) override;

    // Never null; the shield and structural integrity walk it directly.
    const Tree& getTree() const { return *tree; }

    bool intersects(const Box& box, const BlockPlanItem* except) const;
    bool intersects(const Sphere& sphere, const BlockPlanItem* except) const;
    Blocks getIntersectingBlocks(const Box& box) const;
    Blocks getIntersectingBlocks(const Sphere& sphere) const;
    // Exact block shapes against the query shape mapped into the plan frame
    // by boxToPlan (separating-axis test, touching counts as apart).
    Blocks getIntersectingBlocksTransformed(const Box& box, const Matrix& boxToPlan) const;
    // The same with the blocks mapped by treeTransform and the query shape by boxTransform.
    Blocks getIntersectingBlocksTransformed(const Box& box, const Matrix& boxTransform,
                                            const Matrix& treeTransform) const;
    Blocks getBlocksOnRay(const Ray& ray, float tMin, float tMax) const;
    // The block entered nearest to the ray's origin, or null. hitPoint is set
    // to (+inf, +inf, +inf) first and receives the entry point of a hit; of
    // equally near blocks the one the tree walk meets first stays.
    const BlockPlanItem* getFirstBlockOnRay(const Ray& ray, float tMin, float tMax, glm::vec3& hitPoint) const;

private:
    std::unique_ptr<Tree> tree;
};

} // namespace cp
