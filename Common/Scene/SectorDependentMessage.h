// The base of the requests that concern one sector: an entity in it or its
// content.
//
// Byte form: the type (int32), then the sector (x, y as int16 each): an
// 8-byte header, followed by the fields of the concrete class. Reading clamps
// the sector into the galaxy. Threads: the main thread only; no lock.
#pragma once

#include "Message.h"
#include "Utilities/Coordinates.h"

class SectorDependentMessage : public Message
{
public:
    void serialize(IOutDataStream& stream) const override;
    void deserialize(IInDataStream& stream) override;

    Coordinates sector;

protected:
    explicit SectorDependentMessage(MessageType type, const Coordinates& sector = Coordinates())
        : Message(type), sector(sector)
    {
    }
    SectorDependentMessage(const SectorDependentMessage&) = default;
    SectorDependentMessage& operator=(const SectorDependentMessage&) = default;
};
