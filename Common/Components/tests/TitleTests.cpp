/*
 * Checks that changing a title announces an update, while loading one from a stream does not.
 */
#include "Components/Title.h"
#include "Persistence/DataStream.h"
#include "ReplicationLog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::ElementsAre;

TEST(Title, SettersAnnounceTheTextAndReadsDoNot)
{
    ReplicationLog replication;
    cp::Title title;
    title.setTitle("%1% of ${faction}");
    title = "Freighter";
    // Assigning a string announces just as setTitle does.
    EXPECT_THAT(replication.entries(), ElementsAre("update 205 important", "update 205 important"));

    DataStream stream;
    title.serializeUpdate(stream);
    cp::Title read;
    read.deserializeUpdate(stream);
    EXPECT_EQ(read.getTitle(), "Freighter");
    // Still two entries: deserializeUpdate changed the text of read without announcing it, so a
    // received update is not sent on again.
    EXPECT_THAT(replication.entries(), ElementsAre("update 205 important", "update 205 important"));

    read.setTitle("%1% of ${faction}");
    EXPECT_EQ(read.getTitle(), "%1% of ${faction}"); // kept as given, never formatted
}
