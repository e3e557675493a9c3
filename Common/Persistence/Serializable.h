// An object that writes its fields to a byte stream and reads them back in
// the same order. The stream carries no tags or lengths: the reader must apply
// exactly the writer's sequence of fields.
#pragma once

class IInDataStream;
class IOutDataStream;

class Serializable
{
public:
    virtual ~Serializable() = default;

    // Appends the object's fields to the stream.
    virtual void serialize(IOutDataStream& stream) const = 0;
    // Reads the fields back in the same order and replaces the object's state.
    // Failures are those of the stream (std::out_of_range for a DataStream).
    virtual void deserialize(IInDataStream& stream) = 0;

protected:
    Serializable() = default;
    Serializable(const Serializable&) = default;
    Serializable& operator=(const Serializable&) = default;
};
