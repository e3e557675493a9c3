/*
 * Links a few plan items by hand into sound and faulty trees and compares what checkPlanTree
 * prints for each; a sound tree prints nothing.
 */
#include "Generation/PlanTreeCheck.h"

#include "Plans/BlockPlanItem.h"

#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <sstream>

namespace
{

std::string printedBy(BlockPlanItem* root)
{
    std::ostringstream captured;
    std::streambuf* original = std::cout.rdbuf(captured.rdbuf());
    checkPlanTree(root);
    // The old buffer goes back before captured is destroyed, or std::cout would keep a dangling
    // pointer.
    std::cout.rdbuf(original);
    return captured.str();
}

} // namespace

TEST(PlanTreeCheck, ReportsCyclesRepeatsAndFaultyParents)
{
    BlockPlanItem top;
    BlockPlanItem middle;
    BlockPlanItem bottom;
    top.addChild(&middle);
    middle.parent = &top;
    middle.addChild(&bottom);
    bottom.parent = &middle;
    EXPECT_EQ(printedBy(&top), "");

    bottom.parent = &top;
    EXPECT_EQ(printedBy(&top), "child has faulty parent!\n");

    bottom.parent = &middle;
    // bottom is now listed twice under middle, which brings both messages.
    middle.addChild(&bottom);
    EXPECT_EQ(printedBy(&top), "circular connection!\nfound child twice!\n");

    middle.clearChildren();
    middle.addChild(&top);
    // The loop's parent links agree with its child lists, so no faulty parent is reported.
    top.parent = &middle;
    EXPECT_EQ(printedBy(&top), "circular connection!\n");
}
