/*
 * Checks how a DataBase keeps tables by name and carries them through streams, save files and text
 * exports. The helpers fill a database and turn it into bytes, so two databases can be compared by
 * their streams rather than cell by cell. Cases that touch the disk share the DataBaseFiles
 * fixture; the others work on streams in memory. Damaged input is written by hand in the order
 * deserialize reads: version, table count, then for each table its name, key flag and columns.
 */
#include "LogCapture.h"
#include "Persistence/Chunk.h"
#include "Persistence/DataBase.h"
#include "Persistence/FileHelpers.h"
#include "Persistence/FileSecurer.h"
#include "Persistence/ValueEncoding.h"
#include "StreamTesting.h"
#include "Utilities/tests/TemporaryFolder.h"

#include <boost/filesystem/operations.hpp>
#include <cstdio>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace fs = boost::filesystem;
using testing::ElementsAre;

namespace
{

// Returns the candidates that exist, in the order given. Tables that aren't listed go unnoticed,
// so a test must also name those it expects to be gone.
std::vector<std::string> tableNamesOf(const DataBase& database, std::initializer_list<std::string> candidates)
{
    std::vector<std::string> names;
    for (const std::string& name : candidates)
    {
        if (database.findTable(name))
            names.push_back(name);
    }
    return names;
}

DataStream streamOfDataBase(const DataBase& database)
{
    DataStream stream;
    database.serialize(stream);
    return stream;
}

// Three tables: crew (keyed by name), ships (keyed by id) and settings (no keys).
void fill(DataBase& database)
{
    DataTable* crew = database.createTable("crew", 11);
    crew->newRow(std::string("Mara")).set("level", 3);
    crew->newRow(std::string("Ilo")).set("level", 5);
    crew->getRow(1).set("colour", Color(0xFF336699u));

    DataTable* ships = database.createTable("ships", 8);
    const DataTable::Row ship = ships->newRow(42ull);
    ship.set("position", glm::dvec3(1.5, -2, 1e9));
    ship.set("orientation", defaultColumnValue<glm::quat>());
    ship.set("armed", true);

    DataTable* settings = database.createTable("settings");
    settings->newRow().set("volume", 0.75f);
}

} // namespace

class DataBaseFiles : public testing::Test
{
protected:
    // Must stay above file, whose initializer uses it: members are initialized in the order of
    // their declaration.
    TemporaryFolder folder;
    const fs::path file = folder / "records.db";
};

TEST_F(DataBaseFiles, SavesTablesAsOneRootChunkAndReloadsThemByteIdentical)
{
    DataBase database;
    fill(database);
    database.save(file);

    const DataStream expected = streamOfDataBase(database);
    Chunk root(-1);
    ASSERT_EQ(root.loadFromFile(file), 0);
    EXPECT_EQ(root.getId(), 0);
    // The size counts the chunk's own 12 header bytes too, so 20 bytes of data would give 32.
    EXPECT_EQ(root.getSize(), 12 + expected.getBuffer().size());
    EXPECT_TRUE(root.getChildren().empty());
    EXPECT_EQ(root.getData(), expected);

    DataBase reloaded;
    // load replaces the contents instead of merging into them, so this table must be gone
    // afterwards.
    reloaded.createTable("stale");
    EXPECT_EQ(reloaded.load(file), 0);
    EXPECT_EQ(tableNamesOf(reloaded, {"crew", "settings", "ships", "stale"}),
              (std::vector<std::string>{"crew", "settings", "ships"}));
    EXPECT_EQ(streamOfDataBase(reloaded), expected);
    const fs::path again = folder / "again.db";
    reloaded.save(again);
    EXPECT_EQ(readWholeFile(again), readWholeFile(file));

    DataTable* crew = reloaded.getTable("crew");
    EXPECT_EQ(crew->getOwner(), &reloaded);
    EXPECT_EQ(crew->getRow(1).get("colour", Color()), Color(0xFF336699u));
    // getKey reads the current row, which the access to row 1 above has moved, so this check
    // depends on the order of these lines.
    EXPECT_EQ(crew->getKey<std::string>(), "Ilo");
    EXPECT_EQ(reloaded.getTable("ships")->getRow(0).get("position", glm::dvec3()), glm::dvec3(1.5, -2, 1e9));
}

// A missing file is reported by the return value 1, not by an exception, and the tables are left
// alone.
TEST_F(DataBaseFiles, LoadingAMissingFileKeepsTheTables)
{
    DataBase database;
    database.createTable("kept");
    EXPECT_EQ(database.load(folder / "missing.db"), 1);
    EXPECT_NE(database.findTable("kept"), nullptr);
}

