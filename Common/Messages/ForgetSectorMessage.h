// Names a sector to be forgotten.
//
// Byte layout, after the type (int32 22):
//   sector             x, y int16 each
// 4 + 4 = 8 bytes.
//
// The message owns its sector as an object of its own, made by every
// constructor; a copy owns a new one with the same values. Reading clamps the
// sector into the galaxy, so (600, -600) reads as (500, -499). A stream that
// ends early leaves the sector as it was; a half-read message is dropped,
// never applied. Threads: the main thread only; no lock.
#pragma once

#include "Scene/Message.h"
#include "Utilities/Coordinates.h"

#include <memory>

class ForgetSectorMessage final : public Message
{
public:
    // Sector (0, 0).
    ForgetSectorMessage();
    explicit ForgetSectorMessage(const Coordinates& sector);
    ForgetSectorMessage(const ForgetSectorMessage& other);
    ForgetSectorMessage& operator=(const ForgetSectorMessage&) = delete;
    ~ForgetSectorMessage() override;

    void serialize(IOutDataStream& stream) const override;
    void deserialize(IInDataStream& stream) override;

    Coordinates& getSector() { return *sector; }
    const Coordinates& getSector() const { return *sector; }

private:
    std::unique_ptr<Coordinates> sector;
};
