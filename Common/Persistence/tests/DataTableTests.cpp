/*
 * Checks a table of typed columns whose rows are reached through Row handles or through the
 * table's current row. The first set of a new column name creates the column and fixes its type,
 * and a table made with a key type also needs a unique key for each new row. Streams written by
 * hand bring in what set and newRow don't produce, such as columns of different lengths. The
 * printed layout is compared character by character, as it depends on the widest text in each
 * column.
 */
#include "Persistence/DataStream.h"
#include "Persistence/DataTable.h"
#include "StreamTesting.h"

#include <cmath>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>
#include <typeinfo>

using testing::ElementsAre;

namespace
{

std::string printed(const DataTable& table)
{
    std::ostringstream out;
    table.print(out);
    return out.str();
}

// Takes the stream by value, so the caller's read position doesn't move. Errors from deserialize
// pass through to the caller.
std::unique_ptr<DataTable> loaded(DataStream stream)
{
    auto table = std::make_unique<DataTable>(nullptr);
    table->deserialize(stream);
    return table;
}

// A table without keys whose int column "long" has 3 values and "short" 2.
DataStream unevenColumns()
{
    DataStream stream;
    stream << false << uint32_t(2);
    stream << "long" << int32_t(5) << uint32_t(3) << 1 << 2 << 3;
    stream << "short" << int32_t(5) << uint32_t(2) << 4 << 5;
    return stream;
}

} // namespace

TEST(DataTable, ATableWithoutKeysStoresItsColumnsByName)
{
    DataTable table(nullptr);
    table.newRow().set("a", 5);
    table.newRow().set("a", 7);
    DataStream stream;
    table.serialize(stream);
    // In order: no keys (1 byte), one column (4), the name "a" behind its length (4 + 1), type 5
    // (4), two values (4), then 5 and 7 as 4-byte integers, lowest byte first. That makes 26
    // bytes.
    EXPECT_THAT(bytesOf(stream),
                ElementsAre(0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x61, 0x05, 0x00, 0x00, 0x00, 0x02,
                            0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x07, 0x00, 0x00, 0x00));

    DataTable restored(nullptr);
    restored.deserialize(stream);
    EXPECT_EQ(restored.getRowCount(), 2u);
    EXPECT_EQ(restored.getRow(1).get("a", 0), 7);
}

TEST(DataTable, RecordsWriteAndReadCellsByName)
{
    DataTable table(nullptr);
    EXPECT_TRUE(table.empty());
    for (int i = 0; i < 3; ++i)
    {
        const DataTable::Row row = table.newRow();
        row.set("name", "ship " + std::to_string(i));
        row.set("position", glm::vec3(float(i), 0, 0));
        row.set("title", "no title");
    }
    // Creates the column for the whole table, so rows 0 and 2 read false from a real cell and not
    // from the fallback.
    table.getRow(1).set("active", true);

    EXPECT_EQ(table.getRowCount(), 3u);
    EXPECT_THAT(table.getColumnNames(), ElementsAre("active", "name", "position", "title"));
    std::vector<std::string> names;
    for (const DataTable::Row& row : table.getRows())
        names.push_back(row.get("name", "") + (row.get("active", false) ? "!" : ""));
    EXPECT_THAT(names, ElementsAre("ship 0", "ship 1!", "ship 2"));
    EXPECT_EQ(table.getRow(2).get("position", glm::vec3()), glm::vec3(2, 0, 0));
}

TEST(DataTable, AColumnIsCreatedAsLongAsTheTableAndKeepsItsType)
{
    DataTable table(nullptr);
    table.newRow();
    table.newRow();
    const DataTable::Row last = table.newRow();
    last.set("x", 1.5f);
    // The fallback is -1, so the 0 proves that creating the column in row 2 also made cells for
    // the rows before it.
    EXPECT_EQ(table.getRow(0).get("x", -1.0f), 0.0f);
    EXPECT_EQ(table.getRow(2).get("x", -1.0f), 1.5f);

    // Types must match exactly: the int 4 isn't converted to float, neither on writing nor as a
    // fallback on reading. Only a column that doesn't exist returns the fallback whatever its
    // type.
    EXPECT_THROW(last.set("x", 4), std::bad_cast);
    EXPECT_THROW(last.get("x", 4), std::bad_cast);
    EXPECT_EQ(table.getRow(2).get("x", -1.0f), 1.5f);
    for (const DataTable::Row& row : table.getRows())
        EXPECT_EQ(row.get("missing", 42), 42);
}