TEST_F(DataBaseFiles, LoadingRepairsAnInterruptedSave)
{
    DataBase original;
    fill(original);
    original.save(file);
    // A save that died while rewriting: the copy and its statuses are there, the file is torn.
    fs::copy_file(file, FileSecurer::getCopyPath(file));
    // The explicit length 8 is needed because the text holds null bytes; without it the string
    // would end after the first character.
    writeFile(FileSecurer::getStatusPath(file), std::string("\1\0\0\0\2\0\0\0", 8)); // statuses 1 and 2
    // Must come after copy_file, or the copy would be torn as well.
    writeFile(file, "torn");

    DataBase database;
    EXPECT_EQ(database.load(file), 0);
    EXPECT_EQ(streamOfDataBase(database), streamOfDataBase(original));
    EXPECT_FALSE(fs::exists(FileSecurer::getCopyPath(file)));
}

// load is all or nothing: when it throws, the earlier table, its cell and the version are still
// there. deserialize alone doesn't promise this, as the last test of this file shows.
TEST_F(DataBaseFiles, ADamagedFileFailsAndKeepsEveryTable)
{
    const auto chunkFileOf = [](const DataStream& bytes)
    {
        std::ostringstream file;
        Chunk(0, bytes).write(file);
        return file.str();
    };
    DataStream unknownColumnType;
    unknownColumnType << Version() << uint32_t(1) << "first" << false << uint32_t(1) << "c" << int32_t(99);
    DataStream secondTableCut;
    // The first table is complete and the second ends after its name, before its key flag. The
    // first has been read by then and still must not appear in the database.
    secondTableCut << Version() << uint32_t(2) << "first" << false << uint32_t(0) << "second";
    struct Case
    {
        const char* name;
        std::string file;
        std::string errorStart;
    };
    const std::string cutStream = "DataStream access error: Accessed data exceeds buffer size: ";
    // The first file announces 0x20 = 32 bytes but ends after 8. The second has a matching size,
    // 0x1e = 30 = 12 + 18, but the version takes 16 of its 18 data bytes, which leaves only 2 of
    // the 4 bytes of the table count.
    const Case cases[] = {
        {"chunk cut short", std::string("\0\0\0\0\x20\0\0\0", 8), "Unexpected end of file"},
        {"data ends inside the table count", std::string("\0\0\0\0\x1e\0\0\0\x12\0\0\0", 12) + std::string(18, '\0'),
         cutStream},
        {"unknown column type", chunkFileOf(unknownColumnType), "unknown data type"},
        {"second table cut short", chunkFileOf(secondTableCut), cutStream},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        DataBase database;
        database.version = Version("Beta", 0, 8, 6, "");
        database.createTable("kept")->newRow().set("n", 7);
        writeFile(file, c.file);

        const std::string error = errorOf([&] { database.load(file); });
        EXPECT_EQ(error.rfind(c.errorStart, 0), 0u) << error;
        EXPECT_EQ(tableNamesOf(database, {"first", "kept"}), (std::vector<std::string>{"kept"}));
        EXPECT_EQ(database.getTable("kept")->getRow(0).get("n", 0), 7);
        EXPECT_EQ(database.version, Version("Beta", 0, 8, 6, ""));
    }
}

TEST_F(DataBaseFiles, AFailedSaveIsReported)
{
    DataBase database;
    EXPECT_THROW(database.save(folder / "no folder" / "records.db"), std::runtime_error);
}

// A file holds the printed table and one more line end. The widest text in column n is "12", so
// its cells are 2 + 5 = 7 characters wide. Without columns, beta leaves an empty header line and
// that last line end.
TEST_F(DataBaseFiles, ExportsOneTextFilePerTable)
{
    DataBase database;
    database.createTable("alpha")->newRow().set("n", 12);
    database.createTable("beta");
    database.exportText(folder.getPath());
    EXPECT_EQ(readWholeFile(folder / "alpha"), "n      \n12     \n\n");
    EXPECT_EQ(readWholeFile(folder / "beta"), "\n\n");
}

TEST_F(DataBaseFiles, ExportSkipsATableWhoseTextWouldPassOneGibibyte)
{
    // A 300 kB stream: 10001 one-letter columns, one of them 100000 rows long,
    // would print as 11 GB of blanks.
    DataStream stream;
    stream << Version() << uint32_t(2) << "hostile" << false << uint32_t(10001);
    for (uint32_t column = 0; column <= 10000; ++column)
    {
        char name[8];
        std::snprintf(name, sizeof name, "c%05u", column);
        const uint32_t rows = column == 0 ? 100000 : 1;
        const std::string trues(rows, '\1');
        stream << std::string(name) << int32_t(0) << rows;
        stream.write(trues.data(), rows);
    }
    // Follows the large table both in the stream and in name order, so its file shows that the
    // export goes on after a skipped table.
    stream << "small" << false << uint32_t(0);
    DataBase database;
    database.deserialize(stream);
    fs::create_directory(folder / "export");

    LogCapture log(folder / "test.log", {});
    // A 6-letter name and 5 blanks make a cell 11 wide, so a line takes 10001 * 11 + 1 = 110012
    // bytes, and 100001 lines and a line end make 11001310013. That doesn't fit in 32 bits, so the
    // size must be counted in 64.
    database.exportText(folder / "export");
    // Lines of 10001 cells 11 wide and a line end, a header and 100000 rows, one more line end.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"Not exporting table hostile: its text would take 11001310013 "
                                                     "bytes, more than 1 GiB"}));
    EXPECT_FALSE(fs::exists(folder / "export" / "hostile"));
    EXPECT_EQ(readWholeFile(folder / "export" / "small"), "\n\n");
}

