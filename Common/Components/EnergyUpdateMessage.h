// The update record of an energy store (cp::EnergySystem) that carries its
// stored energy, 9 bytes little-endian: kind char (0), energy double.
// Reading takes both fields as they come, the kind included; a stream that
// ends early fails with its own error and leaves the record partly read.
#pragma once

#include "Persistence/Serializable.h"

namespace cp::detail
{

class UpdateMessage : public Serializable
{
public:
    static constexpr char recordKind = 0;

    UpdateMessage() = default;
    explicit UpdateMessage(double energy) : energy(energy) {}

    void serialize(IOutDataStream& stream) const override;
    void deserialize(IInDataStream& stream) override;

    char kind = recordKind;
    double energy = 0.0;
};

} // namespace cp::detail
