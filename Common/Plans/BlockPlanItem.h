// One node of a plan's block tree: a block with its place in the tree and its
// durability.
//
// Items of a plan live by value in one array owned by a BlockPlanItemAllocator;
// parent and children are plain pointers into that array. Copying an item copies
// those pointers unchanged (a shallow copy); only the allocator re-points them.
// Durabilities are in the block statistics' durability units. A plain value:
// one thread at a time per plan.
#pragma once

#include "Persistence/Serializable.h"
#include "Plans/Block.h"
#include "Plans/BlockStatistics.h"

#include <cstdint>
#include <list>
#include <vector>

class Box;
class Color;
class Matrix;

class BlockPlanItem : public Serializable
{
public:
    BlockPlanItem* parent = nullptr;
    // In the order in which the children were added.
    std::vector<BlockPlanItem*> children;
    // Unique within one plan; never -1, which stands for "no parent".
    int32_t index = 0;
    Block::Block block;
    float maxDurability = 0.0f;
    // May go below zero through damage.
    float durability = 0.0f;

    BlockPlanItem() = default;
    // The parent's child list is not touched.
    BlockPlanItem(BlockPlanItem* parent, int blockTypeId);
    BlockPlanItem(BlockPlanItem* parent, int blockTypeId, const Box& box, const Matrix& orientation,
                  const Color& color);

    void addChild(BlockPlanItem* child);
    // Erases every occurrence; the others keep their order.
    void removeChild(BlockPlanItem* child);
    // The former children keep their parent pointer.
    void clearChildren();
    // Null when there are not more than n children.
    BlockPlanItem* getChild(unsigned n) const;
    // The parent's index, -1 (the stored forms' "no parent") for a root.
    int32_t getParentIndex() const { return parent != nullptr ? parent->index : -1; }
    // True when this item is on the chain of parents above the other; never for itself.
    bool isAncestorOf(const BlockPlanItem* other) const;

    void addMaxDurability(float amount);
    // Durability is capped at the new maximum.
    void subtractMaxDurability(float amount);
    // No lower bound; returns the new durability.
    float damage(float amount);
    // Capped at maxDurability.
    void heal(float amount);

    // Breadth first, starting with this item.
    std::vector<BlockPlanItem*> getSubTree();
    std::vector<BlockPlanItem*> collectSubTree();
    void collectSubTree(std::vector<BlockPlanItem*>& result);
    void collectSubTree(std::list<BlockPlanItem*>& result);
    // The subtree sorted by ascending index.
    std::vector<BlockPlanItem*> getSortedSubTree();
    std::vector<const BlockPlanItem*> getSortedSubTree() const;

    BlockStatistics getStatistics() const;
    // Summed in ascending index order.
    BlockStatistics getSubTreeStatistics();

    // A heap copy without parent and children; the caller owns it.
    BlockPlanItem* cloneDetached() const;
    // Heap copies of the whole subtree linked among themselves; the caller owns every copy.
    BlockPlanItem* cloneSubTree() const;

    // The keeper takes over the absorbed item's children and grows to the
    // axis-aligned box around both boxes (its shape type, look and up stay);
    // the absorbed item is left detached, without parent and children. When
    // the absorbed item stood above the keeper they exchange places first.
    static void mergeItems(BlockPlanItem* keeper, BlockPlanItem* absorbed);

    // Exchanges the places of the two items in their tree, also when one is the other's parent.
    void swapPlaces(BlockPlanItem& other);

    // Re-points parent and children that pointed into the array starting at
    // oldBase to the same slots of the array starting at newBase. Links outside
    // the old array are left alone.
    void rebasePointers(const BlockPlanItem* oldBase, std::size_t count, BlockPlanItem* newBase);

    // int32 index, float durability, float maxDurability, then the block.
    void serialize(IOutDataStream& stream) const override;
    void deserialize(IInDataStream& stream) override;
    // The per-item part of the plan XML form: the attributes "index",
    // "maxDurability" and "currentDurability" and a child "block". Reading
    // takes missing or unreadable values as 0, reads every "block" child in
    // order, and then an attribute "type" other than -1 as the block type id.
    void toXml(boost::property_tree::ptree& element) const;
    void fromXml(const boost::property_tree::ptree& element);
};

// The durability of the blocks of each item's own subtree, for the items of
// one subtree listed breadth first from its top (getSubTree); the result
// follows that order.
std::vector<double> sumSubTreeDurabilities(const std::vector<BlockPlanItem*>& breadthFirst);

// Every ancestor of the item (not the item itself) grows by delta when it is
// not negative, else loses -delta of its maximum.
void propagateDurability(BlockPlanItem* item, double delta);

// The same slot of the new array for a pointer into the old one; pointers
// outside the old array (null among them) are returned unchanged. Works on
// addresses as numbers, so the old array may already be released.
BlockPlanItem* rebasePointer(BlockPlanItem* pointer, const BlockPlanItem* oldBase, std::size_t count,
                             BlockPlanItem* newBase);
