/*
 * Streams an integer and a priority map behind the sector header; reading mirrors writing field by
 * field.
 */
#include "EnergyConsumerPriorityMessage.h"

#include "Persistence/ContainerEncoding.h"

EnergyConsumerPriorityMessage::EnergyConsumerPriorityMessage()
    : SectorDependentMessage(MessageType::MESSAGE_ENERGYCONSUMERPRIORITY)
{
}

EnergyConsumerPriorityMessage::EnergyConsumerPriorityMessage(int32_t value, const std::map<int, int>& priorities,
                                                             const Coordinates& sector)
    : SectorDependentMessage(MessageType::MESSAGE_ENERGYCONSUMERPRIORITY, sector), value(value), priorities(priorities)
{
}

void EnergyConsumerPriorityMessage::serialize(IOutDataStream& stream) const
{
    SectorDependentMessage::serialize(stream);
    stream << value;
    stream << priorities;
}

void EnergyConsumerPriorityMessage::deserialize(IInDataStream& stream)
{
    SectorDependentMessage::deserialize(stream);
    stream >> value;
    // The map's count comes right after value, so swapping the two reads would take value as the
    // count: a value of 5 would ask for five entries.
    stream >> priorities;
}
