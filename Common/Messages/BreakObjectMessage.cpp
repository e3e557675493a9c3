/*
 * Supplies the type for a ValuePairMessage; default construction goes through the three-argument
 * constructor with zeros.
 */
#include "BreakObjectMessage.h"

BreakObjectMessage::BreakObjectMessage() : BreakObjectMessage(Coordinates(), 0, 0)
{
}

BreakObjectMessage::BreakObjectMessage(const Coordinates& sector, int32_t first, int32_t second)
    : ValuePairMessage(MessageType::MESSAGE_BREAKOBJECT, sector, first, second)
{
}
