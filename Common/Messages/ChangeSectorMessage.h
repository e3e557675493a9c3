// A sector and a plain uint32 value, carried as given; only whoever applies
// the message gives the value a meaning.
//
// Byte layout, after the type (int32 11):
//   sector             x, y int16 each
//   value              uint32
// 4 + 4 + 4 = 12 bytes.
//
// The message owns its sector as an object of its own, made by every
// constructor; a copy owns a new one with the same values. Reading clamps the
// sector into the galaxy. A failed read leaves the fields read before it; a
// half-read message is dropped, never applied. Threads: the main thread only;
// no lock.
#pragma once

#include "Scene/Message.h"
#include "Utilities/Coordinates.h"

#include <cstdint>
#include <memory>

class ChangeSectorMessage final : public Message
{
public:
    // Sector (0, 0), value 0.
    ChangeSectorMessage();
    ChangeSectorMessage(const Coordinates& sector, uint32_t value);
    ChangeSectorMessage(const ChangeSectorMessage& other);
    ChangeSectorMessage& operator=(const ChangeSectorMessage&) = delete;
    ~ChangeSectorMessage() override;

    void serialize(IOutDataStream& stream) const override;
    void deserialize(IInDataStream& stream) override;

    Coordinates& getSector() { return *sector; }
    const Coordinates& getSector() const { return *sector; }

    uint32_t value = 0;

private:
    std::unique_ptr<Coordinates> sector;
};
