// The base of every request message: a record that names a change of the game
// state and carries its values.
//
// Byte form: the type (int32), then the fields of the concrete class in the
// order its serialize writes them. Nothing marks the length or the end: the
// type alone tells a reader which class follows.
//
// A message that outlives one call (queued, nested, made by a factory) is held
// as std::shared_ptr<Message>; one applied at once lives on the stack and is
// passed by reference. Threads: the main thread only; no lock.
#pragma once

#include "MessageType.h"
#include "Persistence/Serializable.h"

class Message : public Serializable
{
public:
    MessageType getType() const { return type; }

    // Writes the type.
    void serialize(IOutDataStream& stream) const override;
    // Reads a uint32 and checks it against the own type. Another number throws
    // std::runtime_error "Message with type <own name> was supposed to load from
    // stream for message type <number>."; the read position is then just past
    // that number. A short stream throws its own error.
    void deserialize(IInDataStream& stream) override;

protected:
    // Each concrete class passes its own number; the type never changes.
    explicit Message(MessageType type) : type(type) {}
    Message(const Message&) = default;
    Message& operator=(const Message&) = default;

private:
    MessageType type;
};
