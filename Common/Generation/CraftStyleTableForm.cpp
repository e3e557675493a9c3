// The table form of craft styles, in which factions keep their ship and
// station styles. Rows of the rules and directions tables name their owners
// by position in the lists, not by a node's index field.

#include "Generation/CraftStyle.h"

#include "Persistence/DataBase.h"
#include "Persistence/DataTable.h"
#include "Utilities/Format.h"

#include <stdexcept>
#include <string>

namespace
{

// The names of the four tables that hold one style. Saving and loading both take them from
// tableNames, so they cannot drift apart.
struct StyleTables
{
    std::string style;
    std::string nodes;
    std::string rules;
    std::string directions;
};

// The style table bears the bare prefix: "pirate" gives pirate, pirate_nodes, pirate_rules and
// pirate_directions.
StyleTables tableNames(const std::string& prefix)
{
    return {prefix, ut::format("%s_nodes", prefix), ut::format("%s_rules", prefix),
            ut::format("%s_directions", prefix)};
}

// The column names are the stored format, and readNode must use the same texts. Two differ from
// their fields by more than spelling: type goes to block_index and parentPositionFactor to
// parent_pos_factor. The rules are left out because they have a table of their own.
void writeNode(const DataTable::Row& row, const CraftStyleNode& node)
{
    row.set("name", node.name);
    row.set("block_index", node.type);
    row.set("index", node.index);
    row.set("min_children", node.minChildren);
    row.set("max_children", node.maxChildren);
    row.set("max_repetitions", node.maxRepetitions);
    row.set("size_from", node.sizeFrom);
    row.set("size_to", node.sizeTo);
    row.set("parent_size_factor", node.parentSizeFactor);
    row.set("parent_pos_factor", node.parentPositionFactor);
    row.set("color", node.color);
    row.set("look", node.look.value);
    row.set("up", node.up.value);
}

// The fallbacks for missing columns are not all the values of a new node: type becomes 0 instead
// of 1, index -1 instead of 0 and the parent position factor 0 instead of 1.
CraftStyleNode readNode(const DataTable::Row& row)
{
    CraftStyleNode node;
    node.name = row.get("name", std::string());
    node.type = row.get("block_index", 0);
    node.index = row.get("index", -1);
    node.minChildren = row.get("min_children", 0u);
    node.maxChildren = row.get("max_children", 0u);
    node.maxRepetitions = row.get("max_repetitions", 0);
    node.sizeFrom = row.get("size_from", glm::vec3(0.0f));
    node.sizeTo = row.get("size_to", glm::vec3(0.0f));
    node.parentSizeFactor = row.get("parent_size_factor", glm::vec3(0.0f));
    node.parentPositionFactor = row.get("parent_pos_factor", glm::vec3(0.0f));
    node.color = row.get("color", Color(0xFFFFFFFFu));
    // Taken as stored: the operations that interpret a direction refuse a bad one.
    node.look.value = row.get("look", int32_t(DirectionType::PositiveZ));
    node.up.value = row.get("up", int32_t(DirectionType::PositiveY));
    return node;
}

// The node column holds the owner's list position, while index holds the target's index field.
// With nodes of index 10 and 20, a rule on the first that attaches the second is stored as node 0,
// index 20.
void writeRule(const DataTable::Row& row, uint32_t nodePosition, const AttachRule& rule)
{
    row.set("node", nodePosition);
    row.set("index", rule.index);
    row.set("min_number", rule.minNumber);
    row.set("max_number", rule.maxNumber);
    row.set("probability", rule.probability);
    row.set("no_intersection", rule.noIntersection);
    row.set("mirror_direction", rule.mirrorDirection);
}

// The directions stay empty here; loadFromTable adds them later from their own table. A missing
// probability becomes 1, whereas the XML form takes 0.
AttachRule readRule(const DataTable::Row& row)
{
    AttachRule rule;
    rule.index = row.get("index", 0);
    rule.minNumber = row.get("min_number", 0u);
    rule.maxNumber = row.get("max_number", 0u);
    rule.probability = row.get("probability", 1);
    rule.noIntersection = row.get("no_intersection", false);
    rule.mirrorDirection = row.get("mirror_direction", 0);
    return rule;
}

// The rule position counts within the owning node, not over the whole rules table.
void writeDirection(const DataTable::Row& row, uint32_t nodePosition, uint32_t rulePosition,
                    const AttachDirection& direction)
{
    row.set("node", nodePosition);
    row.set("rule", rulePosition);
    row.set("from", direction.from);
    row.set("to", direction.to);
}

// Tables written by saveToTable always name owners that exist; damaged or
// edited ones may not, and must not be followed out of bounds.
std::runtime_error missingOwner(const std::string& table, uint32_t row, const std::string& owner)
{
    return std::runtime_error("table " + table + ", row " + std::to_string(row) + ": " + owner + " does not exist");
}

// Serves rows of both the rules and the directions table. A missing node column means position 0,
// and even that is refused when the style has no nodes. The reference points into the vector, so
// it must not be kept while nodes are added.
CraftStyleNode& ownerNode(std::vector<CraftStyleNode>& nodes, const DataTable::Row& row, const std::string& table)
{
    const uint32_t position = row.get("node", 0u);
    if (position >= nodes.size())
        throw missingOwner(table, uint32_t(row.row), "node " + std::to_string(position));
    return nodes[position];
}

// The node is resolved first because a rule position means something only within its node: if node
// 1 has two rules, positions 0 and 1 are accepted and 2 throws.
AttachRule& ownerRule(std::vector<CraftStyleNode>& nodes, const DataTable::Row& row, const std::string& table)
{
    CraftStyleNode& node = ownerNode(nodes, row, table);
    const uint32_t position = row.get("rule", 0u);
    if (position >= node.rules.size())
    {
        const std::string nodePosition = std::to_string(row.get("node", 0u));
        throw missingOwner(table, uint32_t(row.row), "rule " + std::to_string(position) + " of node " + nodePosition);
    }
    return node.rules[position];
}

} // namespace

