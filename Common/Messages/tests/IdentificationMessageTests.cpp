/*
 * Checks that the message streams its text and the three version numbers, while the version's tag
 * and build stay out of the stream.
 */
#include "MessageBytes.h"

#include "Messages/IdentificationMessage.h"

#include <gtest/gtest.h>

TEST(IdentificationMessage, StreamsTheTextAndThreeNumbersOfTheVersion)
{
    // 4 for the type, 4 + 3 for the text, 12 for the numbers: 23 bytes.
    const Bytes bytes = le(1) + le(3u) + Bytes{'a', 'b', 'c'} + le(0) + le(8) + le(6);
    ASSERT_EQ(bytes.size(), 23u);
    EXPECT_EQ(streamFormOf(IdentificationMessage("abc", 0, 8, 6)), bytes);

    IdentificationMessage read;
    DataStream stream = streamOf(bytes);
    read.deserialize(stream);
    EXPECT_EQ(read.text, "abc");
    EXPECT_EQ(read.version, Version(0, 8, 6, ""));
    EXPECT_EQ(read.version.tag, "");
}

TEST(IdentificationMessage, TagAndBuildStayOnReadingAndGoWithACopy)
{
    IdentificationMessage message("old", 1, 2, 3);
    // Neither value is in the bytes read below, so both must outlast the read.
    message.version.tag = "Beta";
    message.version.build = "4847";
    DataStream stream = streamOf(streamFormOf(IdentificationMessage("abc", 0, 8, 6)));
    message.deserialize(stream);
    EXPECT_EQ(message.version, Version("Beta", 0, 8, 6, "4847"));

    const IdentificationMessage copy(message);
    EXPECT_EQ(copy.version, Version("Beta", 0, 8, 6, "4847"));
    EXPECT_EQ(copy.text, "abc");
}
