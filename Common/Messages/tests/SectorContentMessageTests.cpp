/*
 * Checks SectorContentMessage, which packs a scene into a list of nested messages: one per entity,
 * then the scene's scripts. Reading hands each nested message to the factory, which may meet
 * another sector content, so nesting is limited to eight levels. Reading appends to the list, and
 * messages read before a failure stay in it. Since the nested messages are held through a base
 * pointer, the tests compare their dynamic classes and stream forms.
 */
#include "MessageBytes.h"

#include "Components/EntityDescriptor.h"
#include "Messages/ChatMessage.h"
#include "Messages/CreateEntityMessage.h"
#include "Messages/MessageFactory.h"
#include "Messages/RepairShipMessage.h"
#include "Messages/SceneScriptMessage.h"
#include "Messages/SectorContentMessage.h"
#include "Scene/tests/TestScene.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <typeinfo>
#include <vector>

namespace
{

// The classes of the nested messages, in order.
std::vector<std::string> nestedClassesOf(const SectorContentMessage& message)
{
    // Dereferencing inside typeid gives the class of the object itself, not Message, so two lists
    // can be compared for kind and order.
    std::vector<std::string> classes;
    for (const std::shared_ptr<Message>& nested : message.messages)
        classes.push_back(typeid(*nested).name());
    return classes;
}

// Sector contents one inside another, depth of them in all; the innermost
// holds a repair request.
SectorContentMessage sectorContentNestedIn(int depth)
{
    // A depth of 1 gives one sector content holding the repair request, since the loop does not
    // run. A depth of 3 wraps it twice more.
    SectorContentMessage outer;
    outer.messages.push_back(std::make_shared<RepairShipMessage>(Coordinates(1, 1), 5));
    for (int level = 1; level < depth; ++level)
    {
        // The copy has to be taken before the list is replaced, because it carries the chain built
        // so far down one level.
        auto inner = std::make_shared<SectorContentMessage>(outer);
        outer.messages = {inner};
    }
    return outer;
}

// A stream that is not a DataStream: it cannot be looked ahead in.
class SectorContentPlainInput final : public IInDataStream
{
public:
    explicit SectorContentPlainInput(Bytes bytes) : bytes(std::move(bytes)) {}

    void read(void* destination, uint32_t size) override
    {
        // The size is checked before anything is copied, so a read that is too long throws without
        // moving the position.
        if (getBytesLeft() < size)
            throw std::out_of_range("end of the plain input");
        std::memcpy(destination, bytes.data() + readPosition, size);
        readPosition += int32_t(size);
    }
    uint64_t getBytesLeft() const override { return bytes.size() - uint64_t(readPosition); }

private:
    // Held by value, so the input does not depend on the caller's buffer staying alive.
    Bytes bytes;
};

} // namespace

// Two entities and one script message make three. The outer message keeps the sector it was given,
// (7, 8), while the nested ones carry the scene's own, (3, -12).
TEST(SectorContentMessage, HoldsAnEntityRecordPerEntityThenTheScenesScripts)
{
    TestScene scene(nullptr, Coordinates(3, -12));
    scene.createEntity(EntityDescriptor());
    scene.createEntity(EntityDescriptor());
    const SectorContentMessage message(Coordinates(7, 8), scene);
    EXPECT_EQ(message.sector, Coordinates(7, 8));
    ASSERT_EQ(message.messages.size(), 3u);
    // Walks the scene's entities alongside the messages, so the order of the records is checked as
    // well as their number.
    auto entity = scene.getEntities().begin();
    for (int i = 0; i < 2; ++i, ++entity)
    {
        const auto& created = dynamic_cast<const CreateEntityMessage&>(*message.messages[std::size_t(i)]);
        EXPECT_EQ(created.sector, Coordinates(3, -12));
        EXPECT_EQ(created.getDescriptor().index, (*entity)->getIndex());
        EXPECT_FALSE(created.flag);
    }
    EXPECT_EQ(dynamic_cast<const SceneScriptMessage&>(*message.messages[2]).sector, Coordinates(3, -12));

    const Bytes bytes = streamFormOf(message);
    // Goes through the factory, which picks the class from the type in the stream. Writing the
    // result again must give the same bytes, which covers the nested fields not compared one by
    // one.
    DataStream stream = streamOf(bytes);
    const std::shared_ptr<Message> read = MessageFactory::create(stream);
    const auto& readContent = dynamic_cast<const SectorContentMessage&>(*read);
    EXPECT_EQ(nestedClassesOf(readContent), nestedClassesOf(message));
    EXPECT_EQ(streamFormOf(readContent), bytes);
}

