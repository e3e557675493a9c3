// Names a sector to be memorized, with a text.
//
// Byte layout, after the type (int32 23):
//   sector             x, y int16 each
//   text               uint32 length + bytes
// With an empty text: 4 + 4 + 4 = 12 bytes.
//
// Reading clamps the sector into the galaxy. A failed read leaves the fields
// read before it; a half-read message is dropped, never applied. Threads: the
// main thread only; no lock.
#pragma once

#include "Scene/Message.h"
#include "Utilities/Coordinates.h"

#include <string>

class MemorizeSectorMessage final : public Message
{
public:
    // Sector (0, 0), an empty text.
    MemorizeSectorMessage();
    MemorizeSectorMessage(const Coordinates& sector, const std::string& text);

    void serialize(IOutDataStream& stream) const override;
    void deserialize(IInDataStream& stream) override;

    Coordinates sector;
    std::string text;
};
