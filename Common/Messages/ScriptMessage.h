// The script list of a script-carrying object (a player, a scene) as a
// message: the bytes its Scriptable::serialize writes (uint32 count, then per
// script in ascending index its int32 index and its path), kept as a payload.
//
// Byte layout, after the type (int32):
//   payload   uint32 byte count, then the bytes
// The subclasses add their own fields after it.
//
// The payload stream always exists and belongs to this message alone: a copy
// and an assignment copy its bytes and positions into a stream of their own.
// Reading replaces the payload's bytes and sets both its positions to 0. A
// wrong type or a stream that ends early throws (Message.h,
// std::out_of_range) and leaves what was read before; a half-read message is
// dropped, never applied. Threads: the main thread only; no lock.
#pragma once

#include "Scene/Message.h"

#include <memory>

class DataStream;
class Scriptable;

class ScriptMessage : public Message
{
public:
    ScriptMessage(const ScriptMessage& other);
    // Takes the other's type and copies its payload into the own stream.
    ScriptMessage& operator=(const ScriptMessage& other);
    ~ScriptMessage() override;

    void serialize(IOutDataStream& stream) const override;
    void deserialize(IInDataStream& stream) override;

    DataStream& getPayload() { return *payload; }
    const DataStream& getPayload() const { return *payload; }

protected:
    // An empty payload.
    explicit ScriptMessage(MessageType type);
    // The owner's script list as payload.
    ScriptMessage(MessageType type, const Scriptable& owner);

private:
    std::shared_ptr<DataStream> payload;
};
