// A diagnostic of a tree of loose block items: reports cycles, children
// listed twice and children whose parent pointer names another item, one
// line each to the console and the log. Changes nothing and throws nothing.
// Stateless; any thread.
#pragma once

class BlockPlanItem;

// Walks breadth first from the root: an item reached a second time prints
// "circular connection!" and is not entered again. Then, over the items
// reached, "found child twice!" once per item whose child list repeats an
// item, and "child has faulty parent!" per child whose parent is not the item.
void checkPlanTree(BlockPlanItem* root);
