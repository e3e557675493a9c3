// Makes inventory items by kind, so that a reader who meets a kind number
// in a stream or a table can make the right class and let it read itself.
//
// Each kind registers itself once, in its own unit:
//   const InventoryItemRegistrar<InventoryTurret> inventoryTurretKind(InventoryItemType::Turret);
// The first registration of a kind wins.
//
// Threads: registration runs during static initialisation; afterwards any
// thread may make items.
#pragma once

#include "Game/IInventoryItem.h"
#include "Game/InventoryItemType.h"

#include <memory>

class IInDataStream;
class IOutDataStream;

using InventoryItemMaker = std::shared_ptr<IInventoryItem> (*)();

// Registers the maker of a kind unless the kind has one already.
void registerInventoryItemKind(InventoryItemType type, InventoryItemMaker maker);

template <typename Item> class InventoryItemRegistrar
{
public:
    explicit InventoryItemRegistrar(InventoryItemType type)
    {
        registerInventoryItemKind(type, [] { return std::shared_ptr<IInventoryItem>(std::make_shared<Item>()); });
    }
};

// A default item of the kind. Throws std::runtime_error "unknown inventory
// item type: " and the number for a kind without maker.
std::shared_ptr<IInventoryItem> createInventoryItem(int type);

// Looks at the kind without taking it, makes the item and lets it read
// itself. An unknown kind throws as createInventoryItem does and leaves the
// read position at the kind; a stream that ends inside the item throws
// std::out_of_range.
std::shared_ptr<IInventoryItem> readInventoryItem(IInDataStream& stream);

// The item's stream form.
IOutDataStream& operator<<(IOutDataStream& stream, const std::shared_ptr<IInventoryItem>& item);
// readInventoryItem; the pointer keeps what it held when the read fails.
IInDataStream& operator>>(IInDataStream& stream, std::shared_ptr<IInventoryItem>& item);
