#include "Game/SystemUpgradeTemplate.h"
#include "Persistence/DataStream.h"
#include "Persistence/tests/StreamTesting.h"

#include <gtest/gtest.h>

TEST(SystemUpgradeTemplate, StreamsTheItemKindSeedRarityAndPath)
{
    const SystemUpgradeTemplate upgrade("abcde", Rarity(2), Seed(1));
    DataStream stream;
    upgrade.serialize(stream);
    const std::vector<uint8_t> bytes = {
        0x02, 0x00,                                          // item kind
        0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,      // seed
        0x02,                                                // rarity
        0x05, 0x00, 0x00, 0x00, 'a',  'b',  'c',  'd',  'e', // path
    };
    EXPECT_EQ(bytesOf(stream), bytes);

    SystemUpgradeTemplate read;
    read.deserialize(stream);
    EXPECT_EQ(stream.getBytesLeft(), 0u);
    EXPECT_EQ(read.script, "abcde");
    EXPECT_EQ(read.seed, Seed(1));
    EXPECT_EQ(read.rarity, Rarity(2));

    for (size_t length = 0; length < bytes.size(); ++length)
    {
        SCOPED_TRACE(length);
        DataStream prefix = streamOf(std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(length)));
        SystemUpgradeTemplate untouched("kept", Rarity(-1), Seed(9));
        EXPECT_NE(accessErrorOf([&] { untouched.deserialize(prefix); }), "");
        EXPECT_EQ(untouched.script, "kept");
        EXPECT_EQ(untouched.seed, Seed(9));
        EXPECT_EQ(untouched.rarity, Rarity(-1));
    }
}

TEST(SystemUpgradeTemplate, FillsThreePrefixedColumnsOfARow)
{
    DataTable table(nullptr);
    table.newRow();
    const DataTable::Row row = table.newRow();
    SystemUpgradeTemplate("data/scripts/systems/radar.lua", Rarity(-1), Seed(0xFFFFFFFFFFFFFFFFull))
        .saveToRow("upgrade_", row);

    EXPECT_EQ(table.getCurrentRow(), 1);
    EXPECT_EQ(row.get("upgrade_seed", 0LL), -1LL);
    EXPECT_EQ(row.get("upgrade_script", ""), "data/scripts/systems/radar.lua");
    EXPECT_EQ(row.get("upgrade_rarity", 0), -1);

    SystemUpgradeTemplate read;
    read.loadFromRow("upgrade_", row);
    EXPECT_EQ(read.seed, Seed(0xFFFFFFFFFFFFFFFFull));
    EXPECT_EQ(read.script, "data/scripts/systems/radar.lua");
    EXPECT_EQ(read.rarity, Rarity(-1));

    SystemUpgradeTemplate missing("old", Rarity(4), Seed(5));
    missing.loadFromRow("other_", row);
    EXPECT_EQ(missing.seed, Seed(0));
    EXPECT_EQ(missing.script, "");
    EXPECT_EQ(missing.rarity, Rarity(0));
}
