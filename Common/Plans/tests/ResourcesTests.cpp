/*
 * Checks Resources, a list of int amounts with one entry per material tier. Construction and reset
 * give seven entries, but the stream reader keeps whatever count it finds, so the tests use
 * readWithCount to make shorter and longer values and see how arithmetic, comparison, text and
 * tables treat them. The table tests share a fixture with a database, one table and one row, in
 * which each entry has a column named by its position.
 */
#include "Persistence/DataBase.h"
#include "Persistence/DataStream.h"
#include "Persistence/ValueEncoding.h"
#include "Persistence/tests/StreamTesting.h"
#include "Plans/Resources.h"

#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <typeinfo>

namespace
{

std::string textOf(const Resources& resources)
{
    std::ostringstream text;
    text << resources;
    return text.str();
}

// A value with the given count, as only the stream reader can make one.
Resources readWithCount(const std::vector<int32_t>& amounts)
{
    DataStream stream;
    stream << uint32_t(amounts.size());
    for (const int32_t amount : amounts)
        stream << amount;
    Resources resources;
    stream >> resources;
    return resources;
}

const std::vector<int32_t> sevenZeros(7, 0);

} // namespace

// Short lists are filled up with 0, entries after the seventh are dropped, and negative amounts
// are kept. Copying does not bring a value back to seven entries, but reset does.
TEST(Resources, ConstructionAlwaysMakesSevenEntries)
{
    EXPECT_EQ(Resources().getAmounts(), sevenZeros);
    EXPECT_EQ(Resources({1, 2, 3}).getAmounts(), (std::vector<int32_t>{1, 2, 3, 0, 0, 0, 0}));
    EXPECT_EQ(Resources({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}).getAmounts(), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(Resources(std::vector<int32_t>{-4}).getAmounts(), (std::vector<int32_t>{-4, 0, 0, 0, 0, 0, 0}));

    Resources read = readWithCount({5, 6, 7});
    const Resources copy(read);
    EXPECT_EQ(copy.getAmounts().size(), 3u);
    read.reset();
    EXPECT_EQ(read.getAmounts(), sevenZeros);
}

// A material indexes by its tier, so Devoriv and 2 name the same entry, as do Vantrel and 6.
// Reading goes through a const reference to cover the const operators as well.
TEST(Resources, IndexesByTierAndMaterial)
{
    Resources resources;
    resources[2] = 20;
    resources[Material(MaterialType::Vantrel)] = 60;
    const Resources& constant = resources;
    EXPECT_EQ(constant[Material(MaterialType::Devoriv)], 20);
    EXPECT_EQ(constant[6], 60);
}

TEST(Resources, AddsAndSubtractsEntryByEntry)
{
    const Resources a({10, 20, 30, 40, 50, 60, 70});
    const Resources b({1, -2, 3, 0, 0, 0, 7});
    EXPECT_EQ(a + b, Resources({11, 18, 33, 40, 50, 60, 77}));
    EXPECT_EQ(a - b, Resources({9, 22, 27, 40, 50, 60, 63}));

    // The compound operators must return the object itself and not a copy; adding and then
    // subtracting b has to end at a again.
    Resources c = a;
    EXPECT_EQ(&(c += b), &c);
    EXPECT_EQ(&(c -= b), &c);
    EXPECT_EQ(c, a);
}

// Entries missing on the left count as 0 and are added to the value: 0 - 1 gives the -1 in the
// last four places. The result then has seven entries even though the left side had three.
TEST(Resources, ArithmeticGrowsAShorterValue)
{
    Resources sum = readWithCount({1, 2, 3});
    sum += Resources();
    EXPECT_EQ(sum.getAmounts(), (std::vector<int32_t>{1, 2, 3, 0, 0, 0, 0}));

    EXPECT_EQ((readWithCount({1, 2, 3}) - Resources({1, 1, 1, 1, 1, 1, 1})).getAmounts(),
              (std::vector<int32_t>{0, 1, 2, -1, -1, -1, -1}));

    // A longer left value keeps its count; entries beyond the right one stay.
    Resources longer = readWithCount({1, 1, 1, 1, 1, 1, 1, 9});
    longer += Resources({1, 1, 1, 1, 1, 1, 1});
    EXPECT_EQ(longer.getAmounts(), (std::vector<int32_t>{2, 2, 2, 2, 2, 2, 2, 9}));
}

// Fractions are cut off and not rounded: 7 * 0.5 = 3.5 becomes 3, and -7 * 0.5 = -3.5 becomes -3,
// not -4.
TEST(Resources, MultiplicationTruncatesTowardZero)
{
    const Resources product = Resources({150, 7, -7, 3, 1, 0, -150}) * 0.5;
    EXPECT_EQ(product, Resources({75, 3, -3, 1, 0, 0, -75}));
    EXPECT_EQ(Resources({1000}) * (1.0 / 3.0), Resources({333}));
    EXPECT_EQ(Resources({1000}) * 1.5, Resources({1500}));

    // A product outside the int32 range stops at its bound instead of wrapping.
    const Resources huge = Resources({2'000'000'000, -2'000'000'000}) * 2.0;
    EXPECT_EQ(huge[0], INT32_MAX);
    EXPECT_EQ(huge[1], INT32_MIN);
}

// Two constructed values have the same count, so a short list equals its padded form. Values from
// a stream can differ in count alone, and then they are not equal.
TEST(Resources, ComparesCountAndAmounts)
{
    EXPECT_EQ(Resources({1, 2}), Resources({1, 2, 0, 0, 0, 0, 0}));
    EXPECT_NE(Resources({1, 2}), Resources({1, 3}));
    EXPECT_FALSE(Resources({1}) != Resources({1}));
    // The count counts, even when every amount is 0.
    EXPECT_NE(readWithCount({0, 0, 0}), Resources());
    EXPECT_NE(readWithCount({0, 0, 0, 0, 0, 0, 0, 0}), Resources());
}

// The total includes negative amounts: 150 - 20 + 5 - 1 = 134. After clamping they are 0 and the
// total is 155.
TEST(Resources, TotalAndClamp)
{
    Resources resources({150, -20, 5, 0, 0, 0, -1});
    EXPECT_EQ(resources.total(), 134);
    resources.clampNegative();
    EXPECT_EQ(resources, Resources({150, 0, 5}));
    EXPECT_EQ(resources.total(), 155);
}

// Zero and negative amounts are left out, so an empty text does not mean that each amount is 0.
TEST(Resources, TextListsThePositiveAmounts)
{
    EXPECT_EQ(textOf(Resources({150, 0, 20})), "150 Iron, 20 Devoriv");
    EXPECT_EQ(textOf(Resources()), "");
    EXPECT_EQ(textOf(Resources({-5, 0, 0, 0, 0, 0, 0})), "");
    EXPECT_EQ(textOf(Resources({0, 1, 0, 0, 0, 0, 7})), "1 Titanium, 7 Vantrel");
    EXPECT_EQ(textOf(Resources({1, 2, 3, 4, 5, 6, 7})),
              "1 Iron, 2 Titanium, 3 Devoriv, 4 Doredir, 5 Dizovo, 6 Divaroz, 7 Vantrel");
    // Missing entries read as 0; an eighth entry is no material.
    EXPECT_EQ(textOf(readWithCount({0, 4})), "4 Titanium");
    EXPECT_EQ(textOf(readWithCount({0, 0, 0, 0, 0, 0, 0, 8})), "");
}

// The stream holds a 4-byte count and 4 bytes per amount, so seven entries take 4 + 28 = 32 bytes.
TEST(Resources, StreamFormIsCountThenAmounts)
{
    DataStream empty;
    empty << Resources();
    std::vector<uint8_t> expected{0x07, 0x00, 0x00, 0x00};
    expected.resize(4 + 28, 0x00);
    EXPECT_EQ(bytesOf(empty), expected);

    DataStream stream;
    stream << Resources({1, -1, 0x01020304});
    const std::vector<uint8_t> bytes = bytesOf(stream);
    ASSERT_EQ(bytes.size(), 32u);
    // Skips the count and compares the first three amounts, where -1 and 0x01020304 show the sign
    // and the byte order.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 4, bytes.begin() + 16),
              (std::vector<uint8_t>{0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x04, 0x03, 0x02, 0x01}));

    // Starts with 9 in each entry, so an entry the reader failed to replace would be seen.
    Resources restored({9, 9, 9, 9, 9, 9, 9});
    stream >> restored;
    EXPECT_EQ(restored, Resources({1, -1, 0x01020304}));
}

