// Owns a tree of loose heap BlockPlanItems, as the plan generator grows
// them: deleting the owner deletes the root and everything hanging below it,
// so no exit path of a generation run leaks its items. Items are reached
// through their child lists; an item taken out of the tree is the caller's.
// A plain owner; no lock.
#pragma once

class BlockPlanItem;

class LooseItemTree
{
public:
    LooseItemTree() = default;
    ~LooseItemTree();
    LooseItemTree(const LooseItemTree&) = delete;
    LooseItemTree& operator=(const LooseItemTree&) = delete;

    // Takes the root over; a previous tree is deleted first.
    void reset(BlockPlanItem* newRoot);
    BlockPlanItem* get() const { return root; }

private:
    BlockPlanItem* root = nullptr;
};
