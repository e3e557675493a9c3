// A ship system upgrade as an item: the Lua script that makes up its effect,
// the seed from which the script draws its values and its rarity. Installed
// into a ship's cp::ShipSystem, whose slots keep their own copies.
//
// Stream form: uint16 2 (the item part of every inventory item, naming the
// kind), the seed's 8 bytes, the rarity as one signed byte, then the script
// path as uint32 length and bytes. Reading drops the item part; a stream that
// ends early fails with its own error and leaves the template unchanged.
//
// Row form (saveToRow, loadFromRow): the columns prefix + "seed" (long long,
// the seed's 64-bit value), prefix + "script" (std::string) and prefix +
// "rarity" (int) in the given row, which becomes its table's current row;
// writing creates missing columns, reading a missing one gives seed 0, the
// empty path and rarity 0.
//
// A plain value: copy it freely; one thread at a time per object.
#pragma once

#include "Persistence/DataTable.h"
#include "Persistence/Serializable.h"
#include "Utilities/Rarity.h"
#include "Utilities/Seed.h"

#include <cstdint>
#include <string>

class SystemUpgradeTemplate : public Serializable
{
public:
    // The number with which the stream form of every inventory item of this kind begins.
    static constexpr uint16_t itemType = 2;

    SystemUpgradeTemplate() = default;
    SystemUpgradeTemplate(std::string script, Seed seed, Rarity rarity);

    void serialize(IOutDataStream& stream) const override;
    void deserialize(IInDataStream& stream) override;

    void saveToRow(const std::string& prefix, DataTable::Row row) const;
    void loadFromRow(const std::string& prefix, DataTable::Row row);

    std::string script; // path of the upgrade's Lua script
    Seed seed{uint64_t(0)};
    Rarity rarity;
};
