/*
 * Exercises how the scripts and values of a scriptable object leave it and come back, over two
 * routes. The stream route carries a map from index to path, which either replaces the stored
 * paths or is synced with the scripts the owner has. The table route has one row per script, with
 * the values its "secure" function returned, and one row per named value. A value takes a kind
 * column and a column of its own type. Secured values that reach an owner before initializeScripts
 * wait there until that call starts the scripts and hands them to "restore".
 */
#include "ScriptFolderTraps.h"
#include "ScriptableTesting.h"

#include "Persistence/ContainerEncoding.h"
#include "Persistence/DataStream.h"
#include "Scripting/ScriptValueColumns.h"

#include <gtest/gtest.h>
#include <sstream>

namespace
{

using Notes = std::vector<std::string>;
using Paths = std::map<int, std::string>;

class ScriptPersistenceTest : public ::testing::Test
{
protected:
    ScriptPersistenceTest()
    {
        for (const char* name : {"a", "b", "c"})
            folder.write(std::string("data/scripts/") + name + ".lua");
    }

    // The stream is filled through the map encoding, so the entries come out in ascending index
    // order and an index cannot occur twice.
    static DataStream streamOf(const Paths& paths)
    {
        DataStream stream;
        stream << paths;
        return stream;
    }

    // Declared before owner, so the folder exists when owner is built and is removed only after
    // owner is destroyed.
    WorkingFolder folder;
    TestScriptable owner;
};

} // namespace

TEST_F(ScriptPersistenceTest, ThePathMapIsACountThenIndexesAndPaths)
{
    folder.write("data/scripts/x");
    folder.write("data/scripts/y");
    // Added in descending order on purpose: the bytes below must still list index 0 before index
    // 3.
    owner.addScript("data/scripts/y", 3);
    owner.addScript("data/scripts/x", 0);
    const std::string first = "data/scripts/x";
    const std::string second = "data/scripts/y";
    // Numbers take four bytes, lowest byte first: the count 2, the index 0 and the length 14 of
    // "data/scripts/x". The characters follow without a terminator, then index 3 and length 14 for
    // the second path.
    std::vector<char> expected = {2, 0, 0, 0, 0, 0, 0, 0, 14, 0, 0, 0};
    expected.insert(expected.end(), first.begin(), first.end());
    expected.insert(expected.end(), {3, 0, 0, 0, 14, 0, 0, 0});
    expected.insert(expected.end(), second.begin(), second.end());
    DataStream whole;
    owner.serialize(whole);
    EXPECT_EQ(whole.getBuffer(), expected);
    // The full state and the script update share one format, so a change to either writer shows up
    // here.
    DataStream update;
    owner.serializeScripts(update);
    EXPECT_EQ(update.getBuffer(), expected);
}

TEST_F(ScriptPersistenceTest, DeserializingReplacesThePathsOnly)
{
    DataStream stream = streamOf({{1, "data/scripts/a.lua"}, {4, "data/scripts/b.lua"}});
    owner.deserialize(stream);
    EXPECT_EQ(owner.getScriptPaths(), (Paths{{1, "data/scripts/a.lua"}, {4, "data/scripts/b.lua"}}));
    // The owner was not initialized, so the paths are stored without any script being started.
    EXPECT_TRUE(owner.getScripts().empty());

    // The first of two equal indexes wins.
    DataStream twice;
    // Written by hand because a std::map cannot hold index 7 twice. The explicit integer types
    // give the count and indexes the four-byte width the reader expects.
    twice << uint32_t(2) << int32_t(7) << std::string("data/scripts/a.lua") << int32_t(7)
          << std::string("data/scripts/b.lua");
    owner.deserialize(twice);
    // Indexes 1 and 4 from the first stream are gone as well: reading replaces the map and does
    // not merge into it.
    EXPECT_EQ(owner.getScriptPaths(), (Paths{{7, "data/scripts/a.lua"}}));
}

