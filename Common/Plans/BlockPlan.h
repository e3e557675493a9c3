// The block structure of a craft or template: the tree of items of its
// allocator plus the values of the whole plan (bounds, the next free index,
// the durability mode and a cache of the plan statistics).
//
// Positions and sizes are in plan units. The statistics are computed on demand
// and kept until the next edit of geometry, type or material; copies never
// share that cache. No lock: a plan is changed on one thread at a time.
#pragma once

#include "Persistence/Serializable.h"
#include "Persistence/XmlSerializable.h"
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
#include <set>
#include <vector>

class BoxTree;
class DataTable;

// Stored in three forms, all holding the items in slot order with their
// parents' indices: the stream form (indexCounter int32, accumulateHealth
// byte, item count int32, then per item its parent's index int32 and the
// item's 51 bytes: 9 + 55 bytes per item), the XML form (the attribute
// "accumulateHealth" and one "item" child per item) and the table form (one
// keyed row per item and one row of plan values). Readers clear the plan
// first and install the items only when all were read, so a failed read
// leaves a plan without items; they refuse data that is not one tree.
class BlockPlan : public BlockPlanItemAllocator, public Serializable, public XmlSerializable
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
    // roots, a repeated index, the index -1 or a cycle.
    static BlockPlanItem* linkItems(const std::vector<int32_t>& parentIndices, std::vector<BlockPlanItem>& parts);
    // Re-orients the item's tree so that the item becomes its root.
    static void makeRoot(BlockPlanItem* item);

    // Whole-plan operations. The geometric ones refresh the bounds and drop the
    // statistics cache; those that change volumes, types or materials also
    // recompute durabilities, which forgets any damage.

    // Moves every block by the offset (plan units).
    void displace(const glm::vec3& offset);
    // Moves the plan so that its bounding box is centred on the origin.
    void center();
    // Turns every block about the axis of the direction ("x" and "-x" alike)
    // through the origin by steps quarter turns (steps modulo 4, negative steps
    // turn backwards); positions, sizes and orientations turn alike.
    void rotate(Direction axis, int steps);
    // Mirrors every block in the plane through the point perpendicular to the
    // axis of the direction. Throws std::invalid_argument for a direction
    // outside 0..5, std::runtime_error for a block with parallel look and up.
    void mirror(Direction axis, const glm::vec3& point);
    // Multiplies positions and sizes component by component.
    void scale(const glm::vec3& factors);
    void setColor(const Color& color);
    // Gives the material to every block whose type may be made of it.
    void setMaterial(const Material& material);
    // Change one block without any check of the pair; an index that names no
    // block does nothing.
    void setBlockMaterial(int32_t index, const Material& material);
    void setBlockType(int32_t index, int blockTypeId);
    // Recomputes the durabilities only when the value changes.
    void setAccumulateHealth(bool value);
    // Every item's maxDurability and durability become the durability of its
    // block, or with accumulateHealth of its whole subtree.
    void resetDurability();
    // Equal bounds, item counts and, slot by slot, indices, colours, types,
    // materials, child counts, positions, sizes and maxDurabilities (lengths
    // and durabilities within 0.01). Orientations, shape types, current
    // durabilities, parents and the plan-wide flags are not compared.
    bool propertiesEqual(const BlockPlan& other) const;
    // Merges neighbouring cubes of equal type, colour and material whose faces
    // meet in full into one box, until nothing more merges. With a non-empty
    // set only blocks whose indices are in it take part. The root is never
    // absorbed. Durabilities stay as they were: callers reset them.
    void mergeBlocks(const std::set<int32_t>& allowed = {});

    // Removes the block. Its children's subtrees stay when one of their blocks
    // touches what remains (a part never hangs on an intangible block, but an
    // intangible block hangs on anything); they are hung below the touched
    // block and come back at full durability. The other subtrees are taken
    // away too, appended to separatedParts as plans of their own when given.
    // When the root goes, its child with the smallest index becomes the root.
    // An index that names no block changes nothing; indexCounter stays.
    void removeBlock(int32_t index, std::vector<BlockPlan>* separatedParts = nullptr);
    // The blocks that removeBlock(index) would take away, the block itself
    // included, without changing anything; empty for an unknown index. Valid
    // until the next change of the plan.
    std::set<const BlockPlanItem*> getRemovedBlocks(int32_t index) const;

    // The stream form. The read indexCounter is replaced by one above the
    // largest index. A negative item count throws std::length_error
    // "vector::reserve", a count the remaining bytes cannot hold
    // std::out_of_range; damaged records throw the block reader's errors.
    void serialize(IOutDataStream& stream) const override;
    void deserialize(IInDataStream& stream) override;
    // The XML form inside the element, whose name the caller chooses. Reading
    // takes a missing or unreadable "accumulateHealth" as true; indexCounter
    // becomes one above the largest index.
    void toXml(boost::property_tree::ptree& element) const override;
    void fromXml(const boost::property_tree::ptree& element) override;
    // The table form: a new row of planTable (which must have no key) holds
    // the plan values; itemTable, keyed by int, gets one row per item. Throws
    // std::invalid_argument "table has no keys" or "key already exists".
    void saveTable(DataTable& itemTable, DataTable& planTable) const;
    // Reads the first row of planTable (none: the defaults of missing columns)
    // and every row of itemTable; indexCounter is the larger of the stored
    // value and one above the largest index.
    void loadTable(DataTable& itemTable, DataTable& planTable);

private:
    std::shared_ptr<BlockStatistics> statistics;
    // The exact corners behind boundingBox, so that adding a block only widens them.
    glm::vec3 boundsLower{0.0f};
    glm::vec3 boundsUpper{0.0f};

    void setBounds(const glm::vec3& lower, const glm::vec3& upper);

    void copyPlanValues(const BlockPlan& other);
    // Sets both durabilities of every block of the item's subtree to its full
    // value under the current durability mode.
    void refreshDurability(BlockPlanItem* top);
    // After a change of the block's type or material: the whole plan with
    // accumulateHealth, else that block alone.
    void refreshChangedBlock(BlockPlanItem* item);
    // The reconnection passes of removeBlock: hangs detached parts below the
    // connected blocks they touch until a pass finds none; what stays in
    // `detached` touches nothing connected.
    void reconnectDetachedParts(BoxTree& tree, std::set<int32_t>& detached);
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
