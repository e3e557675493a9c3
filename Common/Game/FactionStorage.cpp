// The stored form of a faction: the tables "faction", the inventory's under
// "inventory_", "relations", "ship_styles" and "station_styles" with one set
// of style tables per name, "scripts" and "values", written and read in that
// order (Faction.h lists the columns).

#include "Faction.h"

#include "Game/Inventory/Inventory.h"
#include "Persistence/DataBase.h"
#include "Utilities/Format.h"

#include <glm/vec2.hpp>

namespace
{

// A name goes into the table name as an argument, never as the format, so a
// style called "%s" names its own tables.
std::string factionStyleTableName(const char* format, const std::string& styleName)
{
    // With "ship_%s" and a style named "Miner" the result is "ship_Miner".
    return ut::format(format, styleName);
}

// Writes one list row per style and then the style's own tables. The list is created even when the
// map is empty, so a faction without styles still stores a list for loadFactionStyles to find.
void saveFactionStyles(const std::map<std::string, CraftStyle>& styles, DataBase& database, const char* listName,
                       const char* tableFormat)
{
    DataTable* list = database.createTable(listName);
    for (const auto& [name, style] : styles)
    {
        // Only the style's name is stored, not its table name. loadFactionStyles builds the table
        // name again, so save and load must pass the same format for the same list.
        list->newRow().set<std::string>("name", name);
        style.saveToTable(database, factionStyleTableName(tableFormat, name));
    }
}

// Adds to the map without clearing it; load empties both style maps beforehand.
void loadFactionStyles(std::map<std::string, CraftStyle>& styles, const DataBase& database, const char* listName,
                       const char* tableFormat)
{
    DataTable* list = database.getTable(listName);
    for (const DataTable::Row& row : list->getRows())
    {
        const std::string name = row.get<std::string>("name", "");
        // A fresh style for each row keeps anything of the previous one out. It enters the map
        // only after its tables are read, so a throw in loadFromTable leaves no half-read style
        // behind.
        CraftStyle style;
        style.loadFromTable(database, factionStyleTableName(tableFormat, name));
        // Should a name be listed twice, the later row replaces the earlier entry.
        styles[name] = std::move(style);
    }
}

} // namespace

void Faction::save(DataBase& database)
{
    // The row is a handle into the table: it is const here, yet set writes through it. One row
    // holds the whole identity and appearance, and loading reads only row 0.
    const DataTable::Row row = database.createTable("faction")->newRow();
    row.set<int>("index", index);
    row.set<std::string>("name", name);
    row.set<glm::vec3>("block_shape", blockShape);
    row.set<Color>("color1", color1);
    row.set<Color>("color2", color2);
    row.set<Color>("color3", color3);
    row.set<bool>("station_spikes", stationSpikes);
    row.set<bool>("station_disks", stationDisks);
    row.set<bool>("station_rings", stationRings);
    row.set<bool>("ship_spikes", shipSpikes);
    row.set<bool>("ship_rings", shipRings);
    // Both components go into one integer vector column, from which loading builds the Coordinates
    // again.
    row.set<glm::ivec2>("home_sector", glm::ivec2(homeSector.x, homeSector.y));

    // The prefix must match the one in load, or the inventory's tables would not be found again.
    getInventory()->save("inventory_", database);

    DataTable* relationTable = database.createTable("relations");
    // The map key is not written; the row takes relation.faction, and load uses that as the key.
    // Both must therefore agree for an entry to return under its old key. A relation to faction 7
    // at level 20 becomes the row (7, 20).
    for (const auto& [factionIndex, relation] : relations)
    {
        const DataTable::Row relationRow = relationTable->newRow();
        relationRow.set<int>("faction", relation.faction);
        relationRow.set<int>("relation", relation.level);
    }

    saveFactionStyles(shipStyles, database, "ship_styles", "ship_%s");
    saveFactionStyles(stationStyles, database, "station_styles", "station_%s");

    // Both tables are created before saveScripts fills them, and load hands the same two to
    // loadScripts in the same order.
    DataTable* scriptTable = database.createTable("scripts");
    DataTable* valueTable = database.createTable("values");
    saveScripts(*scriptTable, *valueTable);
}

// Replaces the stored parts one after the other. The maps are emptied first because the loops
// below only insert or overwrite: a relation absent from the database would otherwise survive the
// load.
void Faction::load(const DataBase& database)
{
    stationStyles.clear();
    shipStyles.clear();
    relations.clear();

    loadIdentityAndAppearance(*database.getTable("faction"));

    getInventory()->load("inventory_", database);

    for (const DataTable::Row& row : database.getTable("relations")->getRows())
    {
        // The second arguments are fallbacks: faction -1 and level 0. Two rows for the same
        // faction leave the later one in the map.
        const Relation relation(row.get<int>("faction", -1), row.get<int>("relation", 0));
        relations[relation.faction] = relation;
    }

    loadFactionStyles(shipStyles, database, "ship_styles", "ship_%s");
    loadFactionStyles(stationStyles, database, "station_styles", "station_%s");

    loadScripts(*database.getTable("scripts"), *database.getTable("values"));
}

// Every column is read before any field changes, so a column of another type
// leaves the fields; a table without rows leaves them too.
void Faction::loadIdentityAndAppearance(DataTable& table)
{
    if (table.getRowCount() == 0)
        return;
    const DataTable::Row row = table.getRow(0);
    // The fallback for all three colours. Every byte is 255, so the order of the channels does not
    // matter.
    const Color opaqueWhite(0xFFFFFFFFu);
    const int32_t readIndex = row.get<int>("index", 0);
    std::string readName = row.get<std::string>("name", "");
    const glm::vec3 readBlockShape = row.get<glm::vec3>("block_shape", glm::vec3(0.0f));
    const Color readColor1 = row.get<Color>("color1", opaqueWhite);
    const Color readColor2 = row.get<Color>("color2", opaqueWhite);
    const Color readColor3 = row.get<Color>("color3", opaqueWhite);
    const bool readStationSpikes = row.get<bool>("station_spikes", false);
    const bool readStationDisks = row.get<bool>("station_disks", false);
    const bool readStationRings = row.get<bool>("station_rings", false);
    const bool readShipSpikes = row.get<bool>("ship_spikes", false);
    const bool readShipRings = row.get<bool>("ship_rings", false);
    const Coordinates readHomeSector(row.get<glm::ivec2>("home_sector", glm::ivec2(0)));

    // From here on only values already read are assigned. A new column belongs in the reading
    // block above, with its assignment down here, or a failed read could leave old and new fields
    // mixed.
    index = readIndex;
    name = std::move(readName);
    blockShape = readBlockShape;
    color1 = readColor1;
    color2 = readColor2;
    color3 = readColor3;
    stationSpikes = readStationSpikes;
    stationDisks = readStationDisks;
    stationRings = readStationRings;
    shipSpikes = readShipSpikes;
    shipRings = readShipRings;
    homeSector = readHomeSector;
}