TEST_F(ScriptPersistenceTest, StoredPathsOutsideTheScriptFolderAreRefused)
{
    std::vector<std::string> refused = {"/etc/passwd", "../data/scripts/a.lua", "other/a.lua", "data/scripts"};
    for (const ScriptFolderTrap& trap : makeScriptFolderTraps())
        refused.push_back(trap.path);
    // Not there yet, so not loaded now: a stored path may name a script to come.
    DataStream good = streamOf({{0, "data/scripts/a.lua"}, {2, "data/scripts/later.lua"}});
    // This state is the baseline. Every refused stream below must leave it as it is, so a path has
    // to be checked before the old map is given up.
    owner.deserialize(good);
    const Paths kept = {{0, "data/scripts/a.lua"}, {2, "data/scripts/later.lua"}};
    for (const std::string& path : refused)
    {
        SCOPED_TRACE(path);
        DataStream stream = streamOf({{1, path}});
        try
        {
            owner.deserialize(stream);
            FAIL() << "no error";
        }
        catch (const std::invalid_argument& error)
        {
            EXPECT_EQ(error.what(),
                      "script path '" + path + "' refused: scripts must be regular files inside \"data/scripts/\"");
        }
        EXPECT_EQ(owner.getScriptPaths(), kept);
    }

    // Syncing takes another way to a path than deserializing, so the refusal is checked there too.
    for (const char* path : {"/etc/passwd", "../a.lua"})
    {
        DataStream stream = streamOf({{1, path}});
        EXPECT_THROW(owner.syncScripts(stream), std::invalid_argument) << path;
    }
    EXPECT_EQ(owner.getScriptPaths(), kept);
}

TEST_F(ScriptPersistenceTest, SyncingResolvesOnlyBelowTheScriptFolder)
{
    // "a" exists as given too, outside the script folder.
    folder.write("a");
    // The name is completed with the script folder in front and ".lua" behind, so "a" ends as
    // data/scripts/a.lua and not as the file "a" in the working folder.
    DataStream stream = streamOf({{0, "a"}});
    owner.syncScripts(stream);
    EXPECT_EQ(owner.getScriptPaths(), (Paths{{0, "data/scripts/a.lua"}}));

    DataStream missing = streamOf({{0, "a"}, {1, "lib/x"}});
    try
    {
        owner.syncScripts(missing);
        FAIL() << "no error";
    }
    catch (const std::invalid_argument& error)
    {
        // The message lists the candidates in the order they are tried: below the script folder as
        // written, then with ".lua" added.
        EXPECT_STREQ(error.what(), "script 'lib/x' not found. Tried the following paths:\n"
                                   "data/scripts/lib/x\ndata/scripts/lib/x.lua");
    }
}

TEST_F(ScriptPersistenceTest, SyncingAddsThenRemoves)
{
    owner.initializeScripts();
    owner.addScript("data/scripts/a.lua", 0);
    owner.addScript("data/scripts/c.lua", 1);
    // Drops the notes of the two addScript calls, so that the comparison below covers the sync
    // alone.
    owner.hooks.clear();

    // Index 0 is already taken by a.lua, which stays although the stream names b.lua for it. Index
    // 3 is new and gets added; index 1 is absent from the stream and gets removed. The additions
    // come before the removals.
    DataStream stream = streamOf({{0, "data/scripts/b.lua"}, {3, "data/scripts/b.lua"}});
    owner.deserializeScripts(stream);
    EXPECT_EQ(owner.hooks, (Notes{"created b", "added b", "removing c", "removed c"}));
    EXPECT_EQ(owner.getScriptPaths(), (Paths{{0, "data/scripts/a.lua"}, {3, "data/scripts/b.lua"}}));
    EXPECT_EQ(owner.getScript(0)->path, "data/scripts/a.lua");

    // A stream that ends early changes nothing.
    DataStream cut = streamOf({{5, "data/scripts/c.lua"}});
    DataStream truncated;
    // One byte is missing from the last path, so the read runs past the end of the buffer. The two
    // scripts from before must survive that.
    truncated.write(cut.getBuffer().data(), uint32_t(cut.getBuffer().size() - 1));
    EXPECT_THROW(owner.syncScripts(truncated), std::out_of_range);
    EXPECT_EQ(owner.getScriptPaths().size(), 2u);
}

namespace
{

// The cell of a column at a row, read with the column's own type.
template <typename T> T cell(DataTable& table, uint32_t row, const std::string& column)
{
    return table.getRow(row).get<T>(column, T());
}

} // namespace

