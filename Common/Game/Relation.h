// How a faction stands towards one other faction: the other's index and the
// relation level (a signed number, higher is friendlier; RelationLevel.h names
// and colours it).
//
// Stream form, 8 bytes: faction int32, level int32. A list of relations is
// written by its owner as an int32 count and the records. A failed read leaves
// the record unchanged.
//
// A plain value: copy it freely; one thread at a time per object.
#pragma once

#include "Persistence/Serializable.h"

#include <cstdint>

class Relation : public Serializable
{
public:
    int32_t faction = 0;
    int32_t level = 0;

    Relation() = default;
    Relation(int32_t faction, int32_t level) : faction(faction), level(level) {}

    void serialize(IOutDataStream& stream) const override;
    void deserialize(IInDataStream& stream) override;

    bool operator==(const Relation& other) const { return faction == other.faction && level == other.level; }
};
