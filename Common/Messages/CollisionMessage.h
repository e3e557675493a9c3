// Where an entity was and how it moved when it collided: its position and
// velocity as they stand when the message is built.
//
// Byte layout, after the sector header (type int32 19, sector x, y int16 each):
//   entity index       int32
//   position           the EntityPosition's full form (60)
//   rotation axis      vec3 (12)
//   angular speed      float (radians per second)
//   linear velocity    dvec3 (24, world units per second)
// 8 + 4 + 60 + 12 + 4 + 24 = 112 bytes.
//
// A failed read leaves the fields read before it; a half-read message is
// dropped, never applied. Threads: the main thread only; no lock.
#pragma once

#include "Components/EntityPosition.h"
#include "Scene/SectorDependentMessage.h"

#include <cstdint>
#include <glm/vec3.hpp>

class Entity;

class CollisionMessage final : public SectorDependentMessage
{
public:
    // Sector (0, 0), entity index 0, the default position, no motion.
    CollisionMessage();
    // The sector of the entity's scene, its index, a copy of its current
    // position and the values of its velocity. An entity without a position
    // or a velocity component throws the lookup's std::runtime_error
    // ("Component Position not found"); one in no scene throws
    // std::invalid_argument "the entity is in no scene".
    explicit CollisionMessage(const Entity& entity);

    void serialize(IOutDataStream& stream) const override;
    void deserialize(IInDataStream& stream) override;

    int32_t entityIndex = 0;
    EntityPosition position;
    glm::vec3 rotationAxis{0.0f};
    float angularSpeed = 0.0f;
    glm::dvec3 velocity{0.0};
};
