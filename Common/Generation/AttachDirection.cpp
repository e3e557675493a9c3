/*
 * Writes and reads the two vectors in one fixed order, so both methods must change together.
 */
#include "Generation/AttachDirection.h"

#include "Persistence/ValueEncoding.h"

void AttachDirection::serialize(IOutDataStream& stream) const
{
    stream << from;
    stream << to;
}

void AttachDirection::deserialize(IInDataStream& stream)
{
    stream >> from;
    stream >> to;
}
