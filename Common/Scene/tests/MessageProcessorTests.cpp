/*
 * Checks how a MessageProcessor passes messages to handlers and keeps some of them for later. A
 * received message goes to the handler of its type, or else to the default handler, or else is
 * refused with an exception. The handler's answer decides whether the message is queued, and
 * processQueue hands the queued messages over once more and then empties the queue.
 * RecordingHandler supplies the chosen answer and lists what it was handed, so the tests compare
 * those lists with the queue.
 */
#include "MessageTesting.h"
#include "Persistence/tests/StreamTesting.h"
#include "Scene/MessageProcessor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <typeinfo>

using testing::ElementsAre;
using testing::IsEmpty;

namespace
{

// Adds no behaviour, but its own type name shows that the error texts name the derived processor.
class TestProcessor final : public MessageProcessor
{
};

std::shared_ptr<RecordingHandler> handlerOf(MessageType type, int result = 0)
{
    return std::make_shared<RecordingHandler>(type, result);
}

// The text is built from typeid because the spelling of type names differs between compilers; a
// literal would fit only one of them.
std::string unknownMessageError(const Message& message, const std::string& typeName)
{
    return std::string(typeid(TestProcessor).name()) + " received an unknown message " + typeid(message).name() +
           ", type: " + typeName;
}

} // namespace

TEST(MessageProcessor, AMessageNobodyServesIsRefusedAndNotQueued)
{
    TestProcessor processor;
    const auto message = std::make_shared<RemoveBlockTestMessage>();
    const std::string error = errorOf<std::invalid_argument>([&] { processor.receive(message); });
    EXPECT_THAT(error, testing::HasSubstr(" received an unknown message "));
    EXPECT_THAT(error, testing::EndsWith(", type: MESSAGE_REMOVEBLOCK"));
    EXPECT_EQ(error, unknownMessageError(*message, "MESSAGE_REMOVEBLOCK"));
    EXPECT_THAT(processor.getQueue(), IsEmpty());

    // A handler of another type does not serve it either.
    processor.addHandler(handlerOf(MessageType::MESSAGE_CHAT));
    // The same text must come back, so a processor with an unrelated handler refuses the message
    // just as one without handlers does.
    EXPECT_EQ(errorOf<std::invalid_argument>([&] { processor.receive(message); }), error);
}

TEST(MessageProcessor, ASecondHandlerForATypeIsRefusedAndTheFirstStays)
{
    TestProcessor processor;
    const auto first = handlerOf(MessageType::MESSAGE_CHAT);
    const auto second = handlerOf(MessageType::MESSAGE_CHAT);
    processor.addHandler(first);
    EXPECT_EQ(errorOf<std::invalid_argument>([&] { processor.addHandler(second); }),
              std::string(typeid(RecordingHandler).name()) + " cannot be added as handler, " +
                  typeid(TestProcessor).name() + " already has a MessageHandler for type MESSAGE_CHAT");

    const auto chat = std::make_shared<ChatTestMessage>();
    // The refused addition must leave the registration intact, which shows only once a message
    // arrives and reaches the first handler.
    processor.receive(chat);
    EXPECT_THAT(first->seen, ElementsAre(chat));
    EXPECT_THAT(second->seen, IsEmpty());
}

TEST(MessageProcessor, EachTypeGoesToItsOwnHandlerAndOnlyTheRestToTheDefault)
{
    TestProcessor processor;
    const auto chats = handlerOf(MessageType::MESSAGE_CHAT);
    const auto removals = handlerOf(MessageType::MESSAGE_REMOVEBLOCK);
    // This handler's own type is MESSAGE_NOTYPE, yet it receives the block change below: a default
    // handler is not matched by type.
    const auto fallback = handlerOf(MessageType::MESSAGE_NOTYPE);
    processor.addHandler(chats);
    processor.addHandler(removals);
    processor.setDefaultHandler(fallback);

    const auto chat = std::make_shared<ChatTestMessage>();
    const auto removal = std::make_shared<RemoveBlockTestMessage>();
    const auto change = std::make_shared<ChangeBlockTestMessage>();
    // The messages arrive in another order than the handlers were added, so routing by position
    // instead of by type would fail.
    processor.receive(removal);
    processor.receive(change);
    processor.receive(chat);
    EXPECT_THAT(chats->seen, ElementsAre(chat));
    EXPECT_THAT(removals->seen, ElementsAre(removal));
    EXPECT_THAT(fallback->seen, ElementsAre(change));
}

TEST(MessageProcessor, OnlyTheResultOneQueuesAMessage)
{
    struct Case
    {
        int result;
        size_t queued;
    };
    // The values 2 and -1 make sure that the answer is compared with 1 exactly; a test for nonzero
    // would queue both, a test for positive would queue the 2.
    const Case cases[] = {{1, 1}, {0, 0}, {2, 0}, {-1, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.result);
        TestProcessor processor;
        processor.addHandler(handlerOf(MessageType::MESSAGE_CHAT, c.result));
        processor.receive(std::make_shared<ChatTestMessage>());
        EXPECT_EQ(processor.getQueue().size(), c.queued);
    }
}

