// A change to one player's data as up to six independent deltas, one per
// group: an inventory item, a known sector, the relation to one faction, the
// budget (money and seven resource amounts), a mail and a colour. Each group
// has its own action (Action: 0 nothing, 1 add, 2 remove, 3 change), so one
// message carries any combination of the six.
//
// Byte layout, after the type (int32, 35):
//   item action            uint32
//     when not 0:          item present (1 byte), the item's stream form when
//                          present (it starts with its uint16 kind), position
//                          uint32, amount uint32
//   view action            uint32
//     when not 0:          the view's stream form (no presence byte)
//   relation action        uint32
//     when not 0:          faction int32, level int32
//   budget action          uint32
//     when not 0:          money int32, then exactly seven int32 amounts
//                          (tiers 0 to 6, no count)
//   extra flag             1 byte
//   mail action            uint32
//     when not 0:          the mail's stream form, mail index uint32
//   colour action          uint32
//     when not 0:          colour uint32 0xAARRGGBB
// A default message takes 29 bytes: 4 + 4 * 4 + 1 + 2 * 4.
//
// Reading stores every action as read and reads the group of each non-zero
// one, whatever the value; only describe refuses the values a group does not
// know. An item of an unknown kind throws std::runtime_error "unknown
// inventory item type: " and the number; a stream that ends early throws
// std::out_of_range. The groups read before a failure keep their new values;
// a half-read message is dropped, never applied.
//
// Sharing: the item, view, mail and colour objects are held by shared
// pointers. A setter or a read makes a new object for its group; a copy of
// the message refers to the same objects as its source.
//
// Threads: one thread at a time per message; the reference counts are the
// only shared state.
#pragma once

#include "Plans/Resources.h"
#include "Scene/Message.h"

#include <cstdint>
#include <iosfwd>
#include <memory>

class Color;
class IInventoryItem;
class Mail;
class SectorView;

class PlayerDataMessage final : public Message
{
public:
    enum Action : uint32_t
    {
        None = 0,
        Add = 1,
        Remove = 2,
        Change = 3,
    };

    // Every action 0, no objects, seven zero amounts.
    PlayerDataMessage();
    PlayerDataMessage(const PlayerDataMessage&) = default;
    PlayerDataMessage& operator=(const PlayerDataMessage&) = default;
    ~PlayerDataMessage() override;

    // Each setter changes its own group only.

    // Add: a clone of the item; position and amount stay.
    void addItem(const IInventoryItem& item);
    // Change: a clone of the item at the position, with the amount.
    void replaceItem(const IInventoryItem& item, int32_t position, int32_t amount);
    // Change without an item: the number of items at the position.
    void changeItemAmount(int32_t position, int32_t amount);
    // Remove without an item; the amount stays.
    void removeItem(int32_t position);
    // Remove and Change: a copy of the view, whose coordinates name the sector.
    void removeView(const SectorView& view);
    void changeView(const SectorView& view);
    // Change: the new level towards the faction.
    void changeRelation(int32_t faction, int32_t level);
    // Change: the money and the first seven amounts (missing ones are 0).
    void updateBudget(int32_t money, const Resources& resources);
    // Add: a copy of the mail; the index stays.
    void addMail(const Mail& mail);
    // Remove: the index and a new empty mail.
    void removeMail(int32_t index);
    // Change: a copy of the mail at the index.
    void setMail(const Mail& mail, int32_t index);
    // Add: a copy of the colour.
    void addColor(const Color& color);

    void serialize(IOutDataStream& stream) const override;
    void deserialize(IInDataStream& stream) override;

    // One English line per group that carries something, in group order
    // item, view, relation, budget, mail, colour, with no separators.
    // Positions, amounts and mail indices are written as unsigned 32-bit
    // numbers. An action a group does not know throws std::runtime_error
    // ("PlayerDataMessage view action invalid: " and the value, likewise
    // "relationAction unknown: ", "budgetAction unknown: ", "mailAction
    // unknown: ", "colorAction unknown: "); what earlier groups wrote stays
    // in the output. Unknown item actions write nothing.
    void describe(std::ostream& out) const;

    const std::shared_ptr<IInventoryItem>& getItem() const { return item; }
    uint32_t getItemAction() const { return itemAction; }
    int32_t getItemPosition() const { return itemPosition; }
    int32_t getItemAmount() const { return itemAmount; }
    const std::shared_ptr<SectorView>& getView() const { return view; }
    uint32_t getViewAction() const { return viewAction; }
    int32_t getRelationFaction() const { return relationFaction; }
    int32_t getRelationLevel() const { return relationLevel; }
    uint32_t getRelationAction() const { return relationAction; }
    int32_t getMoney() const { return money; }
    const Resources& getResources() const { return resources; }
    uint32_t getBudgetAction() const { return budgetAction; }
    // Carried along unchanged; nothing here sets or reads its meaning.
    bool getExtraFlag() const { return extraFlag; }
    void setExtraFlag(bool value) { extraFlag = value; }
    const std::shared_ptr<Mail>& getMail() const { return mail; }
    uint32_t getMailAction() const { return mailAction; }
    uint32_t getMailIndex() const { return mailIndex; }
    const std::shared_ptr<Color>& getColor() const { return color; }
    uint32_t getColorAction() const { return colorAction; }

private:
    void serializeItem(IOutDataStream& stream) const;
    void deserializeItem(IInDataStream& stream);
    void serializeBudget(IOutDataStream& stream) const;
    void deserializeBudget(IInDataStream& stream);

    void describeItem(std::ostream& out) const;
    void describeView(std::ostream& out) const;
    void describeRelation(std::ostream& out) const;
    void describeBudget(std::ostream& out) const;
    void describeMail(std::ostream& out) const;
    void describeColor(std::ostream& out) const;

    std::shared_ptr<IInventoryItem> item;
    uint32_t itemAction = None;
    int32_t itemPosition = 0;
    int32_t itemAmount = 0;
    std::shared_ptr<SectorView> view;
    uint32_t viewAction = None;
    int32_t relationFaction = 0;
    int32_t relationLevel = 0;
    uint32_t relationAction = None;
    int32_t money = 0;
    // Always seven amounts.
    Resources resources;
    uint32_t budgetAction = None;
    bool extraFlag = false;
    std::shared_ptr<Mail> mail;
    uint32_t mailAction = None;
    uint32_t mailIndex = 0;
    std::shared_ptr<Color> color;
    uint32_t colorAction = None;
};