void CraftStyle::saveToTable(DataBase& database, const std::string& prefix) const
{
    const StyleTables names = tableNames(prefix);
    DataTable* style = database.createTable(names.style);
    const DataTable::Row flags = style->newRow();
    flags.set("create_engines", createEngines);
    flags.set("create_docks", createDocks);
    DataTable* nodeTable = database.createTable(names.nodes);
    DataTable* ruleTable = database.createTable(names.rules);
    DataTable* directionTable = database.createTable(names.directions);

    // Rows are appended in list order, so a node's row number equals the position by which the
    // other two tables refer to it.
    for (const CraftStyleNode& node : nodes)
        writeNode(nodeTable->newRow(), node);
    for (uint32_t n = 0; n < nodes.size(); ++n)
    {
        for (const AttachRule& rule : nodes[n].rules)
            writeRule(ruleTable->newRow(), n, rule);
    }
    for (uint32_t n = 0; n < nodes.size(); ++n)
    {
        // If node 0 has two rules and node 1 has one, the directions of that last rule are stored
        // as node 1, rule 0, although it is the third row of the rules table.
        for (uint32_t r = 0; r < nodes[n].rules.size(); ++r)
        {
            for (const AttachDirection& direction : nodes[n].rules[r].directions)
                writeDirection(directionTable->newRow(), n, r, direction);
        }
    }
}

void CraftStyle::loadFromTable(const DataBase& database, const std::string& prefix)
{
    // The old nodes go first, so this replaces them where fromXml appends. An exception thrown
    // further down leaves the style partly loaded.
    nodes.clear();
    const StyleTables names = tableNames(prefix);
    DataTable* style = database.getTable(names.style);
    DataTable* nodeTable = database.getTable(names.nodes);
    DataTable* ruleTable = database.getTable(names.rules);
    DataTable* directionTable = database.getTable(names.directions);

    // A style table without rows reads like one without columns.
    const DataTable::Row flags = style->getRow(0);
    createEngines = flags.get("create_engines", false);
    createDocks = flags.get("create_docks", false);

    // Owners must exist before the rows that name them: nodes, then rules, then directions. All
    // nodes are in place before the first reference into the vector is taken.
    for (const DataTable::Row& row : nodeTable->getRows())
        nodes.push_back(readNode(row));
    // Each rule goes to the end of its owner's list, so the order of the rows decides the
    // positions that the directions table relies on.
    for (const DataTable::Row& row : ruleTable->getRows())
        ownerNode(nodes, row, names.rules).rules.push_back(readRule(row));
    for (const DataTable::Row& row : directionTable->getRows())
    {
        const AttachDirection direction(row.get("from", glm::vec3(0.0f)), row.get("to", glm::vec3(0.0f)));
        ownerRule(nodes, row, names.directions).directions.push_back(direction);
    }
}