// One chat message is held beforehand, so the expected sizes are 1 + 0, 1 + 0 and 1 + 1. With the
// count -5 a complete repair request follows and must still be ignored.
TEST(SectorContentMessage, ReadingAppendsAndACountBelowOneReadsNothing)
{
    struct Case
    {
        const char* name;
        Bytes nested;
        std::size_t held;
    };
    const Bytes repair = streamFormOf(RepairShipMessage(Coordinates(2, 2), 4));
    const Case cases[] = {
        {"count 0", le(0), 1},
        {"count -5", le(-5) + repair, 1},
        {"count 1", le(1) + repair, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SectorContentMessage message;
        message.messages.push_back(std::make_shared<ChatMessage>());
        // The header is the type 14 and a zero sector; the case supplies the count and whatever
        // comes after it.
        DataStream stream = streamOf(le(14) + zeros(4) + c.nested);
        message.deserialize(stream);
        EXPECT_EQ(message.messages.size(), c.held);
        EXPECT_EQ(typeid(*message.messages[0]), typeid(ChatMessage));
    }
}

TEST(SectorContentMessage, NestedMessagesNeedAStreamThatCanBeLookedAheadIn)
{
    SectorContentMessage message;
    // The count has to be at least 1 here, because the demand for a DataStream concerns nested
    // messages.
    SectorContentPlainInput plain(le(14) + zeros(4) + le(1) + streamFormOf(RepairShipMessage()));
    EXPECT_THROW(message.deserialize(plain), std::invalid_argument);
}

TEST(SectorContentMessage, ACopyHoldsNewCopiesOfTheNestedMessagesInOrder)
{
    SectorContentMessage original;
    original.messages.push_back(std::make_shared<RepairShipMessage>(Coordinates(1, 2), 3));
    original.messages.push_back(std::make_shared<ChatMessage>("hi", "me", "you", 0));
    original.messages.push_back(std::make_shared<SceneScriptMessage>());
    const SectorContentMessage copy(original);
    ASSERT_EQ(copy.messages.size(), 3u);
    // Compares pointers: a copy that shared its nested messages would pass the class and byte
    // checks below.
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_NE(copy.messages[i], original.messages[i]);
    EXPECT_EQ(nestedClassesOf(copy), nestedClassesOf(original));
    EXPECT_EQ(streamFormOf(copy), streamFormOf(original));
}

// Covers both sides of the limit. Eight levels must be read to the last byte, and nine must throw.
TEST(SectorContentMessage, ReadsEightLevelsOfNestingAndRefusesNine)
{
    DataStream eight = streamOf(streamFormOf(sectorContentNestedIn(8)));
    EXPECT_NO_THROW(MessageFactory::create(eight));
    EXPECT_EQ(eight.getBytesLeft(), 0u);

    // The outermost holds a chat line before the chain; it stays.
    SectorContentMessage nine = sectorContentNestedIn(9);
    // The chat message is complete before the chain begins. It is appended at the outermost level,
    // whereas the chain that fails is not, which leaves one message.
    nine.messages.insert(nine.messages.begin(), std::make_shared<ChatMessage>());
    DataStream stream = streamOf(streamFormOf(nine));
    SectorContentMessage read;
    EXPECT_EQ(errorOf<std::runtime_error>([&] { read.deserialize(stream); }),
              "sector content nested deeper than 8 levels");
    ASSERT_EQ(read.messages.size(), 1u);
    EXPECT_EQ(typeid(*read.messages[0]), typeid(ChatMessage));

    // The refusal leaves no depth behind: the next read starts afresh.
    DataStream again = streamOf(streamFormOf(sectorContentNestedIn(8)));
    EXPECT_NO_THROW(MessageFactory::create(again));
}

TEST(SectorContentMessage, AnUnknownNestedTypeKeepsTheMessagesReadBefore)
{
    // Announces three messages: a valid repair request, then the type 32, which the factory
    // refuses. The third is never reached, and the first stays in the list.
    const Bytes bytes = le(14) + zeros(4) + le(3) + streamFormOf(RepairShipMessage()) + le(32) + zeros(8);
    DataStream stream = streamOf(bytes);
    SectorContentMessage read;
    EXPECT_EQ(errorOf<std::runtime_error>([&] { read.deserialize(stream); }),
              "Message Factory: Message type  is unknown.");
    EXPECT_EQ(read.messages.size(), 1u);
}
