// A change of the record a player keeps about one of its ships (ShipInfo.h):
// the whole record or one field of it, named by the update kind.
//
// Kinds, with what builds them; every kind carries the ship's name:
//   0  the constructor (name, record), and the default one: the whole record
//   1  makeCrewPayment: a default record with the crew payment
//   2  the constructor (name, plan): a default record named after the ship
//      with a copy of the plan
//   3  the constructor (name, sector): a default record named after the ship
//      in that sector
//   4  makeTimeSincePayday: a default record with the time since payday
//   5  nothing builds it; a stream may still hold it
//   6  makeCargo: a default record with the cargo text
//   7  makeEntityType: a default record with the entity type
//   8  the constructor (name): a default record
// In kinds 1, 4, 6, 7 and 8 the record's own name stays empty.
//
// Byte layout, after the type (int32, 36):
//   update kind   int32
//   ship name     uint32 length + bytes
//   record        the ShipInfo stream form, whole for every kind
// A default message is 4 + 4 + 4 + 33 = 45 bytes.
//
// Any kind reads without complaint. A wrong type, a stream that ends early or
// a damaged plan throws (Message.h, std::out_of_range, the plan's reader) and
// leaves what was read before; a half-read message is dropped, never applied.
//
// A copy owns a copy of the plan. Threads: one thread at a time per message;
// no lock.
#pragma once

#include "Game/ShipInfo.h"
#include "Scene/Message.h"

#include <cstdint>
#include <string>

class BlockPlan;

class ShipInfoMessage final : public Message
{
public:
    // Kind 0, no ship name, a default record.
    ShipInfoMessage();
    ShipInfoMessage(const std::string& shipName, const ShipInfo& info);
    ShipInfoMessage(const std::string& shipName, const BlockPlan& plan);
    ShipInfoMessage(const std::string& shipName, const Coordinates& sector);
    explicit ShipInfoMessage(const std::string& shipName);
    ShipInfoMessage(const ShipInfoMessage&) = default;
    ShipInfoMessage& operator=(const ShipInfoMessage&) = default;

    static ShipInfoMessage makeCrewPayment(const std::string& shipName, float crewPayment);
    static ShipInfoMessage makeTimeSincePayday(const std::string& shipName, float timeSincePayday);
    static ShipInfoMessage makeCargo(const std::string& shipName, const std::string& cargo);
    static ShipInfoMessage makeEntityType(const std::string& shipName, int entityType);

    void serialize(IOutDataStream& stream) const override;
    void deserialize(IInDataStream& stream) override;

    int32_t updateKind = 0;
    std::string shipName;
    ShipInfo info;

private:
    ShipInfoMessage(int32_t updateKind, const std::string& shipName);
};
