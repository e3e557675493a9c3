/*
 * Checks the two forms in which sector coordinates are kept. In a stream they are two signed
 * 16-bit values, and in a DataTable they are two int columns, named by a prefix plus x and y, at
 * the table's current row. Both readers clamp each value to the range -499 to 500. A stream that
 * is too short or a column of the wrong type must throw and leave the target as it was.
 */
#include "Persistence/ContainerEncoding.h"
#include "Persistence/CoordinatesEncoding.h"
#include "Persistence/DataStream.h"
#include "Persistence/DataTable.h"
#include "StreamTesting.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <typeinfo>
#include <vector>

using testing::ElementsAre;

TEST(CoordinatesEncoding, TwoSignedSixteenBitValues)
{
    struct Case
    {
        std::vector<uint8_t> bytes;
        Coordinates read;
    };
    // The low byte comes first: 0x0D, 0xFE is 0xFE0D, or 65037 - 65536 = -499, and 0xF4, 0x01 is
    // 0x01F4 = 500.
    const Case cases[] = {
        {{0x0D, 0xFE, 0xF4, 0x01}, {-499, 500}},
        {{0x03, 0x00, 0xF4, 0xFF}, {3, -12}},
        {{0x58, 0x02, 0xA8, 0xFD}, {500, -499}}, // 600 and -600 are clamped
        {{0x00, 0x80, 0xFF, 0x7F}, {-499, 500}}, // -32768 and 32767
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        DataStream stream = streamOf(c.bytes);
        Coordinates read(77, 77);
        stream >> read;
        EXPECT_EQ(read, c.read);
        EXPECT_EQ(stream.getBytesLeft(), 0u);
    }

    DataStream written;
    written << Coordinates(-499, 500) << Coordinates(3, -12);
    EXPECT_THAT(bytesOf(written), ElementsAre(0x0D, 0xFE, 0xF4, 0x01, 0x03, 0x00, 0xF4, 0xFF));
}

TEST(CoordinatesEncoding, AShortStreamLeavesTheTargetAndPositionUnchanged)
{
    // Both values are fetched as one access of four bytes. With three bytes the first value would
    // fit, but reading it alone would move the position and leave a half-read pair.
    for (const std::vector<uint8_t>& bytes : {std::vector<uint8_t>{}, {0x01}, {0x01, 0x00, 0x02}})
    {
        SCOPED_TRACE(bytes.size());
        DataStream stream = streamOf(bytes);
        Coordinates target(7, -7);
        EXPECT_EQ(accessErrorOf([&] { stream >> target; }),
                  "DataStream access error: Accessed data exceeds buffer size: " + std::to_string(bytes.size()) +
                      ", offset: 0, access size: 4\n");
        EXPECT_EQ(target, Coordinates(7, -7));
        EXPECT_EQ(stream.readPosition, 0);
    }
}

TEST(CoordinatesEncoding, AHugeListCountReservesNoMoreThanTheBytesHold)
{
    DataStream stream;
    stream << uint32_t(0x80000000u) << Coordinates(1, 2) << Coordinates(3, 4);
    std::vector<Coordinates> sectors;
    EXPECT_THROW(stream >> sectors, std::out_of_range);
    EXPECT_THAT(sectors, ElementsAre(Coordinates(1, 2), Coordinates(3, 4)));
    // Eight bytes follow the count, room for two coordinates of four bytes each.
    EXPECT_LE(sectors.capacity(), 2u);
}

TEST(CoordinatesEncoding, TableFormUsesTwoIntColumnsAtTheCurrentRow)
{
    DataTable table(nullptr);
    for (int row = 0; row < 3; ++row)
        table.newRow();
    table.nextRow(); // the current row is now 1

    saveToTable(table, "home_", Coordinates(-12, 300));
    Coordinates loaded;
    loadFromTable(table, "home_", loaded);
    EXPECT_EQ(loaded, Coordinates(-12, 300));

    // The new columns got a value in every row.
    EXPECT_THAT(table.getColumnNames(), ElementsAre("home_x", "home_y"));
    // The 99 is the fallback for a value that cannot be found, so getting 0 proves that the row
    // really has the column.
    EXPECT_EQ(table.getRow(0).get("home_x", 99), 0);
    EXPECT_EQ(table.getRow(2).get("home_y", 99), 0);
    EXPECT_EQ(table.getRow(1).get("home_y", 99), 300);
}

TEST(CoordinatesEncoding, LoadingFromATableClampsAndDefaultsToZero)
{
    DataTable table(nullptr);
    table.newRow().set("x", 1000);
    table.getRow(0).set("y", -1000);
    // There is no only_y column, so that half loads as 0 while x keeps its 42. With neither column
    // present, the target's 7, 7 is still overwritten by zeros.
    table.getRow(0).set("only_x", 42);

    struct Case
    {
        const char* prefix;
        Coordinates expected;
    };
    const Case cases[] = {
        {"", {500, -499}},
        {"only_", {42, 0}},
        {"missing_", {0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.prefix);
        Coordinates loaded(7, 7);
        loadFromTable(table, c.prefix, loaded);
        EXPECT_EQ(loaded, c.expected);
    }
}

TEST(CoordinatesEncoding, AColumnOfAnotherTypeIsABadCast)
{
    DataTable table(nullptr);
    table.newRow().set("sector_x", 3);
    // The x column is a proper int column holding 3, and only y has the wrong type. The target
    // must still be 7, -7 after the failure, so x may not be assigned before y has been read.
    table.getRow(0).set("sector_y", 1.5f);

    Coordinates target(7, -7);
    EXPECT_THROW(loadFromTable(table, "sector_", target), std::bad_cast);
    EXPECT_EQ(target, Coordinates(7, -7));
    EXPECT_THROW(saveToTable(table, "sector_", target), std::bad_cast);
}
