// The passes over the loose item tree after growth: engines, removal of
// swallowed blocks, separation of coplanar faces, and the copy into a plan.
#include "Generation/CraftStyle.h"
#include "Generation/GeneratedBlockTypes.h"
#include "Generation/LooseItemQueries.h"
#include "Generation/LooseItemTree.h"
#include "Generation/PlanGenerator.h"
#include "Plans/BlockPlanItem.h"
#include "Utilities/Profiler.h"
#include "Utilities/Random.h"

#include <cmath>
#include <map>
#include <set>
#include <stdexcept>
#include <utility>

namespace loose_passes
{

constexpr float faceTolerance = 0.001f;
constexpr int maxFaceCycles = 5;

struct ByIndex
{
    bool operator()(const BlockPlanItem* a, const BlockPlanItem* b) const { return a->index < b->index; }
};

// A box 0.01 behind the item's rear face (towards -z), reaching 0.99 s.z + 50
// further back, slightly narrower than the item.
Box rearTestBox(const Box& box)
{
    const glm::vec3& c = box.position;
    const glm::vec3& s = box.size;
    const float depth = 0.99f * s.z + 50.0f;
    return Box({c.x, c.y, c.z - (s.z + depth) / 2 - 0.01f}, {0.99f * s.x, 0.99f * s.y, depth});
}

// Any item but this one behind it; the first one found settles it.
bool isRearBlocked(const BspTree<BlockPlanItem*>& tree, BlockPlanItem* item)
{
    return tree.intersects(rearTestBox(item->block.box), item);
}

bool hasEngineProportions(const glm::vec3& size)
{
    return size.x < 2 * size.y && size.y < 2 * size.x;
}

Box enlargedBy(const Box& box, float amount)
{
    return Box(box.position, box.size + glm::vec3(amount));
}

// What to look for swallowers with. A box that holds the item strictly, even
// enlarged by the tolerance, also holds the item's centre with a margin of
// nearly half the item's size when the item is not tiny; that point meets far
// fewer neighbours than the whole item.
Box swallowerProbe(const Box& box)
{
    constexpr float smallestProbed = 0.01f;
    const bool probeable = box.size.x >= smallestProbed && box.size.y >= smallestProbed && box.size.z >= smallestProbed;
    return probeable ? Box(box.position, glm::vec3(0.0f)) : box;
}

// The first item other than the given one whose slightly enlarged box holds it strictly.
BlockPlanItem* findSwallower(const BspTree<BlockPlanItem*>& tree, BlockPlanItem* item)
{
    for (BlockPlanItem* other : loose_items::queryByIndex(tree, swallowerProbe(item->block.box)))
        if (other != item && item->block.box.isInside(enlargedBy(other->block.box, faceTolerance)))
            return other;
    return nullptr;
}

bool shareFacePlane(const Box& a, const Box& b)
{
    const glm::vec3 lowerGap = glm::abs(a.getLower() - b.getLower());
    const glm::vec3 upperGap = glm::abs(a.getUpper() - b.getUpper());
    for (int axis = 0; axis < 3; ++axis)
        if (lowerGap[axis] < faceTolerance || upperGap[axis] < faceTolerance)
            return true;
    return false;
}

} // namespace loose_passes

void PlanGenerator::addEngines(BlockPlanItem* root)
{
    profiler->startSection("add_engines");
    const std::vector<BlockPlanItem*> items = root->getSortedSubTree();
    if (!style.createEngines)
    {
        for (BlockPlanItem* item : items)
            if (item->block.blockIndex == generated_block::Engine ||
                item->block.blockIndex == generated_block::Thruster)
                item->block.setBlockIndex(generated_block::Hull);
        profiler->endSection();
        return;
    }

    const auto maxEngines = size_t(2 * random->getInt(8, 12));
    const BspTree<BlockPlanItem*> tree = loose_items::buildTree(items);
    std::set<BlockPlanItem*, loose_passes::ByIndex> engines;
    for (BlockPlanItem* item : items)
    {
        if (loose_passes::isRearBlocked(tree, item))
        {
            if (item->block.blockIndex == generated_block::Engine)
                item->block.setBlockIndex(generated_block::Hull);
            continue;
        }
        if (!loose_passes::hasEngineProportions(item->block.box.size) || engines.size() >= maxEngines)
            continue;
        engines.insert(item);
        if (BlockPlanItem* twin = getMirror(item))
            engines.insert(twin);
    }
    for (BlockPlanItem* engine : engines)
    {
        engine->block.setBlockIndex(generated_block::Engine);
        glm::vec3 size = engine->block.box.size;
        size.z += random->getFloat(0.1f, 0.2f);
        engine->block.setSize(size);
    }
    profiler->endSection();
}

