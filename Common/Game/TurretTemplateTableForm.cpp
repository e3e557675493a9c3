/*
 * Writes a turret template to the database and reads it back. The plain fields share one table
 * with a row per key, while the weapons and the crew get tables of their own with the key in the
 * name. Saving and loading build the names through the same helpers, so a changed name stays in
 * step on both sides.
 */
#include "Components/Crew.h"
#include "Components/Weapons.h"
#include "Game/TurretTemplate.h"
#include "Persistence/DataBase.h"

#include <stdexcept>
#include <string>

namespace turret_template_tables
{

constexpr int32_t intKeys = columnTypeId<int>;
// What a template stored before the templates table existed is taken to be.
constexpr float sizeWithoutTable = 0.5f;

std::string templatesName(const std::string& prefix)
{
    return prefix + "turret_templates";
}

std::string weaponsName(const std::string& prefix, int key)
{
    // An empty prefix and key 7 give "turret_template_weapons_7".
    return prefix + "turret_template_weapons_" + std::to_string(key);
}

std::string crewName(const std::string& prefix, int key)
{
    return prefix + "turret_template_crew_" + std::to_string(key);
}

} // namespace turret_template_tables

void TurretTemplate::saveToTable(const std::string& prefix, int key, DataBase& database) const
{
    using namespace turret_template_tables;
    // The row comes first: a key already taken throws here, before the component tables are
    // written.
    const DataTable::Row row = database.getOrCreateTable(templatesName(prefix), intKeys)->newRow(key);
    row.set("size", size);
    row.set("turning_speed", turningSpeed);
    weapons->saveWeapons(database, weaponsName(prefix, key));
    crew->save(database, crewName(prefix, key));
}

void TurretTemplate::loadFromTable(const std::string& prefix, int key, const DataBase& database)
{
    using namespace turret_template_tables;
    readRow(database, templatesName(prefix), key);
    weapons->loadWeapons(database, weaponsName(prefix, key));
    crew->load(database, crewName(prefix, key));
}

void TurretTemplate::readRow(const DataBase& database, const std::string& tableName, int key)
{
    DataTable* table = database.findTable(tableName);
    // A missing table is no error: the turning speed stays and loadFromTable goes on to the
    // components.
    if (table == nullptr)
    {
        size = turret_template_tables::sizeWithoutTable;
        return;
    }
    // A negative row number means that the table lacks the key.
    const int32_t row = table->findKeyRow(key);
    if (row < 0)
        throw std::out_of_range("turret template " + std::to_string(key) + " not found");
    const DataTable::Row cells(table, row);
    size = cells.get("size", turret_template_tables::sizeWithoutTable);
    // Tables written before the turning speed was stored leave it as it is.
    turningSpeed = cells.get("turning_speed", turningSpeed);
}
