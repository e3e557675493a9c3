// The shared form of the sector requests that carry two plain int32 values
// (PlayerFlownShipMessage, DeleteEntityMessage, BreakObjectMessage,
// AssignTurretGroupMessage): the values are carried as given, and only
// whoever applies a request gives them a meaning.
//
// Byte layout, after the sector header (type int32, sector x, y int16 each):
//   first              int32
//   second             int32
// 8 + 4 + 4 = 16 bytes.
//
// A failed read leaves the fields read before it; a half-read message is
// dropped, never applied. Threads: the main thread only; no lock.
#pragma once

#include "Scene/SectorDependentMessage.h"

#include <cstdint>

class ValuePairMessage : public SectorDependentMessage
{
public:
    void serialize(IOutDataStream& stream) const override;
    void deserialize(IInDataStream& stream) override;

    int32_t first = 0;
    int32_t second = 0;

protected:
    ValuePairMessage(MessageType type, const Coordinates& sector, int32_t first, int32_t second);
    ValuePairMessage(const ValuePairMessage&) = default;
    ValuePairMessage& operator=(const ValuePairMessage&) = default;
};
