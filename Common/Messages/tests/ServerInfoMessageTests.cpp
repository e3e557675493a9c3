/*
 * Checks the bytes of a default ServerInfoMessage and that reading replaces both the settings and
 * the factions already held.
 */
#include "MessageBytes.h"

#include "Messages/ServerInfoMessage.h"

#include <gtest/gtest.h>

// The sizes add up to 4 type + 4 + 1 + 4 + 4 for the empty text's length + 8 seed + 4 faction
// count = 29.
TEST(ServerInfoMessage, ADefaultOneStreamsAsTheDefaultSettingsAndNoFaction)
{
    // Type, the settings -1, false, 1.0, "", seed 0, then no faction.
    const Bytes expected = le(17) + le(-1) + zeros(1) + le(1.0f) + le(0u) + zeros(8) + le(0u);
    EXPECT_EQ(expected.size(), 29u);
    EXPECT_EQ(streamFormOf(ServerInfoMessage()), expected);
}

TEST(ServerInfoMessage, ReadingReplacesTheFactionsHeld)
{
    FactionInfo kin;
    kin.setIndex(4);
    kin.setName("Kin");
    FactionInfo other;
    other.setIndex(9);
    ServerSettings settings;
    settings.intSetting = 3;
    DataStream stream = streamOf(streamFormOf(ServerInfoMessage(settings, {kin})));

    // Begins with two factions of index 9 and reads one of index 4, so appending would give three
    // and overwriting in place would leave two.
    ServerInfoMessage read(ServerSettings(), {other, other});
    read.deserialize(stream);
    ASSERT_EQ(read.factions.size(), 1u);
    EXPECT_EQ(read.factions[0].getIndex(), 4);
    EXPECT_EQ(read.factions[0].getName(), "Kin");
    EXPECT_EQ(read.settings.intSetting, 3);
}
