// A sector request of type 27 with a plain int32 and a map of priorities by
// key, carried as given; only whoever applies it gives them a meaning.
//
// Byte layout, after the sector header (type int32 27, sector x, y int16 each):
//   value              int32
//   priorities         uint32 count, then per entry in ascending key order
//                      its key int32 and its priority int32
// With two entries: 8 + 4 + 4 + 16 = 32 bytes.
//
// Reading replaces the map; of two entries with one key the first is kept
// (the second is still read). A failed read leaves the fields and the entries
// read before it; a half-read message is dropped, never applied. Threads: the
// main thread only; no lock.
#pragma once

#include "Scene/SectorDependentMessage.h"

#include <cstdint>
#include <map>

class EnergyConsumerPriorityMessage final : public SectorDependentMessage
{
public:
    // Sector (0, 0), value 0, no entries.
    EnergyConsumerPriorityMessage();
    // The sector comes last.
    EnergyConsumerPriorityMessage(int32_t value, const std::map<int, int>& priorities, const Coordinates& sector);

    void serialize(IOutDataStream& stream) const override;
    void deserialize(IInDataStream& stream) override;

    int32_t value = 0;
    std::map<int, int> priorities;
};
