/*
 * Holds what the item kinds share: the kind number that opens the stream form, the first equality
 * test and a fallback stack key.
 */
#include "IInventoryItem.h"

#include "Game/InventoryItemType.h"
#include "Persistence/ValueEncoding.h"

void IInventoryItem::serialize(IOutDataStream& stream) const
{
    stream << InventoryItemType(getItemType());
}

void IInventoryItem::deserialize(IInDataStream& stream)
{
    // The reader that made this item knew the kind already.
    InventoryItemType kind{};
    // Read only to move the stream on to the kind's own fields.
    stream >> kind;
}

bool IInventoryItem::isSameKindAs(const IInventoryItem& other) const
{
    return getItemType() == other.getItemType() && isStackable() == other.isStackable();
}

IInventoryItem::StackKey IInventoryItem::stackKey() const
{
    // Passing through uint32_t keeps a negative kind from spreading its sign into the upper 32
    // bits.
    return {uint64_t(uint32_t(getItemType())), 0.0f, 0.0f};
}