void PlanGenerator::removeSwallowedBlocks(BlockPlanItem* root)
{
    profiler->startSection("nommed_blocks");
    std::vector<BlockPlanItem*> items = root->getSortedSubTree();
    // The pass moves no block, and removing blocks swallows nothing new: an
    // item without a swallower never gets one, so each cycle after the first
    // looks again only at the swallowed items that stayed (in index order).
    std::vector<BlockPlanItem*> scanned = items;
    for (;;)
    {
        const BspTree<BlockPlanItem*> tree = loose_items::buildTree(items);
        std::vector<std::pair<BlockPlanItem*, BlockPlanItem*>> pairs;
        for (BlockPlanItem* item : scanned)
            if (item->parent != nullptr)
                if (BlockPlanItem* swallower = loose_passes::findSwallower(tree, item))
                    pairs.emplace_back(item, swallower);
        if (pairs.empty())
            break;
        scanned = takeSwallowedItems(pairs);

        const size_t before = items.size();
        items = root->getSortedSubTree();
        if (items.size() == before)
            throw std::runtime_error("something went wrong while removing overlapping blocks");
    }
    profiler->endSection();
}

std::vector<BlockPlanItem*>
PlanGenerator::takeSwallowedItems(const std::vector<std::pair<BlockPlanItem*, BlockPlanItem*>>& pairs)
{
    for (const auto& [swallowed, swallower] : pairs)
    {
        if (swallowed->isAncestorOf(swallower))
            swallowed->swapPlaces(*swallower);
        for (BlockPlanItem* child : swallowed->children)
        {
            child->parent = swallower;
            swallower->addChild(child);
        }
        swallowed->clearChildren();
    }
    std::vector<BlockPlanItem*> kept;
    for (const auto& [swallowed, swallower] : pairs)
    {
        // A swallowed item that took over another one's children stays for now.
        if (!swallowed->children.empty())
        {
            kept.push_back(swallowed);
            continue;
        }
        swallowed->parent->removeChild(swallowed);
        forgetItem(swallowed);
        delete swallowed;
    }
    return kept;
}

void PlanGenerator::forgetItem(BlockPlanItem* item)
{
    grownItems.erase(item);
    if (BlockPlanItem* twin = getMirror(item))
    {
        mirrorTwins.erase(twin);
        mirrorTwins.erase(item);
    }
}

void PlanGenerator::separateCoplanarFaces(BlockPlanItem* root)
{
    profiler->startSection("z_fights");
    const std::vector<BlockPlanItem*> items = root->getSortedSubTree();
    std::map<int, std::vector<BlockPlanItem*>> itemsOfNode;
    for (BlockPlanItem* item : items)
        itemsOfNode[nodeOfItem[size_t(item->index)]].push_back(item);
    float growth = loose_passes::faceTolerance;
    for (int cycle = 0; cycle < loose_passes::maxFaceCycles; ++cycle)
    {
        const BspTree<BlockPlanItem*> tree = loose_items::buildTree(items);
        std::set<int> fighting;
        for (BlockPlanItem* item : items)
        {
            const int node = nodeOfItem[size_t(item->index)];
            if (fighting.count(node) > 0)
                continue;
            for (BlockPlanItem* other : loose_items::queryByIndex(tree, item->block.box))
            {
                const int otherNode = nodeOfItem[size_t(other->index)];
                if (otherNode == node || fighting.count(otherNode) > 0)
                    continue;
                if (loose_passes::shareFacePlane(item->block.box, other->block.box))
                {
                    fighting.insert(node);
                    break;
                }
            }
        }
        if (fighting.empty())
            break;
        for (int node : fighting)
        {
            for (BlockPlanItem* item : itemsOfNode[node])
                item->block.setSize(item->block.box.size + glm::vec3(growth));
            growth += loose_passes::faceTolerance;
        }
    }
    profiler->endSection();
}

BlockPlan PlanGenerator::buildPlan(LooseItemTree& tree, double generatedVolume, float volume, bool scaleToVolume)
{
    profiler->startSection("plan_data_structure");
    BlockPlan plan;
    plan.setAccumulateHealth(false);
    plan.assignSubTree(*tree.get());
    tree.reset(nullptr);
    mirrorTwins.clear();
    grownItems.clear();
    nextIndex = 0;

    // A target or a generated volume that is not a positive number would
    // scale every block by zero, infinity or NaN: such a plan keeps its size.
    const bool scalable =
        std::isfinite(volume) && volume > 0.0f && std::isfinite(generatedVolume) && generatedVolume > 0.0;
    if (scaleToVolume && scalable)
    {
        const auto factor = float(std::pow(double(volume) / generatedVolume, 1.0 / 3.0));
        plan.scale(glm::vec3(factor));
    }
    plan.center();
    profiler->endSection();
    return plan;
}
