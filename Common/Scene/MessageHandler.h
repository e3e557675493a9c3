// Something that applies the messages of one type for a MessageProcessor.
//
// handle returns keepMessage to have the processor queue the message and hand
// it over once more at its next processQueue; any other result means the
// handler is done with it. Threads: the processor's thread.
#pragma once

#include "MessageType.h"

#include <memory>

class Message;

class MessageHandler
{
public:
    static constexpr int keepMessage = 1;

    explicit MessageHandler(MessageType type) : type(type) {}
    virtual ~MessageHandler() = default;

    MessageHandler(const MessageHandler&) = delete;
    MessageHandler& operator=(const MessageHandler&) = delete;

    // The type this handler serves, fixed when it is made.
    MessageType getType() const { return type; }

    virtual int handle(std::shared_ptr<Message> message) = 0;

private:
    const MessageType type;
};
