#include "Mail.h"

#include "Game/InventoryItemFactory.h"
#include "Persistence/ContainerEncoding.h"
#include "Persistence/ValueEncoding.h"

#include <utility>

bool Mail::hasAttachments() const
{
    return money != 0 || !(resources == Resources()) || !items.empty() || !attachedValues.empty();
}

bool Mail::isEmpty() const
{
    return header.empty() && text.empty() && !hasAttachments();
}

void Mail::serialize(IOutDataStream& stream) const
{
    stream << sender << receiver << header << text;
    stream << money;
    stream << resources;
    stream << attachedValues;
    stream << items;
    stream << read;
}

void Mail::deserialize(IInDataStream& stream)
{
    // Read into a fresh mail, so that a mail cut short or holding an unknown
    // item is dropped whole instead of leaving this one half replaced.
    Mail incoming;
    stream >> incoming.sender >> incoming.receiver >> incoming.header >> incoming.text;
    stream >> incoming.money;
    stream >> incoming.resources;
    stream >> incoming.attachedValues;
    stream >> incoming.items;
    stream >> incoming.read;
    *this = std::move(incoming);
}
