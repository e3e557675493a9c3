/*
 * Writes and reads a number and two flags behind the sector header, in the same order both ways.
 */
#include "ReinitScriptsMessage.h"

#include "Persistence/ValueEncoding.h"

ReinitScriptsMessage::ReinitScriptsMessage() : SectorDependentMessage(MessageType::MESSAGE_REINITSCRIPTS)
{
}

ReinitScriptsMessage::ReinitScriptsMessage(const Coordinates& sector, int32_t value, bool firstFlag, bool secondFlag)
    : SectorDependentMessage(MessageType::MESSAGE_REINITSCRIPTS, sector), value(value), firstFlag(firstFlag),
      secondFlag(secondFlag)
{
}

void ReinitScriptsMessage::serialize(IOutDataStream& stream) const
{
    SectorDependentMessage::serialize(stream);
    stream << value;
    stream << firstFlag;
    stream << secondFlag;
}

void ReinitScriptsMessage::deserialize(IInDataStream& stream)
{
    // The header is read first, so if that throws, the number and both flags keep their old
    // values.
    SectorDependentMessage::deserialize(stream);
    stream >> value;
    stream >> firstFlag;
    stream >> secondFlag;
}
