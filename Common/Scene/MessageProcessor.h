// The receiving end of messages: hands each message to the handler of its
// type and queues it when the handler asks to see it again.
//
// At most one handler per type; handlers are only added. A default handler,
// when set, serves every type without a handler of its own; the game itself
// sets none. processQueue hands each queued message over once more and then
// drops all of them, so a kept message comes back exactly once.
//
// Errors (std::invalid_argument; class names as typeid gives them, the type
// as its name):
// - addHandler for a type that has one: "<handler class> cannot be added as
//   handler, <processor class> already has a MessageHandler for type <type>";
//   the table is unchanged.
// - receive of a type nobody serves: "<processor class> received an unknown
//   message <message class>, type: <type>"; nothing is queued. Out of
//   processQueue the pass stops there and the queue keeps every message.
//
// Threads: the owner's thread only (the main thread); no lock. A handler may
// call receive on the same processor during processQueue.
#pragma once

#include "MessageType.h"

#include <map>
#include <memory>
#include <vector>

class Message;
class MessageHandler;

class MessageProcessor
{
public:
    MessageProcessor() = default;
    virtual ~MessageProcessor() = default;

    MessageProcessor(const MessageProcessor&) = delete;
    MessageProcessor& operator=(const MessageProcessor&) = delete;

    // Registers the handler under the type it carries.
    void addHandler(std::shared_ptr<MessageHandler> handler);
    // An empty pointer removes the default handler.
    void setDefaultHandler(std::shared_ptr<MessageHandler> handler);

    virtual void receive(std::shared_ptr<Message> message);
    // Hands over the messages queued when the pass starts, then empties the
    // queue, messages kept during the pass included.
    void processQueue();

    const std::vector<std::shared_ptr<Message>>& getQueue() const { return queue; }

private:
    std::shared_ptr<MessageHandler> handlerFor(const Message& message) const;

    std::map<MessageType, std::shared_ptr<MessageHandler>> handlers;
    std::shared_ptr<MessageHandler> defaultHandler;
    std::vector<std::shared_ptr<Message>> queue;
};
