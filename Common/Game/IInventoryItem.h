// Everything that lies in an inventory or travels as a mail attachment:
// turrets ready to be placed, turret templates and system upgrades.
//
// Holders keep items through shared pointers and take their own copies with
// clone, so an item is never shared with the code that handed it over.
//
// Stream form: the kind (InventoryItemType, uint16) and then the kind's own
// fields. The base serialize writes the kind and the base deserialize reads
// and drops it; every kind calls them first. A stream that ends inside an
// item fails with std::out_of_range and leaves what was read in the item.
//
// Table form: each kind keeps its own keyed table under a name prefix, one
// row per key (saveToTable, loadFromTable).
//
// Stack keys let an inventory find the stack of a stackable item without
// comparing it with every item it holds: an item can only equal items of the
// same group whose order lies within its reach; an item whose order is not
// finite equals no item.
//
// Threads: one thread at a time per item; no lock.
#pragma once

#include "Persistence/Serializable.h"
#include "Utilities/Rarity.h"

#include <cstdint>
#include <memory>
#include <string>

class DataBase;

class IInventoryItem : public Serializable
{
public:
    ~IInventoryItem() override = default;

    void serialize(IOutDataStream& stream) const override;
    void deserialize(IInDataStream& stream) override;

    // The kind number (InventoryItemType).
    virtual int getItemType() const = 0;
    // Whether an inventory keeps equal items of this kind on one place with an amount.
    virtual bool isStackable() const = 0;
    // False unless the other item has the same kind and stackability; then
    // the kind compares its own fields.
    virtual bool equals(const IInventoryItem& other) const = 0;
    // A new, independent copy of the same class; owned parts are copied too.
    virtual std::shared_ptr<IInventoryItem> clone() const = 0;
    virtual Rarity getRarity() const = 0;
    // Writes the item as the row of that key in the kind's table under the prefix.
    virtual void saveToTable(const std::string& prefix, int key, DataBase& database) const = 0;
    virtual void loadFromTable(const std::string& prefix, int key, const DataBase& database) = 0;

    struct StackKey
    {
        uint64_t group = 0;
        float order = 0.0f;
        // The largest difference of orders between two equal items.
        float reach = 0.0f;
    };
    // By default one group per kind, all of order 0: correct for any equals,
    // but every equal-kind item is a candidate.
    virtual StackKey stackKey() const;

protected:
    IInventoryItem() = default;
    IInventoryItem(const IInventoryItem&) = default;
    IInventoryItem& operator=(const IInventoryItem&) = default;

    // The rule that every kind's equals applies first.
    bool isSameKindAs(const IInventoryItem& other) const;
};
