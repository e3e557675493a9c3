/*
 * Checks the two script messages, whose content is a payload stream that each message owns. The
 * scene kind is filled from a scene's script list and adds a sector; the factory makes both kinds
 * empty. Copying and assigning must duplicate the payload, including its read position, so that
 * reading or writing one message leaves the other alone.
 */
#include "MessageBytes.h"

#include "Messages/MessageFactory.h"
#include "Messages/PlayerScriptMessage.h"
#include "Messages/SceneScriptMessage.h"
#include "Scene/tests/TestScene.h"

#include <gtest/gtest.h>

namespace
{

// One script at index 3: the count, the index and the path.
const Bytes sceneScriptList = le(1u) + le(3) + textBytes("data/scripts/sector/traders.lua");

} // namespace

// The scene gets its script by reading the same bytes that the message must later give back. In
// the stream the sector comes after the payload, and the payload has its size in front.
TEST(SceneScriptMessage, CarriesTheScenesScriptListThenItsSector)
{
    TestScene scene(nullptr, Coordinates(3, -12));
    DataStream paths = streamOf(sceneScriptList);
    // Naming Scriptable picks that class's own deserialize, which takes just the script list and
    // not a whole scene.
    scene.Scriptable::deserialize(paths);

    const SceneScriptMessage message(scene);
    EXPECT_EQ(bytesOf(message.getPayload()), sceneScriptList);
    EXPECT_EQ(streamFormOf(message), le(41) + le(uint32_t(sceneScriptList.size())) + sceneScriptList +
                                         le(int16_t(3)) + le(int16_t(-12)));
}

// The pointer casts give null for a wrong class, so the assertions check which class the factory
// made before the payload is used.
TEST(ScriptMessage, TheFactoryMakesBothKindsWithAnEmptyPayload)
{
    const std::shared_ptr<Message> player = MessageFactory::create(MessageType::MESSAGE_PLAYERSCRIPT);
    const auto* playerScripts = dynamic_cast<const PlayerScriptMessage*>(player.get());
    ASSERT_NE(playerScripts, nullptr);
    EXPECT_EQ(playerScripts->getPayload().getBuffer().size(), 0u);

    const std::shared_ptr<Message> scene = MessageFactory::create(MessageType::MESSAGE_SCENESCRIPT);
    const auto* sceneScripts = dynamic_cast<const SceneScriptMessage*>(scene.get());
    ASSERT_NE(sceneScripts, nullptr);
    EXPECT_EQ(sceneScripts->getPayload().getBuffer().size(), 0u);
    EXPECT_EQ(sceneScripts->sector, Coordinates(0, 0));
}

TEST(ScriptMessage, ACopyOrAnAssignedMessageHasAPayloadOfItsOwn)
{
    SceneScriptMessage source;
    source.sector = Coordinates(1, 2);
    // Two integers make 8 bytes; reading the first moves the read position to 4. The copy
    // therefore yields 6 next, and the 7 appended to it must not appear in the source.
    source.getPayload() << int32_t(5) << int32_t(6);
    int32_t first = 0;
    source.getPayload() >> first;

    const std::shared_ptr<Message> copied = MessageFactory::copy(source);
    auto& copy = dynamic_cast<SceneScriptMessage&>(*copied);
    EXPECT_EQ(copy.sector, Coordinates(1, 2));
    // The copy starts where the source stood, and moves alone.
    int32_t next = 0;
    copy.getPayload() >> next;
    EXPECT_EQ(next, 6);
    copy.getPayload() << int32_t(7);
    EXPECT_EQ(source.getPayload().readPosition, 4);
    EXPECT_EQ(bytesOf(source.getPayload()), le(5) + le(6));

    PlayerScriptMessage assigned;
    PlayerScriptMessage other;
    other.getPayload() << uint8_t(1);
    // The appended 2 tells the payloads apart: the assigned message holds 1, 2 while the other
    // still holds 1.
    assigned = other;
    assigned.getPayload() << uint8_t(2);
    EXPECT_NE(&assigned.getPayload(), &other.getPayload());
    EXPECT_EQ(bytesOf(other.getPayload()), Bytes{1});
    EXPECT_EQ(bytesOf(assigned.getPayload()), (Bytes{1, 2}));
}
