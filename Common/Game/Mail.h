// A message in a player's mailbox: texts from a sender to a receiver and what
// it carries along (money, resources, inventory items and a list of further
// integers whose meaning belongs to the scripts that write them).
//
// Copies share the item objects: a copied mail lists the same items until one
// of the two replaces its list. Whoever hands an item to a mail gives it a
// clone of its own (IInventoryItem::clone).
//
// Stream form, in order: sender, receiver, header and text (each uint32 length
// and the bytes), money int32, resources (uint32 count and the int32 amounts),
// attachedValues (uint32 count and the int32 values), items (uint32 count and
// each item's stream form, which begins with its uint16 kind), read (one byte
// 1 or 0). The default mail takes 61 bytes. Reading replaces every field and
// list; a failed read (std::out_of_range for a stream that ends early,
// std::runtime_error "unknown inventory item type: " and the number for an
// item of a kind without maker) leaves the mail unchanged. No count read from
// a stream reserves more than the bytes left could hold.
//
// A plain value: one thread at a time per mail; no lock.
#pragma once

#include "Game/IInventoryItem.h"
#include "Persistence/Serializable.h"
#include "Plans/Resources.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Mail : public Serializable
{
public:
    std::string sender;
    std::string receiver;
    std::string header;
    std::string text;
    int32_t money = 0;
    // Seven zero amounts by default.
    Resources resources;
    std::vector<int32_t> attachedValues;
    std::vector<std::shared_ptr<IInventoryItem>> items;
    bool read = false;

    // Money other than 0, resources other than seven zero amounts (a value of
    // another count counts too), an attached value or an item.
    bool hasAttachments() const;
    // No header, no text and no attachment; sender, receiver and the read
    // flag do not count.
    bool isEmpty() const;

    void serialize(IOutDataStream& stream) const override;
    void deserialize(IInDataStream& stream) override;
};

// The smallest mail on a stream is 33 bytes (empty texts and lists): list
// readers believe no more mails than the bytes left could hold.
namespace encoding
{
template <typename T> struct EncodedSize;
}
template <> struct encoding::EncodedSize<Mail>
{
    static constexpr uint64_t smallest = 33;
};
