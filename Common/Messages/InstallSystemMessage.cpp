/*
 * Streams five numbers behind the sector header, in the same order both ways.
 */
#include "InstallSystemMessage.h"

#include "Persistence/ValueEncoding.h"

InstallSystemMessage::InstallSystemMessage() : SectorDependentMessage(MessageType::MESSAGE_INSTALLSYSTEM)
{
}

InstallSystemMessage::InstallSystemMessage(const Coordinates& sector, int32_t first, int32_t second, uint32_t third,
                                           uint32_t fourth, uint32_t fifth)
    : SectorDependentMessage(MessageType::MESSAGE_INSTALLSYSTEM, sector), first(first), second(second), third(third),
      fourth(fourth), fifth(fifth)
{
}

void InstallSystemMessage::serialize(IOutDataStream& stream) const
{
    SectorDependentMessage::serialize(stream);
    stream << first;
    stream << second;
    // From here the values are unsigned. All five take four bytes, so two lines swapped on one
    // side would still read the right length and only mix up the values.
    stream << third;
    stream << fourth;
    stream << fifth;
}

void InstallSystemMessage::deserialize(IInDataStream& stream)
{
    SectorDependentMessage::deserialize(stream);
    stream >> first;
    stream >> second;
    stream >> third;
    stream >> fourth;
    stream >> fifth;
}
