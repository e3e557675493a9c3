// The update record of an energy store (cp::EnergySystem) that sets the
// priority of one of its consumers, 9 bytes little-endian: kind char (1),
// type int32 (the consumer's component type id), priority int32. A record
// made for reading holds type 300 and priority 0 until it is read. Reading
// takes the fields as they come, the kind included; a stream that ends early
// fails with its own error and leaves the record partly read.
#pragma once

#include "Components/ComponentType.h"
#include "Persistence/Serializable.h"

namespace cp::detail
{

class SetPriorityMessage : public Serializable
{
public:
    static constexpr char recordKind = 1;

    SetPriorityMessage() = default;
    SetPriorityMessage(int type, int priority) : type(type), priority(priority) {}

    void serialize(IOutDataStream& stream) const override;
    void deserialize(IInDataStream& stream) override;

    char kind = recordKind;
    int type = int(ComponentType::EnergySystem);
    int priority = 0;
};

} // namespace cp::detail
