// The contract every message class keeps: its default values, its byte
// count, a round trip through a default object and a copy, the refusals of a
// short stream and of another type, and the three factories, which know
// every class.

#include "MessageBytes.h"

#include "Components/Entity.h"
#include "Components/Name.h"
#include "Components/Position.h"
#include "Components/Velocity.h"
#include "Messages/AddBlockTemplateMessage.h"
#include "Messages/AssignTurretGroupMessage.h"
#include "Messages/BreakObjectMessage.h"
#include "Messages/BuildTurretMessage.h"
#include "Messages/ChangeBlockMessage.h"
#include "Messages/ChangeCrewMessage.h"
#include "Messages/ChangeSectorMessage.h"
#include "Messages/ChatMessage.h"
#include "Messages/CollisionMessage.h"
#include "Messages/CreateEntityMessage.h"
#include "Messages/DeleteEntityMessage.h"
#include "Messages/DumpCargoMessage.h"
#include "Messages/EnergyConsumerPriorityMessage.h"
#include "Messages/ExistanceIndicatorsMessage.h"
#include "Messages/ForgetSectorMessage.h"
#include "Messages/IdentificationMessage.h"
#include "Messages/InstallSystemMessage.h"
#include "Messages/InvokeScriptMessage.h"
#include "Messages/ManagementMessage.h"
#include "Messages/MemorizeSectorMessage.h"
#include "Messages/MessageFactory.h"
#include "Messages/PlayerDataMessage.h"
#include "Messages/PlayerFlownShipMessage.h"
#include "Messages/PlayerInfoMessage.h"
#include "Messages/PlayerScriptMessage.h"
#include "Messages/ReinitScriptsMessage.h"
#include "Messages/RemoveBlockMessage.h"
#include "Messages/RemoveTurretMessage.h"
#include "Messages/RepairShipMessage.h"
#include "Messages/SceneScriptMessage.h"
#include "Messages/ScriptErrorMessage.h"
#include "Messages/SectorContentMessage.h"
#include "Messages/ServerInfoMessage.h"
#include "Messages/ServerStatsMessage.h"
#include "Messages/SetBlockPlanMessage.h"
#include "Messages/ShipInfoMessage.h"
#include "Messages/SystemErrorMessage.h"
#include "Messages/UpdateComponentMessage.h"
#include "Messages/UpdatePlayerEntityMessage.h"
#include "Plans/BlockPlan.h"
#include "Scene/tests/TestScene.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace
{

using MessagePointer = std::unique_ptr<Message>;

// One row for each message class. The functions make a new object on each call, so a test can read
// into or copy a message without changing what the next step gets.
struct Case
{
    const char* name;
    // The result must differ from a default message in its bytes, or the inequality check of the
    // round trip test fails.
    std::function<MessagePointer()> filled;
    std::function<MessagePointer()> empty;
    // Takes any Message but casts it to the row's class without a check, so the argument must be
    // an object of that class.
    std::function<MessagePointer(const Message&)> copy;
    // Counts the whole message, header included: repair ship is 4 for the type, 4 for the sector
    // and 4 for its index, 12 in all.
    std::size_t size;    // of the filled message's stream form
    Bytes defaultFields; // a default message's bytes after the type and the sector
};

// The caller names T, while Make is deduced from the lambda. make() returns a T by value, from
// which each call of the filled function builds a new heap object.
template <typename T, typename Make> Case caseOf(const char* name, std::size_t size, Bytes defaultFields, Make make)
{
    // make is captured by value because the stored function runs long after this call has
    // returned.
    return {name,
            [make] { return MessagePointer(new T(make())); },
            [] { return MessagePointer(new T()); },
            [](const Message& message) { return MessagePointer(new T(static_cast<const T&>(message))); },
            size,
            std::move(defaultFields)};
}

// The type, then the sector (0, 0) of a sector request.
Bytes defaultHeaderOf(const Message& message)
{
    // The cast fixes the width: le gives as many bytes as its argument's type has, and the type
    // number takes four in the stream.
    Bytes header = le(int32_t(message.getType()));
    // The base class decides, not whether a message holds coordinates. Forget sector has
    // coordinates but no such base, so its four bytes are listed in defaultFields: 4 + 4 = 8, the
    // size in its row.
    if (dynamic_cast<const SectorDependentMessage*>(&message) != nullptr)
        header = header + zeros(4);
    return header;
}

// length must not exceed bytes.size(), since the end iterator is computed without a check. A
// length of 0 gives an empty stream.
DataStream streamOfPrefix(const Bytes& bytes, std::size_t length)
{
    return streamOf(Bytes(bytes.begin(), bytes.begin() + std::ptrdiff_t(length)));
}

// The object's own type comes first and the number found in the stream second. The second is an
// int32_t, so it prints as a plain number even when no class has it.
std::string typeError(const Message& message, int32_t storedType)
{
    std::ostringstream text;
    text << "Message with type " << message.getType() << " was supposed to load from stream for message type "
         << storedType << ".";
    return text.str();
}

// The default EntityPosition: no translation, up (0, 1, 0), look (0, 0, 1), centre 0.
const Bytes defaultPosition = zeros(24) + zeros(4) + le(1.0f) + zeros(4) + zeros(8) + le(1.0f) + zeros(12);

// Holds the scene and the entity that some rows build their messages from. Google Test constructs
// a new fixture for each TEST_F, so no test sees what another did to them.
class MessageContract : public ::testing::Test
{
protected:
    // Gives craft the three components from which cases() adds up craftRecord. A further
    // component, or a name that is not seven letters long like Kestrel, changes that sum.
    MessageContract()
    {
        craft.setIndex(9);
        craft.addComponent(int(cp::ComponentType::Position));
        craft.addComponent(int(cp::ComponentType::Velocity));
        // get refers to a component that addComponent has already put on the entity, so the
        // additions come first.
        craft.get<cp::Position>().setTranslation(glm::dvec3(1.5, -2.0, 3.0));
        craft.get<cp::Velocity>().setVelocity(glm::dvec3(4.0, 5.0, -6.0));
        craft.get<cp::Velocity>().setAngularVelocity(glm::vec3(0.0f, 0.0f, 1.0f), 0.25f);
        craft.addComponent(int(cp::ComponentType::Name));
        craft.get<cp::Name>().setName("Kestrel");
    }

    // Builds the table anew on every call. A row gives the class, a label, the size of the filled
    // message, the default bytes after the header and a lambda for the filled message. Some
    // lambdas reach craft or scene through this, so rows must not outlive the fixture. A new
    // message class needs a row here.
    std::vector<Case> cases() const
    {
        // The lambdas take these locals by value: they run after cases() has returned, when a
        // reference to them would dangle.
        const Coordinates sector(3, -12);
        // One block makes the plan 55 bytes longer than the 9 of an empty plan, hence the 9 + 55
        // in the sizes.
        const BlockPlan onePlan = createSingleBlockPlan(1, Color(0xFF112233));
        DataStream record;
        // The casts make each value a single byte, so the record has 3. Update component is then 8
        // for the header, two numbers of 4, the record's length of 4 and the 3 bytes: 23.
        record << uint8_t(1) << uint8_t(2) << uint8_t(3);
        // Descriptor: index, count, then Position (124), Velocity (40) and Name ("Kestrel").
        const std::size_t craftRecord = 8 + (4 + 124) + (4 + 40) + (4 + 4 + 7);
        // An 8 at the start of a size is the type and the sector. Where no field varies in length,
        // the size is the header plus the default fields: change block is 8 + 32 + 4 + 1 + 4 = 49.
        return {
            caseOf<SetBlockPlanMessage>("set block plan", 8 + 4 + 9 + 55, zeros(4 + 9),
                                        [=] { return SetBlockPlanMessage(sector, 5, onePlan); }),
            caseOf<RemoveBlockMessage>("remove block", 28, le(-1) + zeros(4),
                                       [=] {
                                           // The header's 8, the 7 in 4 bytes, the count in 4 and
                                           // three indices of 4 make 28.
                                           return RemoveBlockMessage(sector, 7, {4, 9, 2});
                                       }),
            caseOf<ChangeBlockMessage>("change block", 49, zeros(32) + le(1) + zeros(1) + le(0xFFFFFFFFu),
                                       [=]
                                       {
                                           return ChangeBlockMessage(sector, 7, 3, glm::vec3(1, 2, 3),
                                                                     glm::vec3(4, 5, 6), 50, Material(6),
                                                                     Color(0x80112233));
                                       }),
            caseOf<RepairShipMessage>("repair ship", 12, zeros(4), [=] { return RepairShipMessage(sector, 17); }),
            caseOf<BuildTurretMessage>("build turret", 36, zeros(28),
                                       [=] { return BuildTurretMessage(sector, 7, glm::vec3(1.5f, -2, 3), 4, 11, 2); }),
            caseOf<RemoveTurretMessage>("remove turret", 16, zeros(8),
                                        [=] { return RemoveTurretMessage(sector, 7, 8); }),
            caseOf<AddBlockTemplateMessage>("add block template", 8 + 12 + 9 + 55 + 1, zeros(12 + 9 + 1),
                                            [=] { return AddBlockTemplateMessage(sector, 7, 2, 0, onePlan, true); }),
            caseOf<ChangeCrewMessage>("change crew", 24, zeros(16),
                                      [=] { return ChangeCrewMessage::assign(sector, 5, 4, -2); }),
            caseOf<CreateEntityMessage>("create entity", 8 + craftRecord + 1, zeros(8 + 1),
                                        [=, this] { return CreateEntityMessage(sector, craft, true); }),
            caseOf<UpdateComponentMessage>("update component", 23, le(2) + zeros(8),
                                           [=] { return UpdateComponentMessage(sector, 7, 9, record); }),
            caseOf<CollisionMessage>("collision", 112, zeros(4) + defaultPosition + zeros(12 + 4 + 24),
                                     [this] { return CollisionMessage(craft); }),
            caseOf<PlayerFlownShipMessage>("player flown ship", 16, zeros(8),
                                           [=] { return PlayerFlownShipMessage(sector, 1, 2); }),
            caseOf<DeleteEntityMessage>("delete entity", 16, zeros(8),
                                        [=] { return DeleteEntityMessage(sector, 3, 4); }),
            caseOf<ReinitScriptsMessage>("reinit scripts", 14, le(-1) + zeros(2),
                                         [=] { return ReinitScriptsMessage(sector, 3, true, false); }),
            caseOf<BreakObjectMessage>("break object", 16, zeros(8), [=] { return BreakObjectMessage(sector, 5, 6); }),
            caseOf<EnergyConsumerPriorityMessage>("energy consumer priority", 32, zeros(8),
                                                  [=] {
                                                      // Two pairs of 8 bytes follow the first number and
                                                      // the count: 8 + 4 + 4 + 16 = 32.
                                                      return EnergyConsumerPriorityMessage(4, {{5, 1}, {2, 9}}, sector);
                                                  }),
            caseOf<InstallSystemMessage>("install system", 28, zeros(20),
                                         [=] { return InstallSystemMessage(sector, -1, 2, 3, 4, 0xFFFFFFFFu); }),
            caseOf<AssignTurretGroupMessage>("assign turret group", 16, zeros(8),
                                             [=] { return AssignTurretGroupMessage(sector, 7, 8); }),
            caseOf<DumpCargoMessage>("dump cargo", 23, zeros(12),
                                     [=] { return DumpCargoMessage(sector, 3, "ore", -4); }),
            caseOf<IdentificationMessage>("identification", 23, zeros(16),
                                          [] { return IdentificationMessage("abc", 0, 8, 6); }),
            caseOf<ChangeSectorMessage>("change sector", 12, zeros(8),
                                        [] { return ChangeSectorMessage(Coordinates(-7, 9), 77); }),
            caseOf<ExistanceIndicatorsMessage>(
                "existance indicators", 24, zeros(8),
                [] {
                    // The type takes 4, the list of one sector 4 + 4 and the list of two 4 + 8,
                    // which makes 24.
                    return ExistanceIndicatorsMessage({Coordinates(5, 6)}, {Coordinates(1, 2), Coordinates(3, 4)});
                }),
            caseOf<ScriptErrorMessage>("script error", 11, zeros(4), [] { return ScriptErrorMessage("bad"); }),
            caseOf<SystemErrorMessage>("system error", 13, zeros(4), [] { return SystemErrorMessage("worse"); }),
            caseOf<ForgetSectorMessage>("forget sector", 8, zeros(4),
                                        [] { return ForgetSectorMessage(Coordinates(-7, 9)); }),
            caseOf<MemorizeSectorMessage>("memorize sector", 16, zeros(8),
                                          [] { return MemorizeSectorMessage(Coordinates(1, 1), "home"); }),
            caseOf<PlayerDataMessage>("player data", 37, zeros(25),
                                      []
                                      {
                                          PlayerDataMessage message;
                                          // A default message has 29 bytes. The relation group
                                          // adds the faction and the value, 4 bytes each, for 37.
                                          message.changeRelation(2, -5000);
                                          return message;
                                      }),
            caseOf<PlayerInfoMessage>(
                "player info", 69, zeros(20) + le(uint32_t(7)) + zeros(32),
                [=] {
                    return PlayerInfoMessage(1, 2, Resources(), "n", sector, {}, {{3, Relation(3, 4)}});
                }),
            // One piece "hi" (bold, italic, colour, text, link type), "me", "you", kind 3.
            caseOf<ChatMessage>("chat", 4 + 4 + (6 + 6 + 4) + 6 + 7 + 4, zeros(16),
                                [] { return ChatMessage("hi", "me", "you", 3); }),
            caseOf<InvokeScriptMessage>("invoke script", 38, zeros(20),
                                        [=] { return InvokeScriptMessage(sector, 3, "update", {}); }),
            // Settings -1, false, 1.0, "", seed 0; faction 2 "Kin".
            caseOf<ServerInfoMessage>("server info", 4 + 21 + 4 + 16,
                                      le(-1) + zeros(1) + le(1.0f) + zeros(4 + 8) + zeros(4),
                                      [] {
                                          FactionInfo faction;
                                          faction.setIndex(2);
                                          faction.setName("Kin");
                                          return ServerInfoMessage(ServerSettings(), {faction});
                                      }),
            caseOf<ServerStatsMessage>("server stats", 28, zeros(4),
                                       [] { return ServerStatsMessage({{"b", "1"}, {"a", "2"}}); }),
            // A name, a default mail (61 bytes) and 7 in the second number list.
            caseOf<ManagementMessage>("management", 4 + 9 + 4 + 65 + 8 + 4 + 4, zeros(24),
                                      []
                                      {
                                          ManagementMessage message;
                                          // Each list is its count and its elements: 4 + (4 + 1) =
                                          // 9 for the names, 4 + 61 = 65 for the mails, 4 + 4 = 8
                                          // for values2, and a bare count of 4 for each of the
                                          // three empty lists.
                                          message.names = {"n"};
                                          message.mails.resize(1);
                                          message.values2 = {7};
                                          return message;
                                      }),
            // Kind, ship name and the record, with an empty plan of 9 bytes.
            caseOf<ShipInfoMessage>("ship info", 4 + 4 + 5 + 33, zeros(8 + 20) + le(1) + zeros(9),
                                    [] { return ShipInfoMessage::makeCrewPayment("A", 12.5f); }),
            caseOf<UpdatePlayerEntityMessage>("update player entity", 27, le(-1) + zeros(4),
                                              [=] { return UpdatePlayerEntityMessage(sector, 7, 2, record); }),
            caseOf<PlayerScriptMessage>("player script", 12, zeros(4),
                                        []
                                        {
                                            PlayerScriptMessage message;
                                            // The cast fixes the payload at four bytes. With the
                                            // type and the payload's length before it the message
                                            // has 4 + 4 + 4 = 12.
                                            message.getPayload() << uint32_t(0);
                                            return message;
                                        }),
            // The fixture's scene holds no script: its list is the count 0.
            caseOf<SceneScriptMessage>("scene script", 16, zeros(8),
                                       [this] { return SceneScriptMessage(scene); }),
            // A repair request and a scene's script list, nested.
            caseOf<SectorContentMessage>("sector content", 8 + 4 + 12 + 16, zeros(4),
                                         [=, this]
                                         {
                                             // Nested messages are streamed whole, so their own
                                             // rows' sizes return in the sum: 8 for the header, 4
                                             // for the count, 12 and 16.
                                             SectorContentMessage message;
                                             message.sector = sector;
                                             message.messages.push_back(std::make_shared<RepairShipMessage>(sector, 17));
                                             message.messages.push_back(std::make_shared<SceneScriptMessage>(scene));
                                             return message;
                                         }),
        };
    }

    // Must stay above craft, which is given its address: members are constructed in the order of
    // declaration and destroyed in reverse, so the scene outlives the entity. Its coordinates are
    // those of sector in cases().
    TestScene scene{nullptr, Coordinates(3, -12)};
    Entity craft{&scene};
};

} // namespace