TEST(DataTable, RowHandlesAndTheCurrentRow)
{
    DataTable table(nullptr);
    EXPECT_EQ(table.newRow(), DataTable::Row(&table, 0));
    table.newRow();
    EXPECT_EQ(table.getCurrentRow(), 0); // newRow leaves it
    EXPECT_EQ(table.getRow(1), DataTable::Row(&table, 1));
    EXPECT_EQ(table.getRow(2).row, -1);
    EXPECT_EQ(table.getRow(UINT32_MAX).row, -1);

    // nextRow returns the current row and then steps on, without stopping at the end. The third
    // call gives row 2 although the table has only rows 0 and 1, so a loop must check the row
    // count itself.
    EXPECT_EQ(table.nextRow().row, 0);
    EXPECT_EQ(table.nextRow().row, 1);
    EXPECT_EQ(table.nextRow().row, 2);
    EXPECT_EQ(table.getCurrentRow(), 3);
}

TEST(DataTable, ARowThatAddressesNoCellStoresNothing)
{
    DataTable table(nullptr);
    table.newRow().set("a", 1);
    EXPECT_EQ(errorOf([&] { table.getRow(5).set("a", 2); }), "row -1 is not a row of the table");
    EXPECT_EQ(table.getRow(5).get("a", 9), 9);
    table.nextRow();
    table.nextRow();
    // The current row is past the only row. set must throw before it creates column b, while get
    // returns its fallback.
    EXPECT_THROW(table.set("b", 3), std::out_of_range);
    EXPECT_THAT(table.getColumnNames(), ElementsAre("a"));
    EXPECT_EQ(table.get("a", 9), 9);

    DataTable keyed(nullptr, 5);
    EXPECT_THROW(keyed.getKey<int>(), std::out_of_range);
}

TEST(DataTable, KeyedRowsNeedUniqueKeysOfTheKeyType)
{
    DataTable table(nullptr, 5);
    EXPECT_TRUE(table.hasKeys());
    table.newRow(10).set("v", 1.0);
    table.newRow(20).set("v", 2.0);
    // The key is checked before anything is added, so a refused row leaves the row count as it
    // was.
    EXPECT_EQ(errorOf([&] { table.newRow(10); }), "key already exists");
    EXPECT_EQ(table.getRowCount(), 2u);
    EXPECT_EQ(errorOf([&] { table.newRow(); }), "Table has keys. Call newRow(const T &key) instead.");
    EXPECT_THROW(table.newRow(std::string("10")), std::bad_cast);
    // 10u is unsigned and type 5 is int, so even a number that would fit is refused.
    EXPECT_THROW(table.newRow(10u), std::bad_cast);
    EXPECT_EQ(table.getRowCount(), 2u);

    const DataTable::Row row = table.getRow(1);
    EXPECT_EQ(row.get("v", 0.0), 2.0);
    EXPECT_EQ(table.getKey<int>(), 20);
    EXPECT_THROW(table.getKey<short>(), std::bad_cast);

    DataTable plain(nullptr);
    EXPECT_EQ(errorOf([&] { plain.newRow(1); }), "table has no keys");
    EXPECT_EQ(errorOf([&] { plain.getKey<int>(); }), "table has no keys");
    EXPECT_EQ(errorOf([] { DataTable(nullptr, 24); }), "unknown data type");
}

TEST(DataTable, FindsTheRowOfAKeyWithoutMovingTheCurrentRow)
{
    DataTable table(nullptr, 5);
    table.newRow(10);
    table.newRow(30);
    table.newRow(20);
    table.setCurrentRow(0);
    // Rows keep the order in which they were added: 20 came third and is row 2. A key that isn't
    // there gives -1.
    EXPECT_EQ(table.findKeyRow(20), 2);
    EXPECT_EQ(table.findKeyRow(10), 0);
    EXPECT_EQ(table.findKeyRow(40), -1);
    EXPECT_EQ(table.getCurrentRow(), 0);
    EXPECT_THROW(table.findKeyRow(20u), std::bad_cast);

    const DataTable plain(nullptr);
    EXPECT_EQ(errorOf([&] { plain.findKeyRow(1); }), "table has no keys");
}

