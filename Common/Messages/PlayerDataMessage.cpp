/*
 * Collects changes to a player in memory, moves them through a stream and describes them as text.
 * Each setter marks its group with an action and stores the data, so a second call for the same
 * group replaces the first. serialize and deserialize walk the groups in one fixed order, and a
 * group's data follows only a non-zero action. serialize dereferences the view, mail and colour
 * without a null check, so a non-zero action needs its object there; the setters and a completed
 * read provide it. The item alone may be absent, which its presence byte records.
 */
#include "PlayerDataMessage.h"

#include "Game/InventoryItemFactory.h"
#include "Game/InventoryItemType.h"
#include "Game/Mail.h"
#include "Persistence/ColorEncoding.h"
#include "Scene/SectorView.h"
#include "Utilities/Color.h"

#include <ostream>
#include <stdexcept>
#include <string>

namespace
{

// An action of 4294967295 is reported as -1. As the function never returns, describeView needs no
// break after its default case, and the text after the switch is not reached.
[[noreturn]] void refusePlayerDataAction(const char* prefix, uint32_t action)
{
    // Action values in error texts are signed, as the fields were declared.
    throw std::runtime_error(prefix + std::to_string(int32_t(action)));
}

} // namespace

PlayerDataMessage::PlayerDataMessage() : Message(MessageType::MESSAGE_PLAYERDATA)
{
}

PlayerDataMessage::~PlayerDataMessage() = default;

void PlayerDataMessage::addItem(const IInventoryItem& newItem)
{
    itemAction = Add;
    item = newItem.clone();
}

void PlayerDataMessage::replaceItem(const IInventoryItem& newItem, int32_t position, int32_t amount)
{
    itemAction = Change;
    item = newItem.clone();
    itemPosition = position;
    itemAmount = amount;
}

void PlayerDataMessage::changeItemAmount(int32_t position, int32_t amount)
{
    itemAction = Change;
    // Replacing an item and changing its amount share the action Change; only the missing item
    // tells them apart. An item left by an earlier addItem would turn this into a replacement.
    item.reset();
    itemPosition = position;
    itemAmount = amount;
}

void PlayerDataMessage::removeItem(int32_t position)
{
    itemAction = Remove;
    // With no item, serializeItem writes the presence byte 0 and goes straight on to the position.
    item.reset();
    itemPosition = position;
}

void PlayerDataMessage::removeView(const SectorView& sector)
{
    viewAction = Remove;
    view = std::make_shared<SectorView>(sector);
}

void PlayerDataMessage::changeView(const SectorView& sector)
{
    viewAction = Change;
    // A new object rather than an assignment into the old one, because copies of this message
    // share the old view and would change with it.
    view = std::make_shared<SectorView>(sector);
}

void PlayerDataMessage::changeRelation(int32_t faction, int32_t level)
{
    relationAction = Change;
    relationFaction = faction;
    relationLevel = level;
}

void PlayerDataMessage::updateBudget(int32_t newMoney, const Resources& newResources)
{
    budgetAction = Change;
    money = newMoney;
    // Cut or padded to the seven tiers that the stream form carries.
    resources = Resources(newResources.getAmounts());
}

void PlayerDataMessage::addMail(const Mail& newMail)
{
    mailAction = Add;
    mail = std::make_shared<Mail>(newMail);
}

void PlayerDataMessage::removeMail(int32_t index)
{
    mailAction = Remove;
    // An index of -1 is stored, sent and described as 4294967295.
    mailIndex = uint32_t(index);
    // serialize writes *mail for every non-zero mail action, a removal included, so the pointer
    // may not be null here.
    mail = std::make_shared<Mail>();
}

void PlayerDataMessage::setMail(const Mail& newMail, int32_t index)
{
    mailAction = Change;
    mailIndex = uint32_t(index);
    mail = std::make_shared<Mail>(newMail);
}

void PlayerDataMessage::addColor(const Color& newColor)
{
    colorAction = Add;
    color = std::make_shared<Color>(newColor);
}

void PlayerDataMessage::serialize(IOutDataStream& stream) const
{
    Message::serialize(stream);
    stream << itemAction;
    if (itemAction != None)
        serializeItem(stream);
    stream << viewAction;
    if (viewAction != None)
        stream << *view;
    stream << relationAction;
    if (relationAction != None)
        stream << relationFaction << relationLevel;
    stream << budgetAction;
    if (budgetAction != None)
        serializeBudget(stream);
    stream << extraFlag;
    // The index is written for an added mail too, although addMail does not set it: it is 0 in a
    // fresh message, otherwise the value left by an earlier call or read.
    stream << mailAction;
    if (mailAction != None)
        stream << *mail << mailIndex;
    stream << colorAction;
    if (colorAction != None)
        stream << *color;
}

void PlayerDataMessage::deserialize(IInDataStream& stream)
{
    Message::deserialize(stream);
    // An action of 0 leaves the old object and values of its group in place when a message is read
    // into again, so check the action before using what the getters return.
    stream >> itemAction;
    if (itemAction != None)
        deserializeItem(stream);
    stream >> viewAction;
    if (viewAction != None)
    {
        // Filled before it is stored: if the read throws, the message keeps its old view, while
        // viewAction already has the new value.
        auto read = std::make_shared<SectorView>();
        stream >> *read;
        view = std::move(read);
    }
    stream >> relationAction;
    if (relationAction != None)
        stream >> relationFaction >> relationLevel;
    stream >> budgetAction;
    if (budgetAction != None)
        deserializeBudget(stream);
    stream >> extraFlag;
    stream >> mailAction;
    if (mailAction != None)
    {
        auto read = std::make_shared<Mail>();
        stream >> *read;
        mail = std::move(read);
        // Read after the new mail is stored, so a stream that ends here leaves the new mail with
        // the old index.
        stream >> mailIndex;
    }
    stream >> colorAction;
    if (colorAction != None)
    {
        auto read = std::make_shared<Color>();
        stream >> *read;
        color = std::move(read);
    }
}