// Compares with bytes written by hand instead of with another message, so a wrong default value
// cannot hide behind a read that matches it.
TEST_F(MessageContract, DefaultsAreStreamedAsTheirValues)
{
    for (const Case& c : cases())
    {
        SCOPED_TRACE(c.name);
        const MessagePointer message = c.empty();
        // The expected type comes from the message itself, so this checks that the stream agrees
        // with getType(), not that the number is a particular one. Literal type numbers stand in
        // the test of huge counts.
        EXPECT_EQ(streamFormOf(*message), defaultHeaderOf(*message) + c.defaultFields);
    }
}

// Messages are compared by their stream forms, as the rows show them only as Message. The path is
// filled object, bytes, default object, bytes again, and then a copy of the object that was read.
TEST_F(MessageContract, ReadsBackWhatItWritesAndACopyWritesTheSame)
{
    for (const Case& c : cases())
    {
        SCOPED_TRACE(c.name);
        const MessagePointer original = c.filled();
        const Bytes bytes = streamFormOf(*original);
        EXPECT_EQ(bytes.size(), c.size);
        // If the filled message looked like a default one, a deserialize that consumed the bytes
        // but stored nothing would go unnoticed.
        EXPECT_NE(bytes, streamFormOf(*c.empty()));

        const MessagePointer read = c.empty();
        DataStream stream = streamOf(bytes);
        read->deserialize(stream);
        // Messages can follow one another in a stream, as in sector content, so a read has to end
        // exactly where its message does.
        EXPECT_EQ(stream.getBytesLeft(), 0u);
        EXPECT_EQ(streamFormOf(*read), bytes);

        // Copies the object that was read and not the original, so the bytes below depend on both
        // the read and the copy constructor.
        const MessagePointer copy = c.copy(*read);
        EXPECT_EQ(copy->getType(), original->getType());
        EXPECT_EQ(streamFormOf(*copy), bytes);
    }
}

