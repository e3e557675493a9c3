/*
 * Checks how a style is stored in a database as four tables: one named by a prefix for the flags,
 * and three with the endings _nodes, _rules and _directions. Rules and directions are rows of
 * their own and point to their owners by position in the list, so loading has to read nodes before
 * rules and rules before directions. Some tests save and load a whole style. Others build tables
 * by hand to see what missing columns, missing owners, missing tables or wrong types lead to.
 */
#include "Generation/CraftStyle.h"

#include "Persistence/DataBase.h"
#include "Persistence/DataTable.h"
#include "Persistence/tests/StreamTesting.h"

#include "StyleTesting.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <typeinfo>

namespace
{

CraftStyle viaTables(const CraftStyle& style)
{
    DataBase database;
    style.saveToTable(database, "ship_Alpha");
    CraftStyle read;
    read.loadFromTable(database, "ship_Alpha");
    return read;
}

// The four tables of prefix P, with the given rows but no columns.
void createBareTables(DataBase& database, uint32_t nodes, uint32_t rules, uint32_t directions)
{
    // The flags table gets its one row here. Rows without columns make the loader use its default
    // for each value, and a test then sets just the column it is about.
    database.createTable("P")->newRow();
    const std::pair<const char*, uint32_t> tables[] = {
        {"P_nodes", nodes}, {"P_rules", rules}, {"P_directions", directions}};
    for (const auto& [name, rows] : tables)
    {
        DataTable* table = database.createTable(name);
        for (uint32_t i = 0; i < rows; ++i)
            table->newRow();
    }
}

std::string loadErrorOf(const DataBase& database)
{
    CraftStyle style;
    // The result is empty when loading succeeds, which lets a table of cases include one without
    // an error.
    return errorOf<std::runtime_error>([&] { style.loadFromTable(database, "P"); });
}

} // namespace

TEST(CraftStyleTables, AnEmptyStyleIsOneRowOfFlagsAndThreeEmptyTables)
{
    CraftStyle style;
    // One flag is set and the other not, so that storing them in each other's column would be
    // noticed.
    style.createDocks = true;
    DataBase database;
    style.saveToTable(database, "P");

    DataTable* flags = database.getTable("P");
    ASSERT_EQ(flags->getRowCount(), 1u);
    EXPECT_EQ(flags->getColumnNames(), (std::set<std::string>{"create_docks", "create_engines"}));
    // The second argument is the value returned if the column is missing. Passing the opposite of
    // the expected value keeps a missing column from passing as a correct one.
    EXPECT_FALSE(flags->getRow(0).get("create_engines", true));
    EXPECT_TRUE(flags->getRow(0).get("create_docks", false));
    for (const char* name : {"P_nodes", "P_rules", "P_directions"})
    {
        SCOPED_TRACE(name);
        EXPECT_TRUE(database.getTable(name)->empty());
        EXPECT_TRUE(database.getTable(name)->getColumnNames().empty());
    }

    // Loading starts from a filled style, so the comparison also proves that old nodes and flags
    // do not survive.
    CraftStyle read = richStyle();
    read.loadFromTable(database, "P");
    EXPECT_EQ(read, style);
}

TEST(CraftStyleTables, RowsNameTheirOwnersByListPosition)
{
    CraftStyle style;
    // The indices 40 and 30 differ from the list positions 0 and 1. A table that stored the index
    // as owner would show 30 where 1 is expected.
    style.nodes = {styleNode("root", 40), styleNode("arm", 30)};
    AttachRule first = ruleTo(40);
    first.directions = {{{1, 0, 0}, {2, 0, 0}}, {{3, 0, 0}, {4, 0, 0}}, {{5, 0, 0}, {6, 0, 0}}};
    style.nodes[1].rules = {first, ruleTo(30)};
    DataBase database;
    style.saveToTable(database, "P");

    DataTable* rules = database.getTable("P_rules");
    ASSERT_EQ(rules->getRowCount(), 2u);
    EXPECT_EQ(rules->getColumnNames(), (std::set<std::string>{"index", "max_number", "min_number", "mirror_direction",
                                                              "no_intersection", "node", "probability"}));
    DataTable* directions = database.getTable("P_directions");
    ASSERT_EQ(directions->getRowCount(), 3u);
    EXPECT_EQ(directions->getColumnNames(), (std::set<std::string>{"from", "node", "rule", "to"}));
    // Both rules belong to "arm", the node at position 1. The fallback 9 matches no position here,
    // so a missing column cannot look right.
    EXPECT_EQ(rules->getRow(0).get("node", 9u), 1u);
    EXPECT_EQ(rules->getRow(1).get("node", 9u), 1u);
    EXPECT_EQ(rules->getRow(1).get("index", 0), 30);
    for (uint32_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(directions->getRow(i).get("node", 9u), 1u);
        EXPECT_EQ(directions->getRow(i).get("rule", 9u), 0u);
        // The rows keep the order of the directions in the rule: the x values written were 2, 4
        // and 6, which is 2 * (i + 1).
        EXPECT_EQ(directions->getRow(i).get("to", glm::vec3(0.0f)), glm::vec3(2.0f * float(i + 1), 0, 0));
    }
    EXPECT_EQ(database.getTable("P_nodes")->getColumnNames(),
              (std::set<std::string>{"block_index", "color", "index", "look", "max_children", "max_repetitions",
                                     "min_children", "name", "parent_pos_factor", "parent_size_factor", "size_from",
                                     "size_to", "up"}));
    EXPECT_EQ(viaTables(style), style);
}

