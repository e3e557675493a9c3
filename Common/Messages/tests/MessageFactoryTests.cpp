#include "MessageBytes.h"

#include "Messages/MessageFactory.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace
{

// A message of any number, as no class of the game makes it.
class StrayTypeMessage final : public Message
{
public:
    explicit StrayTypeMessage(MessageType type) : Message(type) {}
};

} // namespace

TEST(MessageFactory, ANumberWithoutAClassIsRefusedWhereItStands)
{
    struct Case
    {
        int32_t number;
        const char* name; // as the error names it
    };
    const Case cases[] = {
        {7, ""}, {32, ""}, {34, ""}, {0, ""}, {42, ""}, {-7, ""}, {-1, "MESSAGE_NOTYPE"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.number);
        const std::string name = c.name;
        // A message read before it leaves the read position at 4.
        DataStream stream = streamOf(le(99) + le(c.number) + zeros(12));
        stream.readPosition = 4;
        EXPECT_EQ(errorOf<std::runtime_error>([&] { MessageFactory::create(stream); }),
                  "Message Factory: Message type " + name + " is unknown.");
        EXPECT_EQ(stream.readPosition, 4);
        EXPECT_EQ(errorOf<std::runtime_error>([&] { MessageFactory::create(MessageType(c.number)); }),
                  "Message Factory: Message type " + name + " is unknown.");
        EXPECT_EQ(errorOf<std::runtime_error>([&] { MessageFactory::copy(StrayTypeMessage(MessageType(c.number))); }),
                  "Copy Message Factory: Message type " + name + " is unknown.");
    }
}

TEST(MessageFactory, AMessageThatEndsEarlyFailsWithTheStreamsError)
{
    // A repair request (type 24) whose entity index is cut short.
    DataStream stream = streamOf(le(24) + zeros(4) + zeros(2));
    EXPECT_NE(accessErrorOf([&] { MessageFactory::create(stream); }), "");
    DataStream tooShortForAType = streamOf(zeros(3));
    EXPECT_NE(accessErrorOf([&] { MessageFactory::create(tooShortForAType); }), "");
}