// A count of 0, 3 or 8 is neither padded nor cut, and writing the value again gives the same
// count. Code that reads Resources from a stream therefore cannot rely on seven entries.
TEST(Resources, StreamReaderKeepsTheStoredCount)
{
    for (const std::vector<int32_t>& amounts :
         {std::vector<int32_t>{}, std::vector<int32_t>{3, 4, 5}, std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8}})
    {
        const Resources read = readWithCount(amounts);
        EXPECT_EQ(read.getAmounts(), amounts);
        DataStream again;
        again << read;
        Resources restored;
        again >> restored;
        EXPECT_EQ(restored, read);
    }
}

// The stream announces far more amounts than the single one it holds. Space for the announced
// number would take about 8 GB, so the reader must not reserve it up front.
TEST(Resources, StreamReaderRefusesAShortStream)
{
    // A damaged count must fail on the stream's end, not allocate for it.
    DataStream stream = streamOf({0xFF, 0xFF, 0xFF, 0x7F, 0x01, 0x00, 0x00, 0x00});
    Resources resources;
    EXPECT_NE(accessErrorOf([&] { stream >> resources; }), "");
}

// A table of a database with one row.
class ResourcesTable : public testing::Test
{
protected:
    // The members are initialised in the order they are declared: the table is created in the
    // database and the row in the table, so this order has to stay.
    DataBase database;
    DataTable& table = *database.createTable("player");
    const DataTable::Row row = table.newRow();
};