TEST(CraftStyleTables, EveryFieldSurvives)
{
    EXPECT_EQ(viaTables(richStyle()), richStyle());
}

TEST(CraftStyleTables, MissingColumnsTakeTheTableDefaults)
{
    DataBase database;
    // Two nodes, one rule and one direction. Without owner columns, the rule falls to node 0 and
    // the direction to rule 0 of node 0.
    createBareTables(database, 2, 1, 1);
    CraftStyle style;
    style.loadFromTable(database, "P");

    CraftStyleNode node;
    node.type = 0;
    // The table defaults are a set of their own. A missing index gives -1 and a missing weight 1,
    // where a constructed node or rule has 0. The mirror direction becomes 0 instead of -1.
    node.index = -1;
    node.parentPositionFactor = glm::vec3(0.0f);
    CraftStyleNode owner = node;
    AttachRule rule;
    rule.probability = 1;
    rule.mirrorDirection = 0;
    rule.directions = {AttachDirection()};
    owner.rules = {rule};
    // The first node received the rule and the second stayed bare, which confirms position 0 as
    // the default owner.
    EXPECT_EQ(style.nodes, (std::vector<CraftStyleNode>{owner, node}));
    EXPECT_FALSE(style.createEngines);
    EXPECT_FALSE(style.createDocks);
}

TEST(CraftStyleTables, RowsOfOwnersThatWereNotReadFailNamingTableAndRow)
{
    struct Case
    {
        uint32_t nodes;
        uint32_t rules; // all of node 0
        uint32_t directions;
        const char* table; // its last row gets the column's value
        const char* column;
        uint32_t value;
        std::string error;
    };
    // Owners are checked in two steps, the node and then the rule within that node. In the fifth
    // case rule 0 exists, but in node 0, so looking for it in node 1 fails. The last case names an
    // existing owner and must load without an error.
    const Case cases[] = {
        {2, 2, 0, "P_rules", "node", 5, "table P_rules, row 1: node 5 does not exist"},
        {0, 1, 0, "P_rules", "node", 0, "table P_rules, row 0: node 0 does not exist"},
        {1, 1, 2, "P_directions", "node", 3, "table P_directions, row 1: node 3 does not exist"},
        {1, 1, 1, "P_directions", "rule", 1, "table P_directions, row 0: rule 1 of node 0 does not exist"},
        {2, 1, 1, "P_directions", "node", 1, "table P_directions, row 0: rule 0 of node 1 does not exist"},
        {2, 1, 1, "P_directions", "rule", 0, ""},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.error);
        DataBase database;
        createBareTables(database, test.nodes, test.rules, test.directions);
        DataTable* table = database.getTable(test.table);
        // Changing the last row while the rows before it stay valid shows that the message names
        // the failing row: with two rules it is row 1.
        table->getRow(table->getRowCount() - 1).set(test.column, test.value);
        EXPECT_EQ(loadErrorOf(database), test.error);
    }
}

TEST(CraftStyleTables, AStyleTableWithoutRowsReadsBothFlagsFalse)
{
    DataBase database;
    createBareTables(database, 1, 0, 0);
    database.getTable("P")->clear();
    CraftStyle style;
    // Both flags start as true, so they have to be overwritten even though there is no row to read
    // them from. The nodes are still loaded.
    style.createEngines = style.createDocks = true;
    style.loadFromTable(database, "P");
    EXPECT_FALSE(style.createEngines);
    EXPECT_FALSE(style.createDocks);
    EXPECT_EQ(style.nodes.size(), 1u);
}

TEST(CraftStyleTables, TakenAndMissingTablesFailWithTheDatabaseErrors)
{
    DataBase database;
    richStyle().saveToTable(database, "P");
    EXPECT_EQ(errorOf<std::runtime_error>([&] { CraftStyle().saveToTable(database, "P"); }), "table P exists already");

    // The flags table is created first, so a taken "Q" stops the save at once. For "R" the
    // conflict comes at the third table.
    database.createTable("Q");
    EXPECT_EQ(errorOf<std::runtime_error>([&] { richStyle().saveToTable(database, "Q"); }), "table Q exists already");
    database.createTable("R_rules");
    EXPECT_EQ(errorOf<std::runtime_error>([&] { richStyle().saveToTable(database, "R"); }),
              "table R_rules exists already");
    // A failed save does not take back what it created: the tables before the conflict remain, and
    // the ones after it are never made. Saving again under the same prefix would fail on the
    // leftovers.
    EXPECT_NE(database.findTable("R_nodes"), nullptr) << "tables before the taken one were made";
    EXPECT_EQ(database.findTable("R_directions"), nullptr);

    for (const char* name : {"S", "S_nodes", "S_directions"})
        database.createTable(name);

    CraftStyle style = richStyle();
    // Loading fails here after the old nodes are gone. A caller that wants to keep its style in
    // that case must load into another object.
    EXPECT_EQ(errorOf<std::runtime_error>([&] { style.loadFromTable(database, "S"); }), "table S_rules doesn't exist");
    EXPECT_TRUE(style.nodes.empty()) << "the nodes are removed first";
}

TEST(CraftStyleTables, AColumnOfAnotherTypeFails)
{
    DataBase database;
    createBareTables(database, 1, 0, 0);
    // The column exists but holds a float where a direction is read. This is not treated like a
    // missing column, so no default is used and the cast error reaches the caller.
    database.getTable("P_nodes")->getRow(0).set("look", 2.5f);
    CraftStyle style;
    EXPECT_THROW(style.loadFromTable(database, "P"), std::bad_cast);
}