TEST(MessageProcessor, AKeptMessageComesBackExactlyOnce)
{
    TestProcessor processor;
    const auto keeper = handlerOf(MessageType::MESSAGE_CHAT, MessageHandler::keepMessage);
    processor.addHandler(keeper);

    processor.processQueue(); // nothing queued: nothing happens
    EXPECT_THAT(keeper->seen, IsEmpty());

    const auto first = std::make_shared<ChatTestMessage>();
    const auto second = std::make_shared<ChatTestMessage>();
    processor.receive(first);
    processor.receive(second);
    EXPECT_THAT(processor.getQueue(), ElementsAre(first, second));

    processor.processQueue();
    // The first two entries come from receive and the last two from the pass, in order of arrival.
    // The handler answers "keep" during the pass as well, but that earns no second replay, as the
    // empty queue shows.
    EXPECT_THAT(keeper->seen, ElementsAre(first, second, first, second));
    EXPECT_THAT(processor.getQueue(), IsEmpty());
    // The processor holds no reference any more.
    keeper->seen.clear();
    // The recorder's list holds references of its own and is cleared first; the count of 1 is then
    // the local variable alone.
    EXPECT_EQ(first.use_count(), 1);

    processor.processQueue();
    EXPECT_THAT(keeper->seen, IsEmpty());
}

TEST(MessageProcessor, AHandlerMayReceiveFurtherMessagesDuringThePass)
{
    TestProcessor processor;
    const auto chats = handlerOf(MessageType::MESSAGE_CHAT, MessageHandler::keepMessage);
    const auto removals = handlerOf(MessageType::MESSAGE_REMOVEBLOCK, MessageHandler::keepMessage);
    processor.addHandler(chats);
    processor.addHandler(removals);

    const auto chat = std::make_shared<ChatTestMessage>();
    processor.receive(chat);

    // The chat handed over again brings many kept removals, enough to move the
    // queue's storage while the pass runs.
    std::vector<std::shared_ptr<Message>> sentDuringThePass;
    // The hook is set only after the chat was received, so it runs during the pass and not before.
    // The messages are captured by reference into a list that outlives the pass.
    chats->whileHandling = [&](const std::shared_ptr<Message>&)
    {
        for (int i = 0; i < 100; ++i)
        {
            sentDuringThePass.push_back(std::make_shared<RemoveBlockTestMessage>(Coordinates(i, 0)));
            processor.receive(sentDuringThePass.back());
        }
    };
    processor.processQueue();

    // The chat came back once; the removals were received once, not handed
    // over again by this pass, and dropped at its end.
    EXPECT_THAT(chats->seen, ElementsAre(chat, chat));
    // A pass that also covered messages queued while it runs would hand the removals over again
    // and count 200. It covers only what was queued at its start, here the one chat.
    EXPECT_EQ(removals->seen.size(), 100u);
    EXPECT_THAT(processor.getQueue(), IsEmpty());
}

TEST(MessageProcessor, AFailingPassStopsAndTheQueueKeepsEveryMessage)
{
    TestProcessor processor;
    const auto chats = handlerOf(MessageType::MESSAGE_CHAT, MessageHandler::keepMessage);
    const auto fallback = handlerOf(MessageType::MESSAGE_NOTYPE, MessageHandler::keepMessage);
    processor.addHandler(chats);
    processor.setDefaultHandler(fallback);

    const auto chat = std::make_shared<ChatTestMessage>();
    const auto change = std::make_shared<ChangeBlockTestMessage>();
    const auto lastChat = std::make_shared<ChatTestMessage>();
    processor.receive(chat);
    processor.receive(change);
    processor.receive(lastChat);

    // With the default handler gone, the queued block change has nobody to serve it, so the pass
    // fails at the second of its three messages.
    processor.setDefaultHandler(nullptr);
    EXPECT_EQ(errorOf<std::invalid_argument>([&] { processor.processQueue(); }),
              unknownMessageError(*change, "MESSAGE_CHANGEBLOCK"));
    // The first chat was handed over and kept again before the pass stopped.
    EXPECT_THAT(chats->seen, ElementsAre(chat, lastChat, chat));
    // The queue is emptied only by a pass that completes. The three original messages are still
    // there, and the fourth entry is the first chat, appended when its handler kept it again; the
    // last chat was not reached.
    EXPECT_THAT(processor.getQueue(), ElementsAre(chat, change, lastChat, chat));
}

TEST(MessageProcessor, ADefaultHandlerMayUnsetItselfWhileItHandles)
{
    // The processor holds the only reference; the address sanitizer reports
    // the handler if it is destroyed while it still runs.
    TestProcessor processor;
    auto fallback = handlerOf(MessageType::MESSAGE_NOTYPE, MessageHandler::keepMessage);
    fallback->whileHandling = [&](const std::shared_ptr<Message>&) { processor.setDefaultHandler(nullptr); };
    processor.setDefaultHandler(std::move(fallback));

    processor.receive(std::make_shared<ChatTestMessage>());
    // The handler's answer still counts although it has just unset itself, so the first message is
    // queued. The second message then finds no handler and is refused.
    EXPECT_EQ(processor.getQueue().size(), 1u);
    EXPECT_THROW(processor.receive(std::make_shared<ChatTestMessage>()), std::invalid_argument);
}
