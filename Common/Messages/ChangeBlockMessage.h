// Changes one block of a craft in place: the colour brush sends the picked
// block with its current box, type and material and the new colour.
//
// Byte layout, after the sector header (type int32 20, sector x, y int16 each):
//   entity index       int32
//   block index        int32, the item's index in the plan
//   box centre         vec3 (12)
//   box size           vec3 (12)
//   block type id      int32
//   material           1 byte, the tier 0..6
//   colour             uint32 0xAARRGGBB
// 8 + 4 + 4 + 12 + 12 + 4 + 1 + 4 = 49 bytes.
//
// A material byte above 6 throws std::invalid_argument "Invalid material
// type: <value>" and leaves the material as it was. A failed read leaves the
// fields read before it; a half-read message is dropped, never applied.
// Threads: the main thread only; no lock.
#pragma once

#include "Plans/Material.h"
#include "Scene/SectorDependentMessage.h"
#include "Utilities/Color.h"

#include <cstdint>
#include <glm/vec3.hpp>

class ChangeBlockMessage final : public SectorDependentMessage
{
public:
    // Sector (0, 0), indices 0, a zero box, block type 1, Iron, white.
    ChangeBlockMessage();
    ChangeBlockMessage(const Coordinates& sector, int32_t entityIndex, int32_t blockIndex, const glm::vec3& boxCenter,
                       const glm::vec3& boxSize, int32_t blockTypeId, const Material& material, Color color);

    void serialize(IOutDataStream& stream) const override;
    void deserialize(IInDataStream& stream) override;

    int32_t entityIndex = 0;
    int32_t blockIndex = 0;
    glm::vec3 boxCenter{0.0f};
    glm::vec3 boxSize{0.0f};
    int32_t blockTypeId = 1;
    Material material;
    Color color = Color(0xFFFFFFFF);
};
