// One attach rule of a craft style node: which node (by its index) may be
// attached as a child of a block of the owning node, how many such children
// are obligatory and allowed, the rule's weight among the node's rules, and
// the attachment vector ranges to draw from.
//
// Stream form: index int32, minNumber uint32, maxNumber uint32, probability
// int32, noIntersection 1 byte, mirrorDirection int32, the direction count
// int32, then each direction (24 bytes): 25 + 24 bytes per direction. A plain
// value; no lock.
#pragma once

#include "Generation/AttachDirection.h"
#include "Persistence/Serializable.h"

#include <cstdint>
#include <vector>

class AttachRule : public Serializable
{
public:
    // The target node's index; it may be the owning node's own.
    int32_t index = 0;
    std::vector<AttachDirection> directions;
    // Children of the target that a block must get.
    uint32_t minNumber = 0;
    // Children of the target that a block may get.
    uint32_t maxNumber = 0;
    // The integer weight when a rule is picked; a usable style has it above 0.
    int32_t probability = 0;
    // The attached block must not intersect other blocks.
    bool noIntersection = false;
    // The axis the attachment is mirrored along; -1 for none.
    int32_t mirrorDirection = -1;

    void serialize(IOutDataStream& stream) const override;
    // Replaces the directions by those read. A failed read leaves the fields
    // and directions read before it.
    void deserialize(IInDataStream& stream) override;

    bool operator==(const AttachRule& other) const;
};
