/*
 * Checks PlayerDataMessage by the bytes it streams, the text it describes and the objects it
 * holds. The message is a row of groups, each led by a uint32 action, where 0 means that the group
 * has no further bytes: item, view, relation and budget, then a flag byte, then mail and colour.
 * Setters fill a group and its action, and both the stream and the description follow that order.
 * Other tests put the bytes together by hand and read them with playerDataRead, which also allows
 * actions that describe does not know.
 */
#include "MessageBytes.h"

#include "Game/Mail.h"
#include "Game/TurretTemplate.h"
#include "Messages/PlayerDataMessage.h"
#include "Persistence/ColorEncoding.h"
#include "Persistence/CoordinatesEncoding.h"
#include "Scene/SectorView.h"
#include "Utilities/Color.h"

#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <stdexcept>
#include <string>

namespace
{

// Gives an empty string when no group has an action. An exception from describe passes through,
// and the text written until then is lost with the local stream.
std::string playerDataDescription(const PlayerDataMessage& message)
{
    std::ostringstream text;
    message.describe(text);
    return text.str();
}

// The type 35 and the given bytes of the groups.
PlayerDataMessage playerDataRead(const Bytes& groups)
{
    DataStream stream = streamOf(le(int32_t(35)) + groups);
    PlayerDataMessage message;
    message.deserialize(stream);
    EXPECT_EQ(stream.getBytesLeft(), 0u);
    return message;
}

// Four empty actions after the first, the flag and two empty actions.
Bytes playerDataTail(std::size_t emptyActionsBeforeFlag)
{
    // With 3 this is 12 bytes for the view, relation and budget actions, 1 for the flag and 8 for
    // the mail and colour actions, 21 in all. The argument depends on how many groups the caller
    // wrote itself.
    return zeros(4 * emptyActionsBeforeFlag) + zeros(1) + zeros(8);
}

// Fills all groups with values other than their defaults, in the order of the stream. The tests
// below rely on the exact values, such as position 4, amount 2 and mail index 6.
PlayerDataMessage everyPlayerDataGroup()
{
    PlayerDataMessage message;
    message.replaceItem(TurretTemplate(), 4, 2);
    SectorView view(Coordinates(3, -4), 1, 2, 3, 4, 5);
    view.titles = {"Dock"};
    message.changeView(view);
    message.changeRelation(2, -5000);
    message.updateBudget(100, Resources{1, 2, 3, 4, 5, 6, 7});
    message.setExtraFlag(true);
    Mail mail;
    mail.header = "Hello";
    message.setMail(mail, 6);
    message.addColor(Color(0xFF112233));
    return message;
}

} // namespace

TEST(PlayerDataMessage, ADefaultMessageIs29Bytes)
{
    // The type, four actions, the flag and two more actions: 4 + 16 + 1 + 8 = 29.
    EXPECT_EQ(streamFormOf(PlayerDataMessage()), le(int32_t(35)) + zeros(16) + zeros(1) + zeros(8));
    EXPECT_EQ(playerDataDescription(PlayerDataMessage()), "");
}

