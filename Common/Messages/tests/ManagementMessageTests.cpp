/*
 * Fixes the stream form of ManagementMessage byte by byte: the type 38, then six lists that each
 * begin with a uint32 count, the mails being the third.
 */
#include "MessageBytes.h"

#include "Messages/ManagementMessage.h"

#include <gtest/gtest.h>

TEST(ManagementMessage, ADefaultOneIsTheTypeAndSixEmptyLists)
{
    EXPECT_EQ(streamFormOf(ManagementMessage()), le(38) + zeros(24));
}

TEST(ManagementMessage, TheMailsComeBetweenTheFirstAndTheSecondNumbers)
{
    Mail mail;
    mail.header = "hello";
    mail.money = 5;
    ManagementMessage message;
    message.names = {"Ada"};
    message.mails = {mail};
    message.values2 = {7};
    const Bytes expected = le(38) + le(1u) + textBytes("Ada") + le(0u) + le(1u) + streamFormOf(mail) + le(1u) +
                           le(7u) + le(0u) + le(0u);
    EXPECT_EQ(streamFormOf(message), expected);

    DataStream stream = streamOf(expected);
    ManagementMessage read;
    // Stale numbers the read has to drop: the stream's number lists hold just the 7, so leftovers
    // would show in the rewritten bytes.
    read.values4 = {1, 2};
    read.deserialize(stream);
    EXPECT_EQ(streamFormOf(read), expected);
    ASSERT_EQ(read.mails.size(), 1u);
    EXPECT_EQ(read.mails[0].header, "hello");
}
