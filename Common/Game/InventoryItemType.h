// The kinds of inventory items: the number that heads every item's stream
// form and tells a reader which class to make.
//
//   0 a turret ready to be placed ("Turret", stacks)
//   1 a turret template ("Turret Template")
//   2 a system upgrade ("System Upgrade")
//
// Stream form: uint16 little-endian. The kind is an int in memory, so a
// reader may meet numbers that name no kind; only the factory refuses them.
//
// A plain value; no lock.
#pragma once

#include <cstdint>
#include <iosfwd>

class IInDataStream;
class IOutDataStream;

enum class InventoryItemType : int32_t
{
    Turret = 0,
    TurretTemplate = 1,
    SystemUpgrade = 2,
};

// The kind's name text; nothing at all for a number that names no kind.
std::ostream& inventoryItemTypeName(std::ostream& out, int type);

IOutDataStream& operator<<(IOutDataStream& stream, InventoryItemType type);
// Reads 16 bits without sign; a short stream fails with its error and
// leaves type unchanged.
IInDataStream& operator>>(IInDataStream& stream, InventoryItemType& type);