// Cuts each message at every length from 0 to one byte short of the whole, so that the end falls
// inside each field, and then gives the whole message a foreign type.
TEST_F(MessageContract, AShortStreamOrAnotherTypeIsRefused)
{
    for (const Case& c : cases())
    {
        SCOPED_TRACE(c.name);
        const Bytes bytes = streamFormOf(*c.filled());
        for (std::size_t length = 0; length < bytes.size(); ++length)
        {
            SCOPED_TRACE(length);
            DataStream shorter = streamOfPrefix(bytes, length);
            // Each prefix gets a new object, so nothing that a failed read stored can influence
            // the next one.
            EXPECT_NE(accessErrorOf([&] { c.empty()->deserialize(shorter); }), "");
        }

        // Type 7 has no class at all.
        Bytes otherType = bytes;
        // The type is a little-endian int32, and the numbers of the classes, 41 at most, fit its
        // first byte. Changing that byte is enough: the 24 0 0 0 of a repair ship becomes 7 0 0 0.
        otherType[0] = 7;
        DataStream stream = streamOf(otherType);
        // Kept in a variable because typeError needs the type of the object that refused the
        // stream.
        const MessagePointer message = c.empty();
        EXPECT_EQ(errorOf<std::runtime_error>([&] { message->deserialize(stream); }), typeError(*message, 7));
        // The refusal comes after the four bytes of the type were consumed: of a repair ship's 12
        // bytes 8 remain. MessageFactory::create differs, as it leaves the read position alone
        // when it refuses a number.
        EXPECT_EQ(stream.getBytesLeft(), bytes.size() - 4);
    }
}

