/*
 * Stores an upgrade's seed, rarity and script in a stream or in prefixed table columns and
 * restores them from there. The stream has no field names, so serialize and deserialize must keep
 * the same order.
 */
#include "SystemUpgradeTemplate.h"

#include "Persistence/GameValueEncoding.h"
#include "Persistence/SeedEncoding.h"
#include "Persistence/ValueEncoding.h"

#include <utility>

SystemUpgradeTemplate::SystemUpgradeTemplate(std::string script, Seed seed, Rarity rarity)
    : script(std::move(script)), seed(seed), rarity(rarity)
{
}

void SystemUpgradeTemplate::serialize(IOutDataStream& stream) const
{
    stream << itemType;
    stream << seed;
    stream << rarity;
    stream << script;
}

void SystemUpgradeTemplate::deserialize(IInDataStream& stream)
{
    // The kind is fixed by the class already; the item part only names it.
    uint16_t kind = 0;
    // Filled first and moved over at the end, so an error midway never reaches the assignment.
    SystemUpgradeTemplate read;
    stream >> kind;
    stream >> read.seed;
    stream >> read.rarity;
    stream >> read.script;
    *this = std::move(read);
}

void SystemUpgradeTemplate::saveToRow(const std::string& prefix, DataTable::Row row) const
{
    // A seed from 2^63 up is stored as a negative number; loadFromRow casts it back to the same 64
    // bits.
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
