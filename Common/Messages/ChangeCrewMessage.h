// Changes the number of crew members of one profession on a craft. The
// client player's automatic crew assignment builds such messages with
// assign (mode 1); the plain constructor gives mode 0.
//
// Byte layout, after the sector header (type int32 37, sector x, y int16 each):
//   mode               int32, 0 or 1
//   entity index       int32
//   profession         int32, a crew profession id 0..12
//   amount             int32, the signed change of the number of members
// 8 + 16 = 24 bytes. The mode comes first on the stream although the
// constructors take it second.
//
// A failed read leaves the fields read before it; a half-read message is
// dropped, never applied. Threads: the main thread only; no lock.
#pragma once

#include "Scene/SectorDependentMessage.h"

#include <cstdint>

class ChangeCrewMessage final : public SectorDependentMessage
{
public:
    // Sector (0, 0), everything 0.
    ChangeCrewMessage();
    // Mode 0.
    ChangeCrewMessage(const Coordinates& sector, int32_t entityIndex, int32_t profession, int32_t amount);

    // The same message with mode 1.
    static ChangeCrewMessage assign(const Coordinates& sector, int32_t entityIndex, int32_t profession, int32_t amount);

    void serialize(IOutDataStream& stream) const override;
    void deserialize(IInDataStream& stream) override;

    int32_t mode = 0;
    int32_t entityIndex = 0;
    int32_t profession = 0;
    int32_t amount = 0;
};
