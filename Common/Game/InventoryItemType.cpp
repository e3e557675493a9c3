/*
 * Turns an item kind into its name text and into its 16-bit stream form and back.
 */
#include "InventoryItemType.h"

#include "Persistence/ValueEncoding.h"

#include <array>
#include <ostream>

namespace inventory_item_type_names
{

// The kind is the index, so the order must follow the enum's numbers.
constexpr std::array<const char*, 3> names{"Turret", "Turret Template", "System Upgrade"};

} // namespace inventory_item_type_names

std::ostream& inventoryItemTypeName(std::ostream& out, int type)
{
    const auto& names = inventory_item_type_names::names;
    if (type >= 0 && size_t(type) < names.size())
        out << names[size_t(type)];
    return out;
}

IOutDataStream& operator<<(IOutDataStream& stream, InventoryItemType type)
{
    // Only the low 16 bits survive: 65537 would be read back as 1.
    return stream << uint16_t(type);
}

IInDataStream& operator>>(IInDataStream& stream, InventoryItemType& type)
{
    uint16_t number = 0;
    stream >> number;
    type = InventoryItemType(number);
    return stream;
}
