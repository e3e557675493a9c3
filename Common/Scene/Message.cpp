/*
 * Writes and checks the type number that leads a message's bytes.
 */
#include "Message.h"

#include "Persistence/ValueEncoding.h"

#include <sstream>
#include <stdexcept>

void Message::serialize(IOutDataStream& stream) const
{
    stream << int32_t(type);
}

void Message::deserialize(IInDataStream& stream)
{
    // Read unsigned although written as int32: the cast of the own type below matches it, even for
    // a negative number.
    uint32_t storedType = 0;
    stream >> storedType;
    if (storedType == uint32_t(type))
        return;
    std::ostringstream error;
    error << "Message with type " << type << " was supposed to load from stream for message type " << storedType << ".";
    throw std::runtime_error(error.str());
}