TEST(DataTable, KeysAreComparedAsALinearSearchWouldCompareThem)
{
    DataTable floats(nullptr, 9);
    floats.newRow(0.0f);
    // Keys follow the == operator: -0.0f equals 0.0f and is refused, while NAN differs even from
    // itself and can be added twice. A lookup that compares the bytes of the keys would get both
    // wrong.
    EXPECT_THROW(floats.newRow(-0.0f), std::invalid_argument);
    floats.newRow(NAN);
    floats.newRow(NAN); // never equal to itself
    EXPECT_EQ(floats.getRowCount(), 3u);

    DataTable colors(nullptr, 20);
    colors.newRow(Color(0xFF102030u));
    // 0x10, 0x20 and 0x30 are 16, 32 and 48, so this is the same key built in another way.
    EXPECT_THROW(colors.newRow(Color(16, 32, 48)), std::invalid_argument);

    DataTable positions(nullptr, 16);
    positions.newRow(glm::dvec3(1, 2, 3));
    // The same three numbers in another order are a different key and must be accepted.
    positions.newRow(glm::dvec3(3, 2, 1));
    EXPECT_THROW(positions.newRow(glm::dvec3(1, 2, 3)), std::invalid_argument);
}

TEST(DataTable, ManyKeyedRowsStayUnique)
{
    // Large enough that a search of the whole key column per new row would show.
    constexpr int rows = 100000;
    DataTable table(nullptr, 11);
    for (int i = 0; i < rows; ++i)
        table.newRow("key " + std::to_string(i));
    EXPECT_EQ(table.getRowCount(), uint32_t(rows));
    for (const int i : {0, rows / 2, rows - 1})
        EXPECT_THROW(table.newRow("key " + std::to_string(i)), std::invalid_argument);
    // A beginning shared with all the other keys doesn't make it a duplicate.
    table.newRow(std::string("key"));
    EXPECT_EQ(table.getRowCount(), uint32_t(rows + 1));
}

TEST(DataTable, KeysReadFromAStreamAreKnownToTheNextNewRow)
{
    DataTable table(nullptr, 11);
    table.newRow(std::string("b")).set("n", 2);
    table.newRow(std::string("a")).set("n", 1);
    DataStream stream;
    table.serialize(stream);

    const std::unique_ptr<DataTable> restored = loaded(stream);
    EXPECT_TRUE(restored->hasKeys());
    EXPECT_EQ(restored->getRow(1).get("n", 0), 1);
    EXPECT_EQ(restored->getKey<std::string>(), "a");
    // Loading must also fill whatever newRow uses to find duplicates, not just the key column.
    EXPECT_THROW(restored->newRow(std::string("b")), std::invalid_argument);
    restored->newRow(std::string("c"));
    EXPECT_EQ(restored->getRowCount(), 3u);
}

TEST(DataTable, AKeyColumnShorterThanTheTableIsPaddedWithDefaultKeys)
{
    DataStream stream;
    stream << true << int32_t(5) << uint32_t(1) << 7;
    stream << uint32_t(1) << "v" << int32_t(5) << uint32_t(3) << 1 << 2 << 3;
    const std::unique_ptr<DataTable> table = loaded(stream);
    EXPECT_EQ(table->getRowCount(), 3u);

    // As a linear search would: 0 is not a key yet, but the padding adds it.
    table->newRow(0);
    EXPECT_EQ(table->getRowCount(), 4u);
    EXPECT_THROW(table->newRow(0), std::invalid_argument);
    EXPECT_EQ(table->getKey<int>(), 7);
    table->nextRow();
    table->nextRow();
    EXPECT_EQ(table->getKey<int>(), 0);
}

TEST(DataTable, ColumnsOfDifferentLengthsLoadAsTheLongest)
{
    const std::unique_ptr<DataTable> table = loaded(unevenColumns());
    EXPECT_EQ(table->getRowCount(), 3u);
    EXPECT_EQ(table->getRow(2).get("long", 0), 3);
    // The short column has no cell in row 2, so get returns the fallback and print leaves blanks.
    EXPECT_EQ(table->getRow(2).get("short", -1), -1);
    // A column is as wide as its longest text, header included, plus 5: 4 + 5 = 9 for "long" and 5
    // + 5 = 10 for "short".
    EXPECT_EQ(printed(*table), "long     short     \n"
                               "1        4         \n"
                               "2        5         \n"
                               "3                  \n");

    table->getRow(2).set("short", 6);
    EXPECT_EQ(table->getRow(2).get("short", -1), 6);
    // Adding a row gives the columns a default cell for it, so this reads 0 and not the fallback.
    table->newRow();
    EXPECT_EQ(table->getRow(3).get("long", -1), 0);
}

