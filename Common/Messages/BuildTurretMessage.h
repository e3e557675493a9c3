// Mounts a turret from the player's inventory on a block of a craft: the
// turret brush sends it for the picked block (and once more for its mirror
// image when mirroring is on).
//
// Byte layout, after the sector header (type int32 25, sector x, y int16 each):
//   entity index       int32
//   position           vec3 (12), in the craft's frame
//   direction          int32, one of the six axis directions 0..5
//   block index        int32, the block that carries the turret
//   inventory index    int32, the inventory item that holds the turret
// 8 + 4 + 12 + 4 + 4 + 4 = 36 bytes.
//
// The values are carried as given; whoever applies the message checks them.
// A failed read leaves the fields read before it; a half-read message is
// dropped, never applied. Threads: the main thread only; no lock.
#pragma once

#include "Scene/SectorDependentMessage.h"

#include <cstdint>
#include <glm/vec3.hpp>

class BuildTurretMessage final : public SectorDependentMessage
{
public:
    // Sector (0, 0), everything 0.
    BuildTurretMessage();
    BuildTurretMessage(const Coordinates& sector, int32_t entityIndex, const glm::vec3& position, int32_t direction,
                       int32_t blockIndex, int32_t inventoryIndex);

    void serialize(IOutDataStream& stream) const override;
    void deserialize(IInDataStream& stream) override;

    int32_t entityIndex = 0;
    glm::vec3 position{0.0f};
    int32_t direction = 0;
    int32_t blockIndex = 0;
    int32_t inventoryIndex = 0;
};