// Table names read from a stream can be any text. Those with a path separator, the name ".." and
// the empty name are passed over without an exception, and plain is still exported.
TEST_F(DataBaseFiles, ExportKeepsTableNamesFromFilesInsideTheFolder)
{
    fs::create_directory(folder / "export");
    DataStream stream;
    stream << Version() << uint32_t(5);
    for (const char* name : {"../escaped", "a/b", "..", "", "plain"})
        stream << name << false << uint32_t(0);
    DataBase database;
    database.deserialize(stream);

    database.exportText(folder / "export");
    EXPECT_TRUE(fs::exists(folder / "export" / "plain"));
    EXPECT_FALSE(fs::exists(folder / "escaped"));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder / "export"), fs::directory_iterator()), 1);
}

TEST(DataBase, WritesVersionThenTablesInNameOrder)
{
    DataBase empty;
    // 16 bytes of version and 4 bytes of table count, all zero in a new database.
    EXPECT_THAT(bytesOf(streamOfDataBase(empty)), ElementsAre(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, //
                                                              0, 0, 0, 0));

    DataBase database;
    database.version = gameVersion();
    database.createTable("b");
    database.createTable("a");
    DataStream expected;
    expected << Version("Beta", 0, 8, 6, "") << uint32_t(2) << "a" << false << uint32_t(0) << "b" << false
             << uint32_t(0);
    DataStream written = streamOfDataBase(database);
    EXPECT_EQ(written, expected);

    DataBase restored;
    restored.deserialize(written);
    EXPECT_EQ(restored.version, Version("Beta", 0, 8, 6, ""));
    EXPECT_EQ(tableNamesOf(restored, {"a", "b"}), (std::vector<std::string>{"a", "b"}));
}

// The second t is dropped, but its columns must still be read to their end. Otherwise the stream
// would stop inside them and 99 would not be the next value.
TEST(DataBase, ARepeatedTableNameKeepsTheFirstAndStaysInStep)
{
    DataStream stream;
    stream << Version() << uint32_t(2);
    stream << "t" << false << uint32_t(1) << "x" << int32_t(5) << uint32_t(1) << 1;
    stream << "t" << false << uint32_t(1) << "x" << int32_t(5) << uint32_t(1) << 2;
    stream << 99;

    DataBase database;
    database.deserialize(stream);
    EXPECT_EQ(database.getTable("t")->getRow(0).get("x", 0), 1);
    int after = 0;
    stream >> after;
    EXPECT_EQ(after, 99);
}

TEST(DataBase, CreatesFindsAndRefusesTablesByName)
{
    DataBase database;
    DataTable* plain = database.createTable("plain");
    EXPECT_EQ(plain->getOwner(), &database);
    EXPECT_FALSE(plain->hasKeys());
    plain->newRow();

    EXPECT_EQ(errorOf([&] { database.createTable("plain"); }), "table plain exists already");
    EXPECT_EQ(errorOf([&] { database.createTable("plain", 5); }), "table plain exists already");
    EXPECT_EQ(plain->getRowCount(), 1u);
    EXPECT_EQ(errorOf([&] { database.getTable("other"); }), "table other doesn't exist");
    EXPECT_EQ(database.findTable("other"), nullptr);

    EXPECT_EQ(errorOf([&] { database.createTable("bad", 24); }), "unknown data type");
    EXPECT_EQ(database.findTable("bad"), nullptr);

    // The key type counts only when the table is created: plain stays without keys although 5 asks
    // for int keys.
    EXPECT_EQ(database.getOrCreateTable("plain", 5), plain);
    EXPECT_FALSE(plain->hasKeys());
    EXPECT_TRUE(database.getOrCreateTable("keyed", 5)->hasKeys());
    EXPECT_FALSE(database.getOrCreateTable("other")->hasKeys());
    EXPECT_EQ(database.getTable("keyed"), database.findTable("keyed"));
}

TEST(DataBase, DamagedStreamsFailCleanly)
{
    DataStream unknownType;
    unknownType << Version() << uint32_t(1) << "t" << true << int32_t(-7);
    DataBase database;
    EXPECT_EQ(errorOf([&] { database.deserialize(unknownType); }), "unknown data type");

    DataStream manyTables;
    // Announces 4294967295 tables but holds one. Reading fails once the bytes run out, and the
    // table read until then stays.
    manyTables << Version() << uint32_t(UINT32_MAX) << "t" << false << uint32_t(0);
    EXPECT_THROW(database.deserialize(manyTables), std::out_of_range);
    EXPECT_NE(database.findTable("t"), nullptr);
}