TEST(DataTable, ALaterColumnOfTheSameNameReplacesTheEarlierOne)
{
    DataStream stream;
    stream << false << uint32_t(2);
    stream << "x" << int32_t(5) << uint32_t(3) << 1 << 2 << 3;
    // The replacement has another type and a single value. The table still has 3 rows, because the
    // longest column read sets the row count even after it has been replaced.
    stream << "x" << int32_t(11) << uint32_t(1) << "text";
    const std::unique_ptr<DataTable> table = loaded(stream);
    EXPECT_EQ(table->getRowCount(), 3u);
    EXPECT_EQ(table->getRow(0).get("x", ""), "text");
}

TEST(DataTable, DamagedStreamsFailCleanly)
{
    DataStream unknownKey;
    unknownKey << true << int32_t(24);
    EXPECT_EQ(errorOf([&] { loaded(unknownKey); }), "unknown data type");

    DataStream unknownColumn;
    unknownColumn << false << uint32_t(1) << "x" << int32_t(-1) << uint32_t(0);
    EXPECT_EQ(errorOf([&] { loaded(unknownColumn); }), "unknown data type");

    DataStream tooManyRows;
    // No values follow, so reading them would throw std::out_of_range. The std::length_error shows
    // that the row count itself is refused.
    tooManyRows << false << uint32_t(1) << "x" << int32_t(0) << uint32_t(0x80000000u);
    EXPECT_THROW(loaded(tooManyRows), std::length_error);

    DataStream manyColumns;
    // Only one of the announced columns is there, so reading must end with the bytes and not make
    // room for 4294967295 columns first.
    manyColumns << false << uint32_t(UINT32_MAX) << "x" << int32_t(0) << uint32_t(0);
    EXPECT_THROW(loaded(manyColumns), std::out_of_range);
}

TEST(DataTable, PrintsPaddedColumnsInNameOrder)
{
    DataTable table(nullptr);
    EXPECT_EQ(printed(table), "\n");
    table.newRow().set("name", "ab");
    table.newRow().set("name", "abcdef");
    // Created last but printed first, as columns are sorted by name. Its width is 7 + 5 = 12, and
    // row 1 prints the default 0.
    table.getRow(0).set("a", 1234567);
    EXPECT_EQ(printed(table), "a           name       \n"
                              "1234567     ab         \n"
                              "0           abcdef     \n");
}

TEST(DataTable, PrintsKeyedRowsInKeyOrderBehindABlankKeyHeader)
{
    DataTable table(nullptr, 5);
    table.newRow(20).set("n", "twenty");
    table.newRow(-3).set("n", "minus three");
    table.newRow(100).set("n", "hundred");
    // Keys are sorted as numbers; as text, 100 would come before 20. The key column has no name,
    // so its header is 3 + 5 = 8 blanks.
    EXPECT_EQ(printed(table), "        n               \n"
                              "-3      minus three     \n"
                              "20      twenty          \n"
                              "100     hundred         \n");

    // Vectors have no order to sort by, so these rows stay as they were added.
    DataTable unordered(nullptr, 13);
    unordered.newRow(glm::vec3(2, 0, 0));
    unordered.newRow(glm::vec3(1, 0, 0));
    EXPECT_EQ(printed(unordered), "              \n"
                                  "(2, 0, 0)     \n"
                                  "(1, 0, 0)     \n");
}

TEST(DataTable, ThePrintedSizeIsTheLengthOfThePrintedText)
{
    DataTable empty(nullptr);
    DataTable plain(nullptr);
    plain.newRow().set("name", "ab");
    plain.newRow().set("name", "abcdef");
    plain.getRow(0).set("a", 1234567);
    DataTable keyed(nullptr, 5);
    keyed.newRow(20).set("n", "twenty");
    keyed.newRow(-3).set("n", "minus three");
    DataTable matrices(nullptr); // cells of four lines
    matrices.newRow().set("m", Matrix());
    const std::unique_ptr<DataTable> uneven = loaded(unevenColumns());

    // The size must agree with print in each of these shapes, including blank cells and cells with
    // line breaks, so a change to the layout has to be made in both.
    for (const DataTable* table : {&empty, &plain, &keyed, &matrices, uneven.get()})
        EXPECT_EQ(table->getPrintedSize(), printed(*table).size()) << printed(*table);
}

TEST(DataTable, ClearLeavesATableWithoutKeys)
{
    DataTable table(nullptr, 5);
    table.newRow(1).set("a", 1);
    table.nextRow();
    table.clear();
    // clear drops the key type along with the rows, so newRow without a key works below, where it
    // would have thrown before.
    EXPECT_FALSE(table.hasKeys());
    EXPECT_TRUE(table.empty());
    EXPECT_EQ(table.getCurrentRow(), 0);
    EXPECT_TRUE(table.getColumnNames().empty());
    EXPECT_EQ(table.newRow().row, 0);
}
