// Removes blocks from a craft: the building mode sends one message with every
// selected block.
//
// Byte layout, after the sector header (type int32 16, sector x, y int16 each):
//   entity index       int32
//   block indices      uint32 count, then each index int32, in list order
// With three indices: 8 + 4 + 4 + 12 = 28 bytes.
//
// Reading replaces the list; a count larger than the bytes left reserves no
// more than those bytes can hold and fails on the stream's end. A failed read
// leaves the fields and the indices read before it; a half-read message is
// dropped, never applied. Threads: the main thread only; no lock.
#pragma once

#include "Scene/SectorDependentMessage.h"

#include <cstdint>
#include <vector>

class RemoveBlockMessage final : public SectorDependentMessage
{
public:
    // Sector (0, 0), entity index -1, no indices.
    RemoveBlockMessage();
    // Entity index -1, no indices.
    explicit RemoveBlockMessage(const Coordinates& sector);
    RemoveBlockMessage(const Coordinates& sector, int32_t entityIndex, const std::vector<int32_t>& blockIndices);

    void serialize(IOutDataStream& stream) const override;
    void deserialize(IInDataStream& stream) override;

    int32_t entityIndex = -1;
    std::vector<int32_t> blockIndices;
};
