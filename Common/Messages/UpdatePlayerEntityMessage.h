// The update records of some components of one entity, the craft a player
// flies, keyed by component type: the bytes each component writes with
// serializeUpdate.
//
// Byte layout, after the sector header (type int32 15, sector x, y int16 each):
//   entity index   int32
//   update count   uint32
//   per update, in ascending component type:
//     component type   int32
//     record           uint32 byte count, then the bytes
// A default message is 16 bytes: 8 + 4 + 4.
//
// The message owns its record streams; a copy owns copies of them. Reading
// drops the records held first; of two records of one type the later one
// wins. A wrong type or a stream that ends early throws (Message.h,
// std::out_of_range) and leaves what was read before, the records completed
// among it; a half-read message is dropped, never applied. No record reserves
// more than the bytes left. Threads: the main thread only; no lock.
#pragma once

#include "Scene/SectorDependentMessage.h"

#include <cstdint>
#include <map>
#include <memory>

class DataStream;
class Entity;

namespace cp
{
class BaseComponent;
}

class UpdatePlayerEntityMessage final : public SectorDependentMessage
{
public:
    // Sector (0, 0), entity index -1, no records.
    UpdatePlayerEntityMessage();
    // One record, a copy of the one given.
    UpdatePlayerEntityMessage(const Coordinates& sector, int32_t entityIndex, int32_t componentType,
                              const DataStream& record);
    // The sector of the component's scene ((0, 0) outside a scene) and its
    // entity's index; one record under the component's type, a copy of the
    // one given, or, without one, the one the component writes. A component
    // of no entity throws std::invalid_argument.
    UpdatePlayerEntityMessage(const cp::BaseComponent& component, const DataStream& record);
    explicit UpdatePlayerEntityMessage(const cp::BaseComponent& component);
    // The sector of the entity's scene and its index, and the records that its
    // position, velocity and control unit write, each that it has.
    explicit UpdatePlayerEntityMessage(const Entity& entity);
    UpdatePlayerEntityMessage(const UpdatePlayerEntityMessage& other);
    UpdatePlayerEntityMessage& operator=(const UpdatePlayerEntityMessage&) = delete;
    ~UpdatePlayerEntityMessage() override;

    void serialize(IOutDataStream& stream) const override;
    void deserialize(IInDataStream& stream) override;

    const std::map<int32_t, std::unique_ptr<DataStream>>& getUpdates() const { return updates; }

    int32_t entityIndex = -1;

private:
    // Stores a copy of the record under the type, replacing one held.
    void setUpdate(int32_t componentType, const DataStream& record);

    std::map<int32_t, std::unique_ptr<DataStream>> updates;
};