TEST(ScriptValueColumns, EachKindHasItsColumn)
{
    DataTable table(nullptr);
    DataTable::Row row = table.newRow();
    // An int has kind 0 and its value goes to the column ending in "typei", both behind the given
    // prefix.
    writeScriptValue(ScriptValue(7), row, "val_2");
    EXPECT_EQ(table.getColumnNames(), (std::set<std::string>{"val_2type", "val_2typei"}));
    EXPECT_EQ(cell<char>(table, 0, "val_2type"), 0);
    EXPECT_EQ(cell<int>(table, 0, "val_2typei"), 7);

    Probe probe(1);
    // All cases go through the same row and prefix, so each one must be read back correctly among
    // columns left by those before it.
    const ScriptValue cases[] = {ScriptValue(-3),
                                 ScriptValue(4000000000u),
                                 ScriptValue(2.5),
                                 ScriptValue(std::string()),
                                 ScriptValue(static_cast<UserObject*>(&probe)),
                                 ScriptValue()};
    for (const ScriptValue& value : cases)
    {
        writeScriptValue(value, row, "");
        // Starts with a string no case uses, so a read that changes nothing cannot pass as a
        // match.
        ScriptValue read(std::string("before"));
        readScriptValue(read, row, "");
        // A pointer to an object is not stored and comes back as nil. Comparing the index first
        // also tells an int from an unsigned int.
        const ScriptValue expected = std::holds_alternative<UserObject*>(value) ? ScriptValue() : value;
        EXPECT_EQ(read.index(), expected.index()) << Scripting::toString(read);
        EXPECT_TRUE(read == expected);
    }
    // The string written last is still in its column: only the kind and the
    // value's own column are written.
    EXPECT_EQ(cell<char>(table, 0, "type"), 4);
    EXPECT_EQ(cell<std::string>(table, 0, "types"), "");
    // 2.5 comes from the third case and has survived the three writes after it.
    EXPECT_EQ(cell<double>(table, 0, "typed"), 2.5);
}

TEST(ScriptValueColumns, ReadingMissingOddAndMistypedColumns)
{
    DataTable table(nullptr);
    DataTable::Row row = table.newRow();
    ScriptValue value(std::string("kept"));
    // Without any columns the kind reads as 0 and the number as 0, so the old string is replaced
    // by the int 0 and not kept.
    readScriptValue(value, row, "none");
    EXPECT_EQ(std::get<int>(value), 0);

    // No value has kind 9. An unknown kind leaves the target untouched.
    row.set<char>("type", 9);
    value = std::string("kept");
    readScriptValue(value, row, "");
    EXPECT_EQ(std::get<std::string>(value), "kept");

    row.set<char>("type", 0);
    // Kind 0 asks for an int in "typei", but the column holds doubles, and no conversion is made.
    row.set<double>("typei", 1.0);
    EXPECT_THROW(readScriptValue(value, row, ""), std::bad_cast);
}

TEST(ScriptValueColumns, TextForm)
{
    std::ostringstream text;
    Probe probe(1);
    // Strings are printed in quotes. A registered object adds no text, which leaves only the space
    // before the full stop.
    text << ScriptValue() << ' ' << ScriptValue(3) << ' ' << ScriptValue(4u) << ' ' << ScriptValue(2.5) << ' '
         << ScriptValue(std::string("a b")) << ' ' << ScriptValue(static_cast<UserObject*>(&probe)) << '.';
    EXPECT_EQ(text.str(), "nil 3 4 2.5 \"a b\" .");
    UnregisteredProbe unregistered;
    EXPECT_THROW(text << ScriptValue(static_cast<UserObject*>(&unregistered)), std::out_of_range);
}

class ScriptTablesTest : public ScriptPersistenceTest
{
protected:
    ScriptTablesTest()
    {
        // The notes outlive the owner that caused them, so leftovers from another test would spoil
        // the comparisons.
        scriptNotes().clear();
        folder.write("data/scripts/life.lua", "function initialize() note('initialize') end\n"
                                              "function restore(...) note('restore ' .. table.concat({...}, ',')) end\n"
                                              "function secure() return true, 'a' end\n");
    }

    // One row of the scripts table.
    void addRow(int index, const std::string& path, const std::vector<ScriptValue>& values)
    {
        DataTable::Row row = scripts.newRow();
        row.set<int>("script_index", index);
        row.set<std::string>("script_name", path);
        // The column types matter: the index is an int and the count an unsigned int. The count
        // tells the loader how many "val_" values to look for.
        row.set<unsigned int>("script_values", unsigned(values.size()));
        for (std::size_t k = 0; k < values.size(); ++k)
            writeScriptValue(values[k], row, "val_" + std::to_string(k));
    }

    DataTable scripts{nullptr};
    DataTable values{nullptr};
};

