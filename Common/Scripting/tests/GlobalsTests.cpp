/*
 * Checks the table of named script values: what it stores, how it is written to a database file
 * and how it is read back. Tests call set, get, save and load on a Globals object of their own,
 * not on the shared instance, and keep their files in a temporary folder. Files that save would
 * not produce are built by hand through the database classes, to see which rows load skips and
 * that a failed load changes nothing.
 */
#include "ScriptValueTesting.h"
#include "TestTypes.h"

#include "Persistence/DataBase.h"
#include "Scripting/Globals.h"
#include "Scripting/ScriptValueColumns.h"
#include "Utilities/tests/TemporaryFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <typeinfo>

namespace
{

using ::testing::ElementsAre;
using ::testing::Pair;
using Values = std::map<std::string, ScriptValue>;

class GlobalsTest : public ::testing::Test
{
protected:
    std::string pathOf(const std::string& name) const { return (folder / name).string(); }

    // A database file with one table "values" of the given rows.
    std::string writeValuesFile(const std::string& name, const Values& rows) const
    {
        DataBase dataBase;
        DataTable& table = *dataBase.createTable("values");
        for (const auto& [key, value] : rows)
        {
            DataTable::Row row = table.newRow();
            row.set("name", key);
            // The empty prefix gives the plain column names "type", "typei" and so on, the same
            // ones that save uses.
            writeScriptValue(value, row, "");
        }
        dataBase.save(pathOf(name));
        return pathOf(name);
    }

    TemporaryFolder folder;
    Globals globals;
};

TEST_F(GlobalsTest, SetStoresPlainValuesAndNilRemoves)
{
    EXPECT_TRUE(Scripting::isNil(globals.get("never")));

    globals.set("a", 3);
    globals.set("empty", std::string());
    // Setting nil erases the entry instead of storing a nil, so getAll no longer lists "a". An
    // empty string is an ordinary value and stays.
    globals.set("a", ScriptValue());
    EXPECT_TRUE(Scripting::isNil(globals.get("a")));
    EXPECT_THAT(globals.getAll(), ElementsAre(Pair("empty", expectScriptValue(3, std::string()))));
    EXPECT_EQ(std::get<std::string>(globals.get("empty")), "");
}

TEST_F(GlobalsTest, UserObjectsAreNeverStored)
{
    Probe probe(1);
    globals.set("kept", 2.5);
    // An object is ignored altogether: it neither replaces nor removes the 2.5 already there, and
    // under a new name it creates no entry.
    globals.set("kept", ScriptValue(static_cast<UserObject*>(&probe)));
    globals.set("absent", ScriptValue(static_cast<UserObject*>(&probe)));

    EXPECT_THAT(globals.getAll(), ElementsAre(Pair("kept", expectScriptValue(2, 2.5))));
}

TEST_F(GlobalsTest, SaveWritesOneRowPerNameInAscendingOrderAndLoadRestoresThem)
{
    // One value for each storable alternative. 4000000000 is above the int maximum of 2147483647,
    // so it comes back intact only if the unsigned type is kept. The names are out of order to
    // make the sorting on save visible.
    const Values values = {{"zeta", 7}, {"alpha", 4000000000u}, {"mid", 0.25}, {"text", std::string("hi")}};
    for (const auto& [name, value] : values)
        globals.set(name, value);
    globals.save(pathOf("globals.db"));

    DataBase saved;
    saved.load(pathOf("globals.db"));
    DataTable& table = *saved.getTable("values");
    std::vector<std::string> names;
    for (const DataTable::Row& row : table.getRows())
        names.push_back(row.get("name", ""));
    EXPECT_EQ(names, (std::vector<std::string>{"alpha", "mid", "text", "zeta"}));
    // Each kind of value has a column of its own beside "name" and "type". The names are compared
    // as a set, so their order in the file is not tested.
    EXPECT_EQ(table.getColumnNames(), (std::set<std::string>{"name", "type", "typei", "typeui", "typed", "types"}));

    Globals loaded;
    // Loading replaces the content rather than merging into it, so this entry must be gone
    // afterwards.
    loaded.set("dropped", 1);
    loaded.load(pathOf("globals.db"));
    EXPECT_EQ(loaded.getAll(), values);
    // The index shows that the alternative survives too: 7 must return as an int, not as the
    // double 7.0.
    for (const auto& [name, value] : values)
        EXPECT_EQ(loaded.get(name).index(), value.index()) << name;
}

TEST_F(GlobalsTest, LoadSkipsNamelessRowsAndKeepsNil)
{
    // A nil that comes from a file stays as an entry, although set would remove it. Only the row
    // with the empty name is left out.
    globals.load(writeValuesFile("rows.db", {{"", 1}, {"nothing", ScriptValue()}, {"one", 1}}));

    EXPECT_THAT(globals.getAll(), ElementsAre(Pair("nothing", expectScriptValue(4, ScriptValue())),
                                              Pair("one", expectScriptValue(0, 1))));
}

TEST_F(GlobalsTest, FileWithoutValuesTableEmptiesTheTable)
{
    DataBase other;
    other.createTable("other");
    other.save(pathOf("other.db"));
    globals.set("a", 1);

    // A readable database without the table counts as an empty set of globals, not as a failure,
    // so the old entry goes.
    globals.load(pathOf("other.db"));
    EXPECT_TRUE(globals.getAll().empty());
}

TEST_F(GlobalsTest, FailedLoadKeepsTheOldContent)
{
    globals.set("a", 1);
    globals.set("b", std::string("two"));
    const Values before = globals.getAll();

    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is loaded.
    std::ofstream(pathOf("damaged.db")) << "not a database";
    EXPECT_ANY_THROW(globals.load(pathOf("damaged.db")));
    EXPECT_EQ(globals.getAll(), before);

    try
    {
        globals.load(pathOf("missing.db"));
        ADD_FAILURE() << "a missing file must not load";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_EQ(std::string(error.what()), "file not found: \"" + pathOf("missing.db") + "\"");
    }
    EXPECT_EQ(globals.getAll(), before);

    // The second row's value column holds text where an int belongs.
    DataBase mixed;
    DataTable& table = *mixed.createTable("values");
    // This row is readable and comes first, so the load has already taken in a good value when the
    // second row fails. The old content survives only if nothing is replaced before all rows are
    // read.
    DataTable::Row first = table.newRow();
    first.set("name", std::string("first"));
    writeScriptValue(std::string("readable"), first, "");
    DataTable::Row second = table.newRow();
    second.set("name", std::string("second"));
    second.set("typei", std::string("not an int"));
    mixed.save(pathOf("mixed.db"));
    EXPECT_THROW(globals.load(pathOf("mixed.db")), std::bad_cast);
    EXPECT_EQ(globals.getAll(), before);
}

} // namespace
