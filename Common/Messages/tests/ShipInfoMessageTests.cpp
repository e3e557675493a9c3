/*
 * Checks ShipInfoMessage, which sends a ship name, an update kind and a whole ShipInfo record,
 * whichever field the kind concerns. The makers and constructors fill the field that belongs to
 * their kind and leave the rest at defaults. As the record's layout does not depend on the kind, a
 * kind that no maker here produces can be read too.
 */
#include "MessageBytes.h"

#include "Messages/ShipInfoMessage.h"
#include "Persistence/CoordinatesEncoding.h"
#include "Plans/BlockPlan.h"

#include <gtest/gtest.h>

// Even a one-field update carries the full record, so the payment 12.5 sits between default values
// and an empty plan closes the stream.
TEST(ShipInfoMessage, ACrewPaymentStreamsTheWholeDefaultRecordAroundIt)
{
    // Kind 1, "A", then the record: name, cargo, sector (0, 0), time since
    // payday 0.0, payment 12.5, entity type 1 and an empty plan.
    const Bytes expected = le(36) + le(1) + textBytes("A") + textBytes("") + textBytes("") + zeros(4) + le(0.0f) +
                           le(12.5f) + le(1) + streamFormOf(BlockPlan());
    EXPECT_EQ(streamFormOf(ShipInfoMessage::makeCrewPayment("A", 12.5f)), expected);
}

// One table row per way of building, with every simple record field listed, so a maker that
// touches a field of another kind fails. The plan, kind 2, has its own test.
TEST(ShipInfoMessage, EachMakerSetsItsKindAndOnlyItsField)
{
    struct Case
    {
        const char* name;
        ShipInfoMessage message;
        int32_t kind;
        std::string recordName;
        std::string cargo;
        Coordinates sector;
        float timeSincePayday;
        float crewPayment;
        int32_t entityType;
    };
    // The record is named Old but sent for Kite, which shows that the ship addressed and the name
    // inside the record are separate values.
    ShipInfo whole;
    whole.name = "Old";
    whole.cargo = "ore";
    whole.entityType = 2;
    // The sector row is the one partial update here that also puts the ship name into the record;
    // the rows built by makers leave that name empty. The entity type is 1 unless set.
    const Case cases[] = {
        {"whole record", ShipInfoMessage("Kite", whole), 0, "Old", "ore", {}, 0.0f, 0.0f, 2},
        {"crew payment", ShipInfoMessage::makeCrewPayment("Kite", 4.0f), 1, "", "", {}, 0.0f, 4.0f, 1},
        {"sector", ShipInfoMessage("Kite", Coordinates(5, -6)), 3, "Kite", "", Coordinates(5, -6), 0.0f, 0.0f, 1},
        {"time since payday", ShipInfoMessage::makeTimeSincePayday("Kite", 3.0f), 4, "", "", {}, 3.0f, 0.0f, 1},
        {"cargo", ShipInfoMessage::makeCargo("Kite", "gold"), 6, "", "gold", {}, 0.0f, 0.0f, 1},
        {"entity type", ShipInfoMessage::makeEntityType("Kite", 5), 7, "", "", {}, 0.0f, 0.0f, 5},
        {"name only", ShipInfoMessage("Kite"), 8, "", "", {}, 0.0f, 0.0f, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.message.getType(), MessageType::MESSAGE_SHIPINFO);
        EXPECT_EQ(c.message.updateKind, c.kind);
        EXPECT_EQ(c.message.shipName, "Kite");
        EXPECT_EQ(c.message.info.name, c.recordName);
        EXPECT_EQ(c.message.info.cargo, c.cargo);
        EXPECT_EQ(c.message.info.coordinates, c.sector);
        // Exact comparison of floats works because values such as 3.0 and 4.0 have an exact binary
        // form and are just stored.
        EXPECT_EQ(c.message.info.timeSincePayday, c.timeSincePayday);
        EXPECT_EQ(c.message.info.crewPayment, c.crewPayment);
        EXPECT_EQ(c.message.info.entityType, c.entityType);
    }
}

TEST(ShipInfoMessage, APlanIsCopiedAndACopyOwnsItsOwn)
{
    const BlockPlan plan = createSingleBlockPlan(1, Color(0xFF112233));
    const ShipInfoMessage message("Kite", plan);
    EXPECT_EQ(message.updateKind, 2);
    EXPECT_EQ(message.info.name, "Kite");
    ASSERT_NE(message.info.plan, nullptr);
    // Compares addresses first and stream forms after, so the plan must be a different object with
    // the same content.
    EXPECT_NE(message.info.plan.get(), &plan);
    EXPECT_EQ(streamFormOf(*message.info.plan), streamFormOf(plan));

    const ShipInfoMessage copy(message);
    EXPECT_NE(copy.info.plan, message.info.plan);
    EXPECT_EQ(streamFormOf(copy), streamFormOf(message));
}

TEST(ShipInfoMessage, AKindThatNothingBuildsStillReads)
{
    Bytes bytes = streamFormOf(ShipInfoMessage::makeCargo("Kite", "gold"));
    // Byte 4 is the low byte of the kind, right behind the 4-byte type. Changing it turns kind 6
    // into 5 and leaves the cargo text in place.
    bytes[4] = 5;
    DataStream stream = streamOf(bytes);
    ShipInfoMessage read;
    read.deserialize(stream);
    EXPECT_EQ(read.updateKind, 5);
    EXPECT_EQ(read.info.cargo, "gold");
    EXPECT_EQ(stream.getBytesLeft(), 0u);
}
