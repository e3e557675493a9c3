// A sector request of type 9 with a plain int32 and two flags, carried as
// given; only whoever applies it gives the values a meaning.
//
// Byte layout, after the sector header (type int32 9, sector x, y int16 each):
//   value              int32
//   first flag         1 byte
//   second flag        1 byte
// 8 + 4 + 1 + 1 = 14 bytes.
//
// A failed read leaves the fields read before it; a half-read message is
// dropped, never applied. Threads: the main thread only; no lock.
#pragma once

#include "Scene/SectorDependentMessage.h"

#include <cstdint>

class ReinitScriptsMessage final : public SectorDependentMessage
{
public:
    // Sector (0, 0), value -1, both flags false.
    ReinitScriptsMessage();
    ReinitScriptsMessage(const Coordinates& sector, int32_t value, bool firstFlag, bool secondFlag);

    void serialize(IOutDataStream& stream) const override;
    void deserialize(IInDataStream& stream) override;

    int32_t value = -1;
    bool firstFlag = false;
    bool secondFlag = false;
};
