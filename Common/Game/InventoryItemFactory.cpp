/*
 * Keeps one map from item kind to maker: registrars fill it, createInventoryItem looks the kind
 * up, and the stream reader peeks at the kind, makes a default item and lets it deserialize
 * itself.
 */
#include "InventoryItemFactory.h"

#include "Persistence/ValueEncoding.h"

#include <map>
#include <stdexcept>
#include <string>

namespace inventory_item_makers
{

// Made on first use, so registrars in any unit may fill it.
std::map<InventoryItemType, InventoryItemMaker>& makers()
{
    static std::map<InventoryItemType, InventoryItemMaker> byType;
    return byType;
}

} // namespace inventory_item_makers

void registerInventoryItemKind(InventoryItemType type, InventoryItemMaker maker)
{
    // emplace leaves an existing entry alone, which is how the first registration wins.
    inventory_item_makers::makers().emplace(type, maker);
}

std::shared_ptr<IInventoryItem> createInventoryItem(int type)
{
    const auto& makers = inventory_item_makers::makers();
    // The cast accepts numbers without a name too; 3, for example, simply finds no maker.
    const auto found = makers.find(InventoryItemType(type));
    if (found == makers.end())
        throw std::runtime_error("unknown inventory item type: " + std::to_string(type));
    return found->second();
}

std::shared_ptr<IInventoryItem> readInventoryItem(IInDataStream& stream)
{
    const int32_t kindPosition = stream.readPosition;
    InventoryItemType type{};
    stream >> type;
    // The item reads its kind again as the first field of its own form.
    stream.readPosition = kindPosition;
    std::shared_ptr<IInventoryItem> item = createInventoryItem(int(type));
    item->deserialize(stream);
    return item;
}

IOutDataStream& operator<<(IOutDataStream& stream, const std::shared_ptr<IInventoryItem>& item)
{
    // The item must not be null, and it writes its kind itself.
    item->serialize(stream);
    return stream;
}

IInDataStream& operator>>(IInDataStream& stream, std::shared_ptr<IInventoryItem>& item)
{
    item = readInventoryItem(stream);
    return stream;
}
