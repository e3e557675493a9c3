// Repairs a craft: the repair button of the building mode sends it.
//
// Byte layout, after the sector header (type int32 24, sector x, y int16 each):
//   entity index       int32
// 8 + 4 = 12 bytes.
//
// A failed read leaves the fields read before it; a half-read message is
// dropped, never applied. Threads: the main thread only; no lock.
#pragma once

#include "Scene/SectorDependentMessage.h"

#include <cstdint>

class RepairShipMessage final : public SectorDependentMessage
{
public:
    // Sector (0, 0), entity index 0.
    RepairShipMessage();
    RepairShipMessage(const Coordinates& sector, int32_t entityIndex);

    void serialize(IOutDataStream& stream) const override;
    void deserialize(IInDataStream& stream) override;

    int32_t entityIndex = 0;
};