void PlayerDataMessage::serializeItem(IOutDataStream& stream) const
{
    // changeItemAmount(4, 10) gives the action 3, the presence byte 0, then 4 and 10: 4 + 1 + 4 +
    // 4 = 13 bytes for the group.
    stream << bool(item);
    if (item)
        stream << item;
    stream << uint32_t(itemPosition) << uint32_t(itemAmount);
}

void PlayerDataMessage::deserializeItem(IInDataStream& stream)
{
    bool present = false;
    stream >> present;
    // Without an item in the stream the message keeps the one it holds.
    if (present)
        item = readInventoryItem(stream);
    // The unsigned locals undo the casts of serializeItem, so a position of -1 travels as
    // 4294967295 and comes back as -1. Both numbers are read before either field changes; an item
    // read above is already stored by then.
    uint32_t position = 0;
    uint32_t amount = 0;
    stream >> position >> amount;
    itemPosition = int32_t(position);
    itemAmount = int32_t(amount);
}

void PlayerDataMessage::serializeBudget(IOutDataStream& stream) const
{
    stream << money;
    const std::vector<int32_t>& amounts = resources.getAmounts();
    // The stream holds no count, so exactly seven amounts must be written: one fewer and the
    // reader would take the bytes of the extra flag for an amount. Five amounts would be followed
    // by two zeros.
    for (size_t tier = 0; tier < Resources::materialCount; ++tier)
        stream << (tier < amounts.size() ? amounts[tier] : int32_t(0));
}

void PlayerDataMessage::deserializeBudget(IInDataStream& stream)
{
    stream >> money;
    // The amounts are gathered apart from the message, so a stream that ends among them leaves the
    // new money beside the old resources.
    std::vector<int32_t> amounts(Resources::materialCount);
    for (int32_t& amount : amounts)
        stream >> amount;
    resources = Resources(amounts);
}

// The texts of the groups run together: changeRelation(3, 50) and addColor give "Change relations
// to faction 3 to 50Add color".
void PlayerDataMessage::describe(std::ostream& out) const
{
    describeItem(out);
    describeView(out);
    describeRelation(out);
    describeBudget(out);
    describeMail(out);
    describeColor(out);
}

void PlayerDataMessage::describeItem(std::ostream& out) const
{
    // A stream can carry an add without an item: its type name is then left
    // out, as for a kind without a name.
    const int itemType = item ? item->getItemType() : -1;
    switch (itemAction)
    {
    case Add:
        out << "Add ";
        inventoryItemTypeName(out, itemType);
        out << " at position " << uint32_t(itemPosition);
        break;
    case Remove:
        out << "Remove item at position " << uint32_t(itemPosition);
        break;
    case Change:
        if (item)
        {
            out << "Replace item at position " << uint32_t(itemPosition) << " with ";
            inventoryItemTypeName(out, itemType);
        }
        else
        {
            out << "Change number of items at position " << uint32_t(itemPosition) << " to " << uint32_t(itemAmount);
        }
        break;
    // Takes None as well as unknown values, so an item action never throws here, unlike the
    // actions of the other groups.
    default:
        break;
    }
}

void PlayerDataMessage::describeView(std::ostream& out) const
{
    switch (viewAction)
    {
    case None:
        return;
    // No setter produces Add for a view; it can only come from a stream and reads the same as
    // Change.
    case Add:
    case Change:
        out << "Add view at ";
        break;
    case Remove:
        out << "Remove view at ";
        break;
    default:
        refusePlayerDataAction("PlayerDataMessage view action invalid: ", viewAction);
    }
    // A failed read can leave an action without a view; the text then ends after "at ".
    if (view)
        out << view->coordinates;
}

void PlayerDataMessage::describeRelation(std::ostream& out) const
{
    if (relationAction == None)
        return;
    // changeRelation sets only Change, so even Add and Remove are refused: a 2 from a stream ends
    // the text in "relationAction unknown: 2".
    if (relationAction != Change)
        refusePlayerDataAction("PlayerDataMessage relationAction unknown: ", relationAction);
    out << "Change relations to faction " << relationFaction << " to " << relationLevel;
}

void PlayerDataMessage::describeBudget(std::ostream& out) const
{
    if (budgetAction == None)
        return;
    if (budgetAction != Change)
        refusePlayerDataAction("PlayerDataMessage budgetAction unknown: ", budgetAction);
    out << "Update money and resources ";
}

void PlayerDataMessage::describeMail(std::ostream& out) const
{
    switch (mailAction)
    {
    case None:
        break;
    case Add:
        out << "Add a mail";
        break;
    case Remove:
        out << "Remove mail at" << mailIndex;
        break;
    case Change:
        out << "Set mail at" << mailIndex;
        break;
    default:
        refusePlayerDataAction("PlayerDataMessage mailAction unknown: ", mailAction);
    }
}

void PlayerDataMessage::describeColor(std::ostream& out) const
{
    if (colorAction == None)
        return;
    if (colorAction != Add)
        refusePlayerDataAction("PlayerDataMessage colorAction unknown: ", colorAction);
    out << "Add color";
}
