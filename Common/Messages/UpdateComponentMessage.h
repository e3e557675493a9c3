// The changing part of one component's state: its update form, as the
// component writes it with serializeUpdate, kept as bytes.
//
// Byte layout, after the sector header (type int32 3, sector x, y int16 each):
//   component type id  int32
//   entity index       int32
//   update record      uint32 byte count, then the bytes
// With an empty record: 8 + 4 + 4 + 4 = 20 bytes.
//
// The message owns its record; a copy owns a copy of it. The move constructor
// takes the record over, and the moved-from message, which then owns none, is
// only destroyed. Reading replaces the record's bytes; a byte count larger
// than the bytes left fails on the stream's end without reserving more than
// those bytes. A failed read leaves the fields read before it; a half-read
// message is dropped, never applied. Threads: the main thread only; no lock.
#pragma once

#include "Scene/SectorDependentMessage.h"

#include <cstdint>
#include <memory>

class DataStream;

namespace cp
{
class BaseComponent;
}

class UpdateComponentMessage final : public SectorDependentMessage
{
public:
    // Sector (0, 0), component type 2 (the position), entity index 0, an empty record.
    UpdateComponentMessage();
    // The component's type id, its entity's index and a new record that
    // receives the component's serializeUpdate. A component without an entity
    // throws std::invalid_argument "the component belongs to no entity".
    UpdateComponentMessage(const Coordinates& sector, const cp::BaseComponent& component);
    // The message owns a copy of the record.
    UpdateComponentMessage(const Coordinates& sector, int32_t componentType, int32_t entityIndex,
                           const DataStream& record);
    UpdateComponentMessage(const UpdateComponentMessage& other);
    UpdateComponentMessage(UpdateComponentMessage&& other) noexcept;
    UpdateComponentMessage& operator=(const UpdateComponentMessage&) = delete;
    ~UpdateComponentMessage() override;

    void serialize(IOutDataStream& stream) const override;
    void deserialize(IInDataStream& stream) override;

    // Null only in a moved-from message.
    DataStream* getRecord() { return record.get(); }
    const DataStream* getRecord() const { return record.get(); }

    int32_t componentType = 2;
    int32_t entityIndex = 0;

private:
    std::unique_ptr<DataStream> record;
};
