// A sector request of type 28 with two plain int32 and three uint32 values,
// carried as given; only whoever applies it gives them a meaning.
//
// Byte layout, after the sector header (type int32 28, sector x, y int16 each):
//   first, second              int32 each
//   third, fourth, fifth       uint32 each
// 8 + 8 + 12 = 28 bytes.
//
// A failed read leaves the fields read before it; a half-read message is
// dropped, never applied. Threads: the main thread only; no lock.
#pragma once

#include "Scene/SectorDependentMessage.h"

#include <cstdint>

class InstallSystemMessage final : public SectorDependentMessage
{
public:
    // Sector (0, 0), every value 0.
    InstallSystemMessage();
    InstallSystemMessage(const Coordinates& sector, int32_t first, int32_t second, uint32_t third, uint32_t fourth,
                         uint32_t fifth);

    void serialize(IOutDataStream& stream) const override;
    void deserialize(IInDataStream& stream) override;

    int32_t first = 0;
    int32_t second = 0;
    uint32_t third = 0;
    uint32_t fourth = 0;
    uint32_t fifth = 0;
};
