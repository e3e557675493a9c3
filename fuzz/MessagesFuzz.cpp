// Reads arbitrary bytes as the next message of a stream, the way a damaged or
// hostile record reaches the game, and then uses what was read as its
// receivers would: writes it, reads that back through the factory to the end
// of what was written, and copies it. Every input must either read or fail
// with an exception; crashes, leaks, hangs, a written message that does not
// read back whole and a copy that writes other bytes are the findings. (The
// bytes read back are not compared: some records normalise what they read,
// such as the direction vectors of a position.)

#include "Messages/MessageFactory.h"
#include "Persistence/DataStream.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <stdexcept>

namespace
{

DataStream messageBytesOf(const Message& message)
{
    DataStream stream;
    message.serialize(stream);
    stream.resetPositions();
    return stream;
}

void useReadMessage(const Message& message)
{
    DataStream written = messageBytesOf(message);
    const std::shared_ptr<Message> reread = MessageFactory::create(written);
    if (written.getBytesLeft() != 0 || reread->getType() != message.getType())
        throw std::logic_error("a written message did not read back");
    const std::shared_ptr<Message> copy = MessageFactory::copy(message);
    if (!(messageBytesOf(*copy) == written))
        throw std::logic_error("a copied message writes other bytes");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DataStream stream;
    stream.write(data, static_cast<uint32_t>(size));
    stream.resetPositions();
    std::shared_ptr<Message> message;
    try
    {
        message = MessageFactory::create(stream);
    }
    catch (const std::exception&)
    {
        // A damaged stream is refused; that is all it may do.
        return 0;
    }
    // What was read must be usable without errors.
    useReadMessage(*message);
    return 0;
}
