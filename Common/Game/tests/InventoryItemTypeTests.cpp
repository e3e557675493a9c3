/*
 * Checks the names printed for inventory item kinds and the form a kind takes in a stream: two
 * bytes, low byte first, read back without sign.
 */
#include "Game/InventoryItemType.h"

#include "Persistence/DataStream.h"
#include "Persistence/tests/StreamTesting.h"

#include <gtest/gtest.h>
#include <sstream>

TEST(InventoryItemType, NamesTheThreeKindsAndNothingElse)
{
    struct Case
    {
        int type;
        const char* name;
    };
    const Case cases[] = {
        {0, "Turret"}, {1, "Turret Template"}, {2, "System Upgrade"}, {3, ""}, {7, ""}, {-1, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        std::ostringstream out;
        // The bar goes onto the stream the call returns, so a name that is empty, or followed by
        // stray characters, shows up in the comparison.
        inventoryItemTypeName(out, c.type) << "|";
        EXPECT_EQ(out.str(), std::string(c.name) + "|");
    }
}

TEST(InventoryItemType, TravelsAsSixteenBitsWithoutSign)
{
    DataStream stream;
    stream << InventoryItemType::TurretTemplate << InventoryItemType(0xFFFF);
    EXPECT_EQ(bytesOf(stream), (std::vector<uint8_t>{0x01, 0x00, 0xFF, 0xFF}));

    InventoryItemType first{};
    InventoryItemType second{};
    stream >> first >> second;
    EXPECT_EQ(first, InventoryItemType::TurretTemplate);
    // A signed sixteen-bit read would turn FF FF into -1.
    EXPECT_EQ(int(second), 65535);

    InventoryItemType untouched = InventoryItemType::Turret;
    // One byte is too few for a kind, so the read throws before it assigns.
    DataStream oneByte = streamOf({0x02});
    EXPECT_THROW(oneByte >> untouched, std::out_of_range);
    EXPECT_EQ(untouched, InventoryItemType::Turret);
}
