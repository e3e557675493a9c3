/*
 * Moves an upgrade's script path, seed and rarity between the object and its two stored forms, a
 * stream and a table row, and compares and clones it as an inventory item. The table functions
 * only find or create the keyed row and leave the columns to the row functions. The value is
 * nothing but those three fields plus the base part, so a new field has to be added to both stored
 * forms and to the comparison.
 */
#include "SystemUpgradeTemplate.h"

#include "Game/InventoryItemFactory.h"
#include "Game/InventoryItemType.h"
#include "Persistence/DataBase.h"
#include "Persistence/GameValueEncoding.h"
#include "Persistence/SeedEncoding.h"
#include "Persistence/ValueEncoding.h"

#include <stdexcept>
#include <utility>

SystemUpgradeTemplate::SystemUpgradeTemplate(std::string script, const Rarity& rarity, const Seed& seed)
    : script(std::move(script)), seed(seed), rarity(rarity)
{
}

void SystemUpgradeTemplate::serialize(IOutDataStream& stream) const
{
    IInventoryItem::serialize(stream);
    stream << seed;
    stream << rarity;
    stream << script;
}

void SystemUpgradeTemplate::deserialize(IInDataStream& stream)
{
    // Read into a copy, so that a stream that ends early leaves this one as it was.
    SystemUpgradeTemplate read;
    // The qualified name calls the base version directly; a plain call would come back to this
    // override and never end. The reads below must keep the order of serialize, as the stream
    // carries no field names.
    read.IInventoryItem::deserialize(stream);
    stream >> read.seed;
    stream >> read.rarity;
    stream >> read.script;
    *this = std::move(read);
}

int SystemUpgradeTemplate::getItemType() const
{
    return int(InventoryItemType::SystemUpgrade);
}

bool SystemUpgradeTemplate::isStackable() const
{
    return false;
}

bool SystemUpgradeTemplate::equals(const IInventoryItem& other) const
{
    if (!isSameKindAs(other))
        return false;
    const auto* upgrade = dynamic_cast<const SystemUpgradeTemplate*>(&other);
    return upgrade != nullptr && seed.value == upgrade->seed.value && rarity == upgrade->rarity &&
           script == upgrade->script;
}

std::shared_ptr<IInventoryItem> SystemUpgradeTemplate::clone() const
{
    return std::make_shared<SystemUpgradeTemplate>(*this);
}

Rarity SystemUpgradeTemplate::getRarity() const
{
    return rarity;
}

namespace system_upgrade_tables
{

std::string tableName(const std::string& prefix)
{
    return prefix + "system_upgrade";
}

} // namespace system_upgrade_tables

void SystemUpgradeTemplate::saveToTable(const std::string& prefix, int key, DataBase& database) const
{
    DataTable* table = database.getOrCreateTable(system_upgrade_tables::tableName(prefix), columnTypeId<int>);
    // saveToRow is virtual, so a derived upgrade's override also decides what is written here.
    saveToRow("", table->newRow(key));
}

void SystemUpgradeTemplate::loadFromTable(const std::string& prefix, int key, const DataBase& database)
{
    DataTable* table = database.findTable(system_upgrade_tables::tableName(prefix));
    const int32_t row = table != nullptr ? table->findKeyRow(key) : -1;
    // A missing table and a missing key both arrive here as a negative row, before any field has
    // changed.
    if (row < 0)
        throw std::out_of_range("system upgrade " + std::to_string(key) + " not found");
    loadFromRow("", DataTable::Row(table, row));
}

void SystemUpgradeTemplate::saveToRow(const std::string& prefix, DataTable::Row row) const
{
    // The seed is unsigned and the column signed: a seed of 2^64 - 1 is stored as -1, and the cast
    // in loadFromRow turns it back into the same 64 bits.
    row.set(prefix + "seed", static_cast<long long>(seed.value));
    row.set(prefix + "script", script);
    row.set(prefix + "rarity", static_cast<int>(rarity.value));
}

void SystemUpgradeTemplate::loadFromRow(const std::string& prefix, DataTable::Row row)
{
    seed = Seed(static_cast<uint64_t>(row.get(prefix + "seed", 0LL)));
    script = row.get(prefix + "script", std::string());
    rarity = Rarity(int32_t(row.get(prefix + "rarity", 0)));
}

// Nothing here refers to this object by name; it is needed for what its constructor does when the
// program initialises its static objects.
const InventoryItemRegistrar<SystemUpgradeTemplate> systemUpgradeKind(InventoryItemType::SystemUpgrade);
