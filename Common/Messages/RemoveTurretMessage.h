// Takes a turret off a craft: the building mode sends it for a selected
// turret (and for its mirror image).
//
// Byte layout, after the sector header (type int32 26, sector x, y int16 each):
//   craft entity index     int32
//   turret entity index    int32
// 8 + 4 + 4 = 16 bytes.
//
// A failed read leaves the fields read before it; a half-read message is
// dropped, never applied. Threads: the main thread only; no lock.
#pragma once

#include "Scene/SectorDependentMessage.h"

#include <cstdint>

class RemoveTurretMessage final : public SectorDependentMessage
{
public:
    // Sector (0, 0), both indices 0.
    RemoveTurretMessage();
    RemoveTurretMessage(const Coordinates& sector, int32_t craftIndex, int32_t turretIndex);

    void serialize(IOutDataStream& stream) const override;
    void deserialize(IInDataStream& stream) override;

    int32_t craftIndex = 0;
    int32_t turretIndex = 0;
};
