#include "Generation/LooseItemTree.h"

#include "Plans/BlockPlanItem.h"

#include <vector>

LooseItemTree::~LooseItemTree()
{
    reset(nullptr);
}

void LooseItemTree::reset(BlockPlanItem* newRoot)
{
    if (root != nullptr)
    {
        // Collected first: deleting an item does not touch its children.
        for (BlockPlanItem* item : root->getSubTree())
            delete item;
    }
    root = newRoot;
}
