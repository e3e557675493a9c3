// A range of attachment vectors of an attach rule: the plan generator draws
// each component of the vector between from and to (plan units).
//
// Stream form: from, then to, three float32 each (24 bytes). A plain value;
// no lock.
#pragma once

#include "Persistence/Serializable.h"

#include <glm/vec3.hpp>

class AttachDirection : public Serializable
{
public:
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};

    AttachDirection() = default;
    AttachDirection(const glm::vec3& from, const glm::vec3& to) : from(from), to(to) {}

    void serialize(IOutDataStream& stream) const override;
    // A failed read leaves the vectors read before it.
    void deserialize(IInDataStream& stream) override;

    bool operator==(const AttachDirection& other) const { return from == other.from && to == other.to; }
};