// Each row applies its setter to a new message, so the text shows that group alone and the fields
// it leaves at their defaults, such as position 0 for an added item.
TEST(PlayerDataMessage, SettersDescribeTheirGroup)
{
    struct Case
    {
        const char* name;
        std::function<void(PlayerDataMessage&)> set;
        const char* description;
    };
    // Positions and mail indices are described as unsigned 32-bit numbers, so -1 appears as
    // 4294967295.
    const Case cases[] = {
        {"remove item", [](PlayerDataMessage& m) { m.removeItem(5); }, "Remove item at position 5"},
        {"remove item -1", [](PlayerDataMessage& m) { m.removeItem(-1); }, "Remove item at position 4294967295"},
        {"change amount", [](PlayerDataMessage& m) { m.changeItemAmount(2, 10); },
         "Change number of items at position 2 to 10"},
        {"replace item", [](PlayerDataMessage& m) { m.replaceItem(TurretTemplate(), 4, 1); },
         "Replace item at position 4 with Turret Template"},
        {"add item", [](PlayerDataMessage& m) { m.addItem(TurretTemplate()); }, "Add Turret Template at position 0"},
        {"remove view", [](PlayerDataMessage& m) { m.removeView(SectorView(Coordinates(3, -4))); },
         "Remove view at (3:-4)"},
        {"change view", [](PlayerDataMessage& m) { m.changeView(SectorView(Coordinates(1, 2))); }, "Add view at (1:2)"},
        {"budget", [](PlayerDataMessage& m) { m.updateBudget(5, Resources()); }, "Update money and resources "},
        {"add mail", [](PlayerDataMessage& m) { m.addMail(Mail()); }, "Add a mail"},
        {"remove mail", [](PlayerDataMessage& m) { m.removeMail(3); }, "Remove mail at3"},
        {"set mail", [](PlayerDataMessage& m) { m.setMail(Mail(), -1); }, "Set mail at4294967295"},
        {"relation and colour",
         [](PlayerDataMessage& m)
         {
             // Two groups in one message: their texts follow each other with no separator between
             // them.
             m.changeRelation(2, -5000);
             m.addColor(Color());
         },
         "Change relations to faction 2 to -5000Add color"},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.name);
        PlayerDataMessage message;
        row.set(message);
        EXPECT_EQ(playerDataDescription(message), row.description);
    }
}

TEST(PlayerDataMessage, SettersKeepTheOtherGroupsAndTheUntouchedFields)
{
    PlayerDataMessage message;
    message.changeItemAmount(2, 10);
    // Changes the action and the position but leaves the amount of 10 from the call before.
    // addItem in turn leaves the position at 7.
    message.removeItem(7);
    EXPECT_EQ(message.getItemAmount(), 10);
    message.addItem(TurretTemplate());
    EXPECT_EQ(message.getItemPosition(), 7);
    message.setMail(Mail(), 4);
    message.addMail(Mail());
    EXPECT_EQ(message.getMailIndex(), 4u);
    // Replaces the action and the index only; the mail object set before stays in the message.
    message.removeMail(3);
    ASSERT_NE(message.getMail(), nullptr);
    EXPECT_TRUE(message.getMail()->isEmpty());
    // A group has one action, that of its last setter, so the earlier change of amount, removal
    // and added mail leave no text.
    EXPECT_EQ(playerDataDescription(message), "Add Turret Template at position 7Remove mail at3");
}

