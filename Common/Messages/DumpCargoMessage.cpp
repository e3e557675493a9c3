/*
 * Carries two integers and a text for a sector; reading takes the fields in the order in which
 * writing put them.
 */
#include "DumpCargoMessage.h"

#include "Persistence/ValueEncoding.h"

DumpCargoMessage::DumpCargoMessage() : SectorDependentMessage(MessageType::MESSAGE_DUMPCARGO)
{
}

DumpCargoMessage::DumpCargoMessage(const Coordinates& sector, int32_t first, const std::string& text, int32_t second)
    : SectorDependentMessage(MessageType::MESSAGE_DUMPCARGO, sector), first(first), text(text), second(second)
{
}

void DumpCargoMessage::serialize(IOutDataStream& stream) const
{
    SectorDependentMessage::serialize(stream);
    stream << first;
    stream << text;
    stream << second;
}

void DumpCargoMessage::deserialize(IInDataStream& stream)
{
    SectorDependentMessage::deserialize(stream);
    stream >> first;
    // The text's length sits between the two integers, so a changed order would take one of them
    // as a byte count.
    stream >> text;
    stream >> second;
}
