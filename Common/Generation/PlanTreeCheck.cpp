/*
 * Gathers the reachable items into a list first, then scans that list twice, so the scans end even
 * when child pointers loop back. Findings go line by line to the log sinks and stop nothing, so
 * one damaged tree can yield several lines.
 */
#include "Generation/PlanTreeCheck.h"

#include "Plans/BlockPlanItem.h"
#include "Utilities/Logger.h"

#include <deque>
#include <set>
#include <string>
#include <vector>

namespace plan_tree_check
{

void printLine(const std::string& line)
{
    for (std::ostream* sink : getLogSinks())
        *sink << line << std::endl;
}

// The items reached from the root, each once, breadth first.
std::vector<BlockPlanItem*> reachedItems(BlockPlanItem* root)
{
    std::vector<BlockPlanItem*> reached;
    std::set<BlockPlanItem*> seen{root};
    std::deque<BlockPlanItem*> queue{root};
    while (!queue.empty())
    {
        BlockPlanItem* item = queue.front();
        queue.pop_front();
        reached.push_back(item);
        for (BlockPlanItem* child : item->children)
        {
            // The insert fails for an item already queued as well as for one already visited. The
            // message therefore also appears without a real cycle: a root listing the same child
            // twice prints it once here, and the duplicate scan reports that root again.
            if (!seen.insert(child).second)
            {
                printLine("circular connection!");
                continue;
            }
            queue.push_back(child);
        }
    }
    return reached;
}

bool listsChildTwice(const BlockPlanItem* item)
{
    std::set<const BlockPlanItem*> children;
    for (const BlockPlanItem* child : item->children)
        if (!children.insert(child).second)
            return true;
    return false;
}

} // namespace plan_tree_check

void checkPlanTree(BlockPlanItem* root)
{
    if (root == nullptr)
        return;
    // The breadth-first walk of BlockPlanItem would never end on a cycle.
    const std::vector<BlockPlanItem*> items = plan_tree_check::reachedItems(root);
    for (const BlockPlanItem* item : items)
        if (plan_tree_check::listsChildTwice(item))
            plan_tree_check::printLine("found child twice!");
    // An item listed under two parents has one parent pointer, so at least one of the two lists
    // reports it.
    for (const BlockPlanItem* item : items)
        for (const BlockPlanItem* child : item->children)
            if (child->parent != item)
                plan_tree_check::printLine("child has faulty parent!");
}
