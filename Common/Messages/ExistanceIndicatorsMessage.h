// Two lists of sectors, carried as given; only whoever applies the message
// gives them a meaning.
//
// Byte layout, after the type (int32 13):
//   first list         uint32 count, then each sector (x, y int16 each)
//   second list        uint32 count, then each sector
// With an empty first list and two sectors in the second: 4 + 4 + 4 + 8 = 20
// bytes.
//
// Reading replaces both lists and clamps each sector into the galaxy; a count
// larger than the bytes left reserves no more than those bytes can hold and
// fails on the stream's end. A failed read leaves what was read before it; a
// half-read message is dropped, never applied. Threads: the main thread only;
// no lock.
#pragma once

#include "Scene/Message.h"
#include "Utilities/Coordinates.h"

#include <vector>

class ExistanceIndicatorsMessage final : public Message
{
public:
    // Two empty lists.
    ExistanceIndicatorsMessage();
    ExistanceIndicatorsMessage(const std::vector<Coordinates>& first, const std::vector<Coordinates>& second);

    void serialize(IOutDataStream& stream) const override;
    void deserialize(IInDataStream& stream) override;

    std::vector<Coordinates> first;
    std::vector<Coordinates> second;
};