TEST_F(ScriptTablesTest, SavingWritesWhatSecureReturnsNow)
{
    owner.initializeScripts();
    owner.addScript("data/scripts/life.lua", 5);
    owner.addScript("data/scripts/a.lua", 1);
    owner.setValue("b", 2.5);
    owner.setValue("a", std::string("x"));
    owner.saveScripts(scripts, values);

    ASSERT_EQ(scripts.getRowCount(), 2u);
    // Rows follow the index and not the order of adding, so a.lua at 1 comes before life.lua at 5.
    // It has no "secure" values and gets the count 0.
    EXPECT_EQ(cell<int>(scripts, 0, "script_index"), 1);
    EXPECT_EQ(cell<unsigned int>(scripts, 0, "script_values"), 0u);
    EXPECT_EQ(cell<int>(scripts, 1, "script_index"), 5);
    EXPECT_EQ(cell<std::string>(scripts, 1, "script_name"), "data/scripts/life.lua");
    EXPECT_EQ(cell<unsigned int>(scripts, 1, "script_values"), 2u);
    EXPECT_EQ(cell<char>(scripts, 1, "val_0type"), 0);
    // The boolean true from "secure" is stored as the int 1 with kind 0, since a script value has
    // no boolean kind here.
    EXPECT_EQ(cell<int>(scripts, 1, "val_0typei"), 1);
    EXPECT_EQ(cell<char>(scripts, 1, "val_1type"), 3);
    EXPECT_EQ(cell<std::string>(scripts, 1, "val_1types"), "a");
    // What "secure" returned went into the table only; the owner keeps no copy of it while the
    // script is live.
    EXPECT_TRUE(owner.getSecuredValues().empty());

    ASSERT_EQ(values.getRowCount(), 2u);
    EXPECT_EQ(cell<std::string>(values, 0, "name"), "a");
    EXPECT_EQ(cell<std::string>(values, 0, "types"), "x");
    EXPECT_EQ(cell<std::string>(values, 1, "name"), "b");
    EXPECT_EQ(cell<double>(values, 1, "typed"), 2.5);

    // Rows are appended to what the tables hold.
    owner.saveScripts(scripts, values);
    EXPECT_EQ(scripts.getRowCount(), 4u);
}

TEST_F(ScriptTablesTest, LoadingStartsAndRestoresWhileInitialized)
{
    addRow(5, "data/scripts/life.lua", {ScriptValue(1), ScriptValue(std::string("a"))});
    // A row with an empty path is skipped, and so is the value with an empty name below.
    addRow(6, "", {ScriptValue(2)});
    DataTable::Row named = values.newRow();
    named.set<std::string>("name", "n");
    writeScriptValue(ScriptValue(), named, "");
    values.newRow().set<std::string>("name", "");

    owner.initializeScripts();
    owner.addScript("data/scripts/a.lua", 0);
    owner.loadScripts(scripts, values);
    EXPECT_EQ(scriptNotes(), (Notes{"initialize", "restore 1,a"}));
    // Index 0 is missing because loading drops the scripts the owner had before.
    EXPECT_EQ(owner.getScriptPaths(), (Paths{{5, "data/scripts/life.lua"}}));
    EXPECT_NE(owner.getScript(5), nullptr);
    ASSERT_EQ(owner.getValues().size(), 1u);
    // A nil value still has its entry: the name is kept with nothing in it.
    EXPECT_TRUE(Scripting::isNil(owner.getValues().at("n")));
}

TEST_F(ScriptTablesTest, LoadedValuesWaitForInitializeScripts)
{
    addRow(5, "data/scripts/life.lua", {ScriptValue(1), ScriptValue(std::string("a"))});
    owner.loadScripts(scripts, values);
    EXPECT_TRUE(scriptNotes().empty());
    ASSERT_EQ(owner.getSecuredValues().at(5).size(), 2u);

    // Saved again without a live script, the loaded values are written.
    DataTable again(nullptr);
    // No "secure" can be called yet, so the row is filled from the waiting values. Otherwise
    // saving before initialization would lose them.
    owner.saveScripts(again, values);
    EXPECT_EQ(cell<int>(again, 0, "val_0typei"), 1);
    EXPECT_EQ(cell<std::string>(again, 0, "val_1types"), "a");

    owner.initializeScripts();
    EXPECT_EQ(scriptNotes(), (Notes{"initialize", "restore 1,a"}));
}

