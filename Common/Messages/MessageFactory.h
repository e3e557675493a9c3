// Makes messages of any class from their type number: a default one, the next
// one of a stream, or a copy of another.
//
// The classes are those of MessageType.h; the numbers without a class (0, 7,
// 32, 34, -1 and every other negative number, everything above 41) throw
// std::runtime_error "Message Factory: Message type <name> is unknown." from
// create and "Copy Message Factory: Message type <name> is unknown." from
// copy, where the name is what operator<< writes for the type (nothing for a
// number without a name, so the text then holds two blanks in a row).
//
// Threads: any; the factory holds no state.
#pragma once

#include "Scene/Message.h"

#include <memory>

class DataStream;

class MessageFactory
{
public:
    // A default-constructed message of the type's class.
    static std::shared_ptr<Message> create(MessageType type);
    // The next message of the stream, of the class its leading int32 names.
    // An unknown type throws as create (type) does, with the read position
    // back on that integer; an error of the message's own reader passes
    // through (the message is released) and leaves the read position where
    // that error left it.
    static std::shared_ptr<Message> create(DataStream& stream);
    // A new message of the same class built by its copy constructor.
    static std::shared_ptr<Message> copy(const Message& message);
};
