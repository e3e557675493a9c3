// A sector request of type 30 with a plain int32, a text and another int32,
// carried as given; only whoever applies it gives them a meaning.
//
// Byte layout, after the sector header (type int32 30, sector x, y int16 each):
//   first              int32
//   text               uint32 length + bytes
//   second             int32
// With an empty text: 8 + 4 + 4 + 4 = 20 bytes.
//
// A failed read leaves the fields read before it; a half-read message is
// dropped, never applied. Threads: the main thread only; no lock.
#pragma once

#include "Scene/SectorDependentMessage.h"

#include <cstdint>
#include <string>

class DumpCargoMessage final : public SectorDependentMessage
{
public:
    // Sector (0, 0), 0, an empty text, 0.
    DumpCargoMessage();
    DumpCargoMessage(const Coordinates& sector, int32_t first, const std::string& text, int32_t second);

    void serialize(IOutDataStream& stream) const override;
    void deserialize(IInDataStream& stream) override;

    int32_t first = 0;
    std::string text;
    int32_t second = 0;
};
