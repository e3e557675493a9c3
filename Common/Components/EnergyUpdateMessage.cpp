/*
 * Writes and reads the kind ahead of the energy, so that EnergySystem::deserializeUpdate can
 * choose the record type by its first byte.
 */
#include "EnergyUpdateMessage.h"

#include "Persistence/ValueEncoding.h"

namespace cp::detail
{

void UpdateMessage::serialize(IOutDataStream& stream) const
{
    stream << kind;
    stream << energy;
}

void UpdateMessage::deserialize(IInDataStream& stream)
{
    stream >> kind;
    stream >> energy;
}

} // namespace cp::detail