TEST(PlayerDataMessage, EveryGroupRoundTripsInItsOrder)
{
    const PlayerDataMessage message = everyPlayerDataGroup();
    DataStream stream;
    message.serialize(stream);
    PlayerDataMessage read;
    read.deserialize(stream);
    EXPECT_EQ(stream.getBytesLeft(), 0u);
    EXPECT_EQ(streamFormOf(read), streamFormOf(message));
    // The item comes back through a base pointer, so its type number shows which class the read
    // has made.
    EXPECT_EQ(read.getItem()->getItemType(), 1);
    EXPECT_EQ(read.getItemAmount(), 2);
    EXPECT_EQ(*read.getView(), *message.getView());
    EXPECT_EQ(read.getResources(), (Resources{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_TRUE(read.getExtraFlag());
    EXPECT_EQ(read.getMail()->header, "Hello");
    EXPECT_EQ(read.getMailIndex(), 6u);
    EXPECT_EQ(read.getColor()->toInt(), 0xFF112233u);
    EXPECT_EQ(playerDataDescription(read), "Replace item at position 4 with Turret TemplateAdd view at (3:-4)"
                                           "Change relations to faction 2 to -5000Update money and resources "
                                           "Set mail at6Add color");

    // Every shorter prefix runs out of bytes.
    const Bytes bytes = streamFormOf(message);
    // Since every group is filled, the last bytes belong to the colour, and even a message one
    // byte short has to fail.
    for (std::size_t length = 0; length < bytes.size(); ++length)
    {
        SCOPED_TRACE(length);
        DataStream prefix = streamOf(Bytes(bytes.begin(), bytes.begin() + long(length)));
        PlayerDataMessage partial;
        EXPECT_NE(accessErrorOf([&] { partial.deserialize(prefix); }), "");
    }
}

TEST(PlayerDataMessage, TheBudgetIsMoneyAndExactlySevenAmounts)
{
    PlayerDataMessage message;
    // Nine amounts are given but only the first seven are streamed; the 8 and the 9 are left out.
    message.updateBudget(100, Resources(std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(streamFormOf(message), le(int32_t(35)) + zeros(12) + le(uint32_t(3)) + le(int32_t(100)) + le(1) + le(2) +
                                         le(3) + le(4) + le(5) + le(6) + le(7) + zeros(1) + zeros(8));

    PlayerDataMessage shorter;
    // One amount is filled up with six zeros, 24 bytes, so the group keeps its length. The 9 zero
    // bytes after them are the flag and the last two actions.
    shorter.updateBudget(100, Resources(std::vector<int32_t>{9}));
    EXPECT_EQ(streamFormOf(shorter),
              le(int32_t(35)) + zeros(12) + le(uint32_t(3)) + le(int32_t(100)) + le(9) + zeros(24) + zeros(9));
}

TEST(PlayerDataMessage, AnItemGroupWritesPresencePositionAndAmount)
{
    PlayerDataMessage message;
    // Expected are action 2, the presence byte 0 as there is no item, position -1 as 0xFFFFFFFF
    // and amount 0.
    message.removeItem(-1);
    EXPECT_EQ(streamFormOf(message),
              le(int32_t(35)) + le(uint32_t(2)) + zeros(1) + le(uint32_t(0xFFFFFFFF)) + zeros(4) + playerDataTail(3));

    // An action without an item keeps the item the message held.
    PlayerDataMessage holding;
    holding.addItem(TurretTemplate());
    // Action 7, no item, position 5 and amount 6. The position is overwritten, while the absent
    // item does not reset the one already held.
    DataStream stream =
        streamOf(le(int32_t(35)) + le(uint32_t(7)) + zeros(1) + le(uint32_t(5)) + le(uint32_t(6)) + playerDataTail(3));
    holding.deserialize(stream);
    EXPECT_EQ(holding.getItemAction(), 7u);
    EXPECT_NE(holding.getItem(), nullptr);
    EXPECT_EQ(holding.getItemPosition(), 5);
    // An unknown item action describes nothing.
    EXPECT_EQ(playerDataDescription(holding), "");
}

// Reading accepts action numbers without a meaning, and the error comes only when the message is
// described.
TEST(PlayerDataMessage, ReadsAnyActionAndOnlyDescribeRefusesIt)
{
    struct Case
    {
        const char* name;
        Bytes groups;
        const char* error;
    };
    // An unknown action is still followed by its group's full data, or the groups behind it would
    // be read from the wrong place. For relation 2, 8 zero bytes skip item and view, then come the
    // action, faction 4, the value 9 and the tail.
    const Case cases[] = {
        {"relation 2", zeros(8) + le(uint32_t(2)) + le(int32_t(4)) + le(int32_t(9)) + playerDataTail(1),
         "PlayerDataMessage relationAction unknown: 2"},
        {"view 4", zeros(4) + le(uint32_t(4)) + streamFormOf(SectorView()) + playerDataTail(2),
         "PlayerDataMessage view action invalid: 4"},
        {"budget 1", zeros(12) + le(uint32_t(1)) + zeros(32) + zeros(9), "PlayerDataMessage budgetAction unknown: 1"},
        {"mail 9", zeros(16) + zeros(1) + le(uint32_t(9)) + streamFormOf(Mail()) + le(uint32_t(0)) + zeros(4),
         "PlayerDataMessage mailAction unknown: 9"},
        {"colour 2", zeros(16) + zeros(1) + zeros(4) + le(uint32_t(2)) + le(uint32_t(0xFF000000)),
         "PlayerDataMessage colorAction unknown: 2"},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.name);
        const PlayerDataMessage message = playerDataRead(row.groups);
        EXPECT_EQ(errorOf<std::runtime_error>([&] { playerDataDescription(message); }), row.error);
    }

    // A refusal keeps what the earlier groups wrote.
    PlayerDataMessage message = playerDataRead(le(uint32_t(2)) + zeros(1) + le(uint32_t(5)) + zeros(4) + zeros(4) +
                                               le(uint32_t(2)) + le(int32_t(1)) + le(int32_t(1)) + playerDataTail(1));
    // The stream is held here and not in playerDataDescription, because the text written before
    // the exception is what gets compared.
    std::ostringstream text;
    EXPECT_THROW(message.describe(text), std::runtime_error);
    EXPECT_EQ(text.str(), "Remove item at position 5");

    // Action 1 on a view, read from bytes, is described as an add.
    const PlayerDataMessage addView =
        playerDataRead(zeros(4) + le(uint32_t(1)) + streamFormOf(SectorView(Coordinates(-2, 8))) + playerDataTail(2));
    EXPECT_EQ(playerDataDescription(addView), "Add view at (-2:8)");
}

// Action 1 promises an item but the presence byte is 0. The read leaves the pointer null, and
// describe puts nothing where the name would be, hence the two spaces.
TEST(PlayerDataMessage, AnAddWithoutItemDescribesNoTypeName)
{
    const PlayerDataMessage message =
        playerDataRead(le(uint32_t(1)) + zeros(1) + le(uint32_t(3)) + zeros(4) + playerDataTail(3));
    EXPECT_EQ(message.getItem(), nullptr);
    EXPECT_EQ(playerDataDescription(message), "Add  at position 3");
}

TEST(PlayerDataMessage, AnUnknownItemKindFailsTheRead)
{
    PlayerDataMessage message;
    // The presence byte 1 announces an item, whose kind follows as a uint16. No item class has the
    // kind 9, so the read fails there and never gets to the zeros.
    DataStream stream = streamOf(le(int32_t(35)) + le(uint32_t(1)) + Bytes{1} + le(uint16_t(9)) + zeros(8));
    EXPECT_EQ(errorOf<std::runtime_error>([&] { message.deserialize(stream); }), "unknown inventory item type: 9");
}

// Copies are shallow: the pointers are equal, not just the contents, so a change made through one
// message's object would show in the other.
TEST(PlayerDataMessage, ACopySharesTheObjectsOfItsSource)
{
    const PlayerDataMessage source = everyPlayerDataGroup();
    const PlayerDataMessage copy(source);
    EXPECT_EQ(copy.getMail(), source.getMail());
    EXPECT_EQ(copy.getItem(), source.getItem());
    EXPECT_EQ(copy.getView(), source.getView());
    EXPECT_EQ(copy.getColor(), source.getColor());
    EXPECT_EQ(streamFormOf(copy), streamFormOf(source));

    // A setter gives the message a new object; the source's stays.
    PlayerDataMessage changed(source);
    // The setter puts a new mail in place of the shared one. Had it written into the shared
    // object, the source's header would no longer be Hello.
    changed.addMail(Mail());
    EXPECT_NE(changed.getMail(), source.getMail());
    EXPECT_EQ(source.getMail()->header, "Hello");

    // Adding clones the item handed over.
    TurretTemplate blueprint;
    PlayerDataMessage added;
    // The message must not keep the address of blueprint, which belongs to the caller and may be
    // gone before the message is.
    added.addItem(blueprint);
    EXPECT_NE(added.getItem().get(), &blueprint);
}
