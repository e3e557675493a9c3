/*
 * Writes and reads the priority record as three fields, in an order that both methods must share.
 */
#include "SetPriorityMessage.h"

#include "Persistence/ValueEncoding.h"

#include <cstdint>

namespace cp::detail
{

void SetPriorityMessage::serialize(IOutDataStream& stream) const
{
    stream << kind;
    stream << int32_t(type);
    stream << int32_t(priority);
}

void SetPriorityMessage::deserialize(IInDataStream& stream)
{
    // Fixed-width locals keep the stream format independent of int's size.
    int32_t readType = 0;
    int32_t readPriority = 0;
    stream >> kind;
    stream >> readType;
    type = readType;
    stream >> readPriority;
    priority = readPriority;
}

} // namespace cp::detail
