// The block structure of a craft or template: the tree of items of its
// allocator plus the values of the whole plan (bounds, the next free index,
// the durability mode and a cache of the plan statistics).
//
// Positions and sizes are in plan units. The statistics are computed on demand
// and kept until the next edit of geometry, type or material; copies never
// share that cache. No lock: a plan is changed on one thread at a time.
#pragma once

#include "Plans/BlockPlanItemAllocator.h"
#include "Plans/BlockStatistics.h"
#include "Plans/Box.h"
#include "Plans/Material.h"
#include "Plans/Sphere.h"
#include "Utilities/Color.h"
#include "Utilities/Matrix.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

class BlockPlan : public BlockPlanItemAllocator
{
public:
    // Handed out by addBlock when asked for the next free index (-1).
    int32_t indexCounter = 0;
    // Axis-aligned around all blocks; shape type 0, look and up 0.
    Box boundingBox;
    Sphere boundingSphere;
    // When set, an item's durabilities are the totals of its whole subtree.
    bool accumulateHealth = false;

    BlockPlan() = default;
    // A plan of copies of the item's subtree; the item may belong to any plan.
    explicit BlockPlan(BlockPlanItem& item);
    BlockPlan(const BlockPlan& other);
    BlockPlan& operator=(const BlockPlan& other);
    // Takes over the source's storage, maps and statistics; the source is left empty.
    BlockPlan(BlockPlan&& other) noexcept;
    // Takes over the source's storage and maps and exchanges the statistics caches.
    BlockPlan& operator=(BlockPlan&& other) noexcept;
    ~BlockPlan() override = default;

    // Equal to a default-constructed plan afterwards.
    void clear() override;

    BlockPlanItem* getBlock(int32_t index);
    const BlockPlanItem* getBlock(int32_t index) const;
    // The stored lists, empty when no block has the key; valid until the next edit.
    const ItemList& getBlocksByType(int blockTypeId) const;
    const ItemList& getBlocksByCategory(int category) const;
    const ItemList& getBlocksByGroup(const GroupKey& group) const;
    bool hasDamagedBlocks() const;

    // The cached statistics, computed first when the cache is empty; valid until the cache is dropped.
    const BlockStatistics& getStatistics();
    // Puts the statistics into the cache, creating it when there is none.
    void setStatistics(const BlockStatistics& newStatistics);
    void clearStatisticsCache();
    bool hasStatisticsCache() const { return statistics != nullptr; }

    // Callers that move blocks directly call it before the next addBlock, which only widens the bounds.
    void updateBounds();
    // Bounds, drops the cache, then the counter becomes one above the largest index (0 when empty).
    void updateIndexCounter();

    // Adds one block below the block parentIndex (none: the new root); index -1
    // takes the next free index. The errors of createItem propagate.
    BlockPlanItem* addBlock(const glm::vec3& position, const glm::vec3& size, int32_t parentIndex, int32_t index,
                            const Color& color, const Material& material, const Matrix& orientation, int blockTypeId);
    // Attaches a copy of the other plan, re-rooted at its block attachmentIndex,
    // as the last child of the block parentIndex; returns the attached copy.
    // Throws std::invalid_argument "attachment item doesn't belong to other
    // plan" or "parent item doesn't belong to plan" before changing anything.
    BlockPlanItem* addPlan(int32_t parentIndex, const BlockPlan& other, int32_t attachmentIndex);
    // The same with a bare vector of linked items in place of the other plan.
    BlockPlanItem* addItems(int32_t parentIndex, const std::vector<BlockPlanItem>& otherItems, int32_t attachmentIndex);
    // Replaces the plan's items by copies of the item's subtree.
    void assignSubTree(BlockPlanItem& item);
    void removeSubTree(BlockPlanItem* item);
    // Does nothing when no block has the index.
    void removeSubTree(int32_t index);

    // Links the parts by their parent indices (-1 or an unknown index: no
    // parent) and returns the one root, null for no parts. Throws
    // std::invalid_argument "parentIndices.size() != parts.size()" and
    // std::runtime_error when the parts do not form one tree: no root, several
    // roots, a repeated index or a cycle.
    static BlockPlanItem* linkItems(const std::vector<int32_t>& parentIndices, std::vector<BlockPlanItem>& parts);
    // Re-orients the item's tree so that the item becomes its root.
    static void makeRoot(BlockPlanItem* item);

private:
    std::shared_ptr<BlockStatistics> statistics;
    // The exact corners behind boundingBox, so that adding a block only widens them.
    glm::vec3 boundsLower{0.0f};
    glm::vec3 boundsUpper{0.0f};

    void setBounds(const glm::vec3& lower, const glm::vec3& upper);

    void copyPlanValues(const BlockPlan& other);
};

// Seven blocks, all children of block 0, durabilities 0.
BlockPlan createSamplePlan();

// One block with index 0 as the root, added through addBlock (building-mode
// templates, block icons, the ship viewer).
BlockPlan createSingleBlockPlan(const glm::vec3& position, const glm::vec3& size, int blockTypeId,
                                const Material& material, const Color& color, const Matrix& orientation);
// One 1x1x1 Titanium block at the origin, unturned (new one-block craft, icons).
BlockPlan createSingleBlockPlan(int blockTypeId, const Color& color);
// One Hull block (index 0) at the origin whose size is drawn per axis from
// [1, 2) with the calling thread's generator; otherwise a new block, durabilities 0.
BlockPlan createRandomBlockPlan();