TEST_F(ResourcesTable, OneIntColumnPerTier)
{
    // The second row is added before any column exists, so that saving to it creates the columns
    // and shows what the first row gets in them.
    const DataTable::Row second = table.newRow();
    Resources({1, 2, 3, 4, 5, 6, 7}).saveToTable(second);

    EXPECT_EQ(table.getColumnNames(), (std::set<std::string>{"resources0", "resources1", "resources2", "resources3",
                                                             "resources4", "resources5", "resources6"}));
    EXPECT_EQ(second.get("resources6", 0), 7);
    // The other rows of a new column hold 0.
    EXPECT_EQ(row.get("resources3", -1), 0);

    Resources restored({9, 9, 9, 9, 9, 9, 9});
    restored.loadFromTable(second);
    EXPECT_EQ(restored, Resources({1, 2, 3, 4, 5, 6, 7}));
    // Loading the row of zeros must overwrite the amounts from the load before.
    restored.loadFromTable(row);
    EXPECT_EQ(restored, Resources());
}

// The entry count of the value decides which columns are used, not the columns that the table
// happens to have.
TEST_F(ResourcesTable, CoversTheValuesOwnCount)
{
    row.set("resources0", 10);
    row.set("resources1", 11);

    // Missing columns read as 0.
    Resources fromTwoColumns({5, 5, 5, 5, 5, 5, 5});
    fromTwoColumns.loadFromTable(row);
    EXPECT_EQ(fromTwoColumns, Resources({10, 11}));

    // Columns beyond the value's own count are neither read nor written.
    Resources shortValue = readWithCount({0});
    shortValue.loadFromTable(row);
    EXPECT_EQ(shortValue.getAmounts(), std::vector<int32_t>{10});
    // Eight entries create a column resources7, although there is no eighth material.
    readWithCount({1, 2, 3, 4, 5, 6, 7, 8}).saveToTable(row);
    EXPECT_EQ(row.get("resources7", 0), 8);
    EXPECT_EQ(table.getColumnNames().size(), 8u);
}

// The column resources2 holds floats. Loading comes across it after resources0, which has a valid
// 4, yet the first amount stays 7, so a failed load changes nothing in the value.
TEST_F(ResourcesTable, RefusesAColumnOfAnotherType)
{
    row.set("resources0", 4);
    row.set("resources2", 1.5f);

    Resources resources({7, 7, 7});
    EXPECT_THROW(resources.loadFromTable(row), std::bad_cast);
    EXPECT_EQ(resources, Resources({7, 7, 7}));
    EXPECT_THROW(resources.saveToTable(row), std::bad_cast);
}
