/*
 * Checks who owns the plan in a SetBlockPlanMessage: copies duplicate it, moves hand it over, and
 * a failed read leaves an empty one. Block counts and pointer comparisons tell these cases apart.
 */
#include "MessageBytes.h"

#include "Messages/SetBlockPlanMessage.h"
#include "Plans/BlockPlan.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <utility>

// Clears the source plan after building the message, then the copy's plan after copying. The
// message must keep its 7 blocks both times.
TEST(SetBlockPlanMessage, OwnsItsPlanAndACopyOwnsAnother)
{
    BlockPlan source = createSamplePlan();
    const SetBlockPlanMessage message(Coordinates(1, 2), 5, source);
    source.clear();
    ASSERT_EQ(message.getPlan()->size(), 7u);

    SetBlockPlanMessage copy(message);
    EXPECT_EQ(copy.entityIndex, 5);
    EXPECT_EQ(copy.sector, Coordinates(1, 2));
    EXPECT_NE(copy.getPlan(), message.getPlan());
    copy.getPlan()->clear();
    EXPECT_EQ(message.getPlan()->size(), 7u);
}

TEST(SetBlockPlanMessage, AMoveTakesThePlanOver)
{
    BlockPlan source = createSamplePlan();
    SetBlockPlanMessage fromMovedPlan(Coordinates(), 5, std::move(source));
    EXPECT_EQ(fromMovedPlan.getPlan()->size(), 7u);
    EXPECT_EQ(source.size(), 0u);

    // The pointer is noted before the move, because the message moved from returns null
    // afterwards. Equal pointers show that the plan changed hands without being copied.
    const BlockPlan* plan = fromMovedPlan.getPlan();
    const SetBlockPlanMessage moved(std::move(fromMovedPlan));
    EXPECT_EQ(moved.getPlan(), plan);
    EXPECT_EQ(moved.entityIndex, 5);
    EXPECT_EQ(fromMovedPlan.getPlan(), nullptr);
}

TEST(SetBlockPlanMessage, ADamagedPlanGivesThePlanReadersError)
{
    Bytes bytes = streamFormOf(SetBlockPlanMessage(Coordinates(), 5, createSamplePlan()));
    // The second item's parent index, after the header, the entity, the plan's
    // 9 bytes of values and the first item's 55: a second root.
    const std::size_t secondParent = 8 + 4 + 9 + 55;
    // Confirms that the offset, 76, really holds the parent index 0 before it is overwritten, so a
    // change of layout fails here and not in a confusing way later. Four 0xFF bytes then read as
    // -1, which marks a root.
    ASSERT_EQ(Bytes(bytes.begin() + secondParent, bytes.begin() + secondParent + 4), le(0));
    for (std::size_t i = 0; i < 4; ++i)
        bytes[secondParent + i] = 0xFF;

    SetBlockPlanMessage read;
    DataStream stream = streamOf(bytes);
    EXPECT_EQ(errorOf<std::runtime_error>([&] { read.deserialize(stream); }),
              "there are multiple roots, the graph is not a tree");
    // After the error the message still has a plan object, with no blocks in it.
    EXPECT_EQ(read.getPlan()->size(), 0u);
}
