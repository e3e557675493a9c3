/*
 * Checks UpdatePlayerEntityMessage, which sends a sector, an entity index and update records keyed
 * by component type. It can be built from a whole entity, from one component, or from a component
 * with a record supplied by the caller. The FlownCraft fixture provides an entity inside a scene,
 * so sector and index have something to come from. Records are owned by the message, and reading
 * throws away those held.
 */
#include "MessageBytes.h"

#include "Components/ControlUnit.h"
#include "Components/Entity.h"
#include "Components/Position.h"
#include "Messages/UpdatePlayerEntityMessage.h"
#include "Scene/tests/TestScene.h"

#include <gtest/gtest.h>

namespace
{

// Gives the expected record straight from the component, so the tests need not repeat the layout
// of a position or control unit.
DataStream updateRecordFor(const cp::BaseComponent& component)
{
    DataStream record;
    component.serializeUpdate(record);
    return record;
}

// The craft has a position, a control unit and a name but no velocity, so a missing component and
// one that must not be sent are both present.
class FlownCraft : public ::testing::Test
{
protected:
    FlownCraft()
    {
        craft.setIndex(12);
        craft.addComponent(int(cp::ComponentType::Position));
        craft.addComponent(int(cp::ComponentType::ControlUnit));
        craft.addComponent(int(cp::ComponentType::Name));
        craft.get<cp::Position>().setTranslation(glm::dvec3(1.0, 2.0, 3.0));
    }

    // The scene is declared before the craft, which points to it: members are built in this order
    // and destroyed in reverse, so the scene outlives the craft.
    TestScene scene{nullptr, Coordinates(3, -12)};
    Entity craft{&scene};
};

} // namespace

// Type, sector, index -1 and record count 0 take 4 bytes each.
TEST(UpdatePlayerEntityMessage, ADefaultOneIsSixteenBytes)
{
    EXPECT_EQ(streamFormOf(UpdatePlayerEntityMessage()), le(15) + zeros(4) + le(-1) + le(0u));
}

TEST_F(FlownCraft, AnEntityGivesTheRecordsOfItsPositionVelocityAndControlUnitInTypeOrder)
{
    const UpdatePlayerEntityMessage message(craft);
    // The keys are component types: 2 is the position and 207 the control unit. The records are
    // written in rising order of these keys.
    const DataStream position = updateRecordFor(*craft.getComponents().at(2));
    const DataStream control = updateRecordFor(*craft.getComponents().at(207));
    // Sector (3, -12), index 12, two records: no velocity, and the name is not sent.
    const Bytes expected = le(15) + le(int16_t(3)) + le(int16_t(-12)) + le(12) + le(2u) + le(2) +
                           streamFormOf(position) + le(207) + streamFormOf(control);
    EXPECT_EQ(streamFormOf(message), expected);
}

TEST_F(FlownCraft, AComponentGivesItsEntitysPlaceAndItsOwnRecord)
{
    const cp::BaseComponent& control = *craft.getComponents().at(207);
    const UpdatePlayerEntityMessage written(control);
    DataStream given;
    given << uint8_t(9);
    // The supplied one-byte record takes the place of the component's own update, while sector,
    // index and type still come from the component.
    const UpdatePlayerEntityMessage handed(control, given);
    for (const UpdatePlayerEntityMessage* message : {&written, &handed})
    {
        EXPECT_EQ(message->sector, Coordinates(3, -12));
        EXPECT_EQ(message->entityIndex, 12);
        ASSERT_EQ(message->getUpdates().size(), 1u);
        ASSERT_EQ(message->getUpdates().count(207), 1u);
    }
    EXPECT_EQ(*written.getUpdates().at(207), updateRecordFor(control));
    EXPECT_EQ(*handed.getUpdates().at(207), given);

    // An entity without a scene has no sector to report, so the message falls back to default
    // coordinates and does not fail.
    Entity loose(nullptr);
    loose.addComponent(int(cp::ComponentType::Position));
    cp::BaseComponent* detached = loose.getComponents().at(2);
    EXPECT_EQ(UpdatePlayerEntityMessage(*detached).sector, Coordinates());
}

// The message holds a record of type 2 beforehand, which must be gone. Type 7 arrives twice, first
// ab and then xyz; one entry remains, with the later bytes.
TEST(UpdatePlayerEntityMessage, ReadingDropsTheRecordsHeldAndTheLaterRecordOfATypeWins)
{
    DataStream held;
    held << uint8_t(1);
    UpdatePlayerEntityMessage message(Coordinates(), 0, 2, held);
    // textBytes serves for the records here, since a record is streamed like a text, with its
    // length in front of its bytes.
    DataStream stream = streamOf(le(15) + zeros(4) + le(5) + le(2u) + le(7) + textBytes("ab") + le(7) +
                                 textBytes("xyz"));
    message.deserialize(stream);
    EXPECT_EQ(message.entityIndex, 5);
    ASSERT_EQ(message.getUpdates().size(), 1u);
    EXPECT_EQ(bytesOf(*message.getUpdates().at(7)), (Bytes{'x', 'y', 'z'}));
}

TEST(UpdatePlayerEntityMessage, ACopyOwnsNewRecords)
{
    DataStream record;
    record << uint8_t(1);
    const UpdatePlayerEntityMessage original(Coordinates(1, 1), 4, 7, record);
    const UpdatePlayerEntityMessage copy(original);
    // Both messages are const, but the records behind their pointers can still be written to. A
    // shared record would therefore let the byte added to the copy show up in the original.
    ASSERT_NE(copy.getUpdates().at(7), original.getUpdates().at(7));
    *copy.getUpdates().at(7) << uint8_t(2);
    EXPECT_EQ(*original.getUpdates().at(7), record);
    EXPECT_EQ(copy.sector, Coordinates(1, 1));
    EXPECT_EQ(copy.entityIndex, 4);
}