TEST_F(ScriptTablesTest, ACopyIsRestoredWithWhatSecureReturnsNow)
{
    // The value "secure" returns changes while the script lives, so a value
    // kept from an earlier moment cannot pass for the one of the copy.
    folder.write("data/scripts/life.lua", "function initialize() note('initialize') end\n"
                                          "function restore(...) note('restore ' .. table.concat({...}, ',')) end\n"
                                          "local kept = 'at start'\n"
                                          "function keep(value) kept = value end\n"
                                          "function secure() return kept end\n");
    owner.initializeScripts();
    owner.addScript("data/scripts/life.lua", 5);
    owner.addScript("data/scripts/a.lua", 1);
    owner.setValue("n", ScriptValue(2));
    Script* life = owner.getScript(5);
    ASSERT_NE(life, nullptr);
    life->call("keep", {ScriptValue(std::string("at copy"))});
    TestScriptable copy;
    // Copying calls "secure" on the live script at this moment, so "at copy" is taken and not "at
    // start".
    owner.copyScriptsTo(copy);
    EXPECT_EQ(copy.getScriptPaths(), owner.getScriptPaths());
    EXPECT_EQ(copy.getValues(), owner.getValues());
    EXPECT_TRUE(copy.getScripts().empty());

    // A copy of the copy, whose scripts are not live, gets the values secured
    // for them at the first copy, not what the original's script holds later.
    life->call("keep", {ScriptValue(std::string("after copy"))});
    TestScriptable second;
    copy.copyScriptsTo(second);
    scriptNotes().clear();
    copy.initializeScripts();
    second.initializeScripts();
    EXPECT_EQ(scriptNotes(), (Notes{"initialize", "restore at copy", "initialize", "restore at copy"}));
    // The original keeps the same live script object; copying only reads from it.
    EXPECT_EQ(owner.getScript(5), life);
}

TEST_F(ScriptTablesTest, RowsWithoutIndexTakeFreeIndexes)
{
    // The rows have neither an index nor a value count, so the lowest free indexes 0, 1 and 2 are
    // given out in row order.
    for (const char* path : {"data/scripts/a.lua", "data/scripts/b.lua", "data/scripts/c.lua"})
        scripts.newRow().set<std::string>("script_name", path);
    owner.loadScripts(scripts, values);
    EXPECT_EQ(owner.getScriptPaths(),
              (Paths{{0, "data/scripts/a.lua"}, {1, "data/scripts/b.lua"}, {2, "data/scripts/c.lua"}}));
}

TEST_F(ScriptTablesTest, LoadingStopsAtAPathThatDoesNotResolve)
{
    addRow(0, "data/scripts/a.lua", {});
    addRow(1, "data/scripts/missing.lua", {});
    addRow(2, "data/scripts/b.lua", {});
    values.newRow().set<std::string>("name", "v");
    EXPECT_THROW(owner.loadScripts(scripts, values), std::invalid_argument);
    // Loading is not undone on failure: the row before the bad one stays, and the row after it is
    // not reached.
    EXPECT_EQ(owner.getScriptPaths(), (Paths{{0, "data/scripts/a.lua"}}));
    // The named value is present although the scripts failed, so values must not depend on every
    // script row being accepted.
    EXPECT_EQ(owner.getValues().size(), 1u);

    DataTable outside(nullptr);
    outside.newRow().set<std::string>("script_name", "/etc/passwd");
    EXPECT_THROW(owner.loadScripts(outside, values), std::invalid_argument);
    // The earlier paths are dropped before the first row is checked, so a.lua does not come back
    // when that row is refused.
    EXPECT_TRUE(owner.getScriptPaths().empty());
}

TEST_F(ScriptTablesTest, DuplicateIndexesAndMistypedColumns)
{
    addRow(3, "data/scripts/a.lua", {});
    addRow(3, "data/scripts/b.lua", {});
    // Before initialization the later row simply replaces the earlier one at index 3. Once the
    // owner is initialized, the same table makes the second script collide with the first and
    // throws.
    owner.loadScripts(scripts, values);
    EXPECT_EQ(owner.getScriptPaths(), (Paths{{3, "data/scripts/b.lua"}}));
    owner.initializeScripts();
    try
    {
        owner.loadScripts(scripts, values);
        FAIL() << "no error";
    }
    catch (const std::invalid_argument& error)
    {
        EXPECT_STREQ(error.what(), "index is already taken");
    }

    DataTable mistyped(nullptr);
    // An unsigned index column matches neither reading nor writing an int, even though the number
    // 1 would fit.
    mistyped.newRow().set<unsigned int>("script_index", 1u);
    EXPECT_THROW(owner.loadScripts(mistyped, values), std::bad_cast);
    owner.addScript("data/scripts/a.lua", 0);
    EXPECT_THROW(owner.saveScripts(mistyped, values), std::bad_cast);
}

TEST_F(ScriptTablesTest, AnImpossibleValueCountReadsNoMoreThanTheColumns)
{
    DataTable::Row row = scripts.newRow();
    row.set<std::string>("script_name", "data/scripts/a.lua");
    row.set<unsigned int>("script_values", 4000000000u);
    owner.loadScripts(scripts, values);
    // The table has two columns, so at most two values may be read, not four billion. The missing
    // index makes this script number 0.
    EXPECT_LE(owner.getSecuredValues().at(0).size(), scripts.getColumnNames().size());
}