// Gives counts far beyond the bytes that follow and expects the stream's access error. A reader
// that sized its container by the count first would ask for room for billions of elements before
// it noticed the end.
TEST_F(MessageContract, AHugeCountFailsOnTheStreamsEndWithoutALargeAllocation)
{
    // Hides the file's own Case within this test. These rows need only a default object and a
    // stream to break it on.
    struct Case
    {
        const char* name;
        std::function<MessagePointer()> empty;
        Bytes bytes;
    };
    // As a uint32 this is 4294967295. Read as an int32 it would be -1 and not a large count, so
    // the rows with signed counts use 0x7FFFFFFF, which is 2147483647.
    const Bytes huge = le(0xFFFFFFFFu);
    // Each row is valid up to its count and then holds less than the count promises. For the block
    // indices that is type 16, the sector, the 7, the count and a single index, with nothing left
    // for a second.
    const Case cases[] = {
        {"block indices", [] { return MessagePointer(new RemoveBlockMessage()); },
         le(16) + zeros(4) + le(7) + huge + le(1)},
        {"sector list", [] { return MessagePointer(new ExistanceIndicatorsMessage()); },
         le(13) + huge + le(0x00020001)},
        {"priorities", [] { return MessagePointer(new EnergyConsumerPriorityMessage()); },
         le(27) + zeros(4) + le(0) + huge + le(1) + le(2)},
        {"update record", [] { return MessagePointer(new UpdateComponentMessage()); },
         le(3) + zeros(4) + le(2) + le(0) + huge + Bytes{1, 2}},
        {"text", [] { return MessagePointer(new DumpCargoMessage()); }, le(30) + zeros(4) + le(0) + huge + Bytes{'a'}},
        // The plan's item count is a signed int32.
        {"plan items", [] { return MessagePointer(new SetBlockPlanMessage()); },
         le(4) + zeros(4) + le(0) + le(0) + zeros(1) + le(0x7FFFFFFF) + le(-1)},
        {"components", [] { return MessagePointer(new CreateEntityMessage()); },
         le(2) + zeros(4) + le(9) + huge + le(7) + le(1.0)},
        {"factions", [] { return MessagePointer(new ServerInfoMessage()); },
         le(17) + zeros(4 + 1 + 4 + 4 + 8) + huge + le(1) + zeros(1)},
        {"statistics", [] { return MessagePointer(new ServerStatsMessage()); }, le(39) + huge + textBytes("a")},
        {"mails", [] { return MessagePointer(new ManagementMessage()); }, le(38) + zeros(8) + huge + zeros(16)},
        {"updates", [] { return MessagePointer(new UpdatePlayerEntityMessage()); },
         le(15) + zeros(4) + le(-1) + huge + le(2) + huge},
        {"payload", [] { return MessagePointer(new PlayerScriptMessage()); }, le(40) + huge + Bytes{1, 2}},
        // The nested count is a signed int32.
        {"nested messages", [] { return MessagePointer(new SectorContentMessage()); },
         le(14) + zeros(4) + le(0x7FFFFFFF) + le(24) + zeros(4)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        DataStream stream = streamOf(c.bytes);
        EXPECT_NE(accessErrorOf([&] { c.empty()->deserialize(stream); }), "");
    }
}

// Takes every row through the three ways MessageFactory has of making a message: from a stream,
// from another message and from a type alone.
TEST_F(MessageContract, TheFactoriesMakeReadAndCopyEveryClass)
{
    // Being a set, it counts two rows with the same type once, so the total at the end also shows
    // a type used twice.
    std::set<MessageType> types;
    for (const Case& c : cases())
    {
        SCOPED_TRACE(c.name);
        const MessagePointer original = c.filled();
        types.insert(original->getType());
        const Bytes bytes = streamFormOf(*original);

        DataStream stream = streamOf(bytes);
        // create gets nothing but the bytes, so it has to choose the class by the type at their
        // start.
        const std::shared_ptr<Message> read = MessageFactory::create(stream);
        // Message is polymorphic, so typeid of the dereferenced pointers gives the classes of the
        // objects and not Message twice.
        EXPECT_EQ(typeid(*read), typeid(*original));
        EXPECT_EQ(stream.getBytesLeft(), 0u);
        EXPECT_EQ(streamFormOf(*read), bytes);

        const std::shared_ptr<Message> copy = MessageFactory::copy(*read);
        // Shared pointers compare by address: the copy has to be another object, even though its
        // bytes are the same.
        EXPECT_NE(copy, read);
        EXPECT_EQ(typeid(*copy), typeid(*original));
        EXPECT_EQ(streamFormOf(*copy), bytes);

        const std::shared_ptr<Message> made = MessageFactory::create(original->getType());
        EXPECT_EQ(typeid(*made), typeid(*original));
        // A type alone carries no field values, so the message made from it has to equal a default
        // one.
        EXPECT_EQ(streamFormOf(*made), streamFormOf(*c.empty()));
    }
    // Every number from 1 to 41 but 7, 32 and 34.
    EXPECT_EQ(types.size(), 38u);
}
