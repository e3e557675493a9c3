/*
 * Checks who owns the block plan of the message: construction and copying each make a plan of
 * their own, while a move hands over the same pointer and leaves the source with null.
 */
#include "MessageBytes.h"

#include "Messages/AddBlockTemplateMessage.h"
#include "Plans/BlockPlan.h"

#include <gtest/gtest.h>
#include <utility>

TEST(AddBlockTemplateMessage, OwnsItsTemplateAndAMoveTakesItOver)
{
    const BlockPlan source = createSamplePlan();
    AddBlockTemplateMessage message(Coordinates(1, 2), 5, 3, 0, source, true);
    EXPECT_NE(message.getTemplate(), &source);

    AddBlockTemplateMessage copy(message);
    EXPECT_NE(copy.getTemplate(), message.getTemplate());
    // Were the plan shared, clearing the copy's would empty the message's too.
    copy.getTemplate()->clear();
    EXPECT_EQ(message.getTemplate()->size(), 7u);
    EXPECT_EQ(streamFormOf(AddBlockTemplateMessage(message)), streamFormOf(message));

    const BlockPlan* owned = message.getTemplate();
    const AddBlockTemplateMessage moved(std::move(message));
    EXPECT_EQ(moved.getTemplate(), owned);
    EXPECT_TRUE(moved.checkPlacement);
    EXPECT_EQ(moved.parentBlockIndex, 3);
    EXPECT_EQ(message.getTemplate(), nullptr);
}
