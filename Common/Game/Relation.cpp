/*
 * Streams a relation as two int32 values, reading both into locals before either field changes.
 */
#include "Relation.h"

#include "Persistence/ValueEncoding.h"

void Relation::serialize(IOutDataStream& stream) const
{
    stream << faction << level;
}

void Relation::deserialize(IInDataStream& stream)
{
    int32_t readFaction = 0;
    int32_t readLevel = 0;
    stream >> readFaction >> readLevel;
    faction = readFaction;
    level = readLevel;
}
