/*
 * Stores an attach rule in a stream, reads it back and compares two rules. The scalar fields go
 * first and the directions follow their count, so the reader must take the fields in exactly the
 * writer's order.
 */
#include "Generation/AttachRule.h"

#include "Persistence/ValueEncoding.h"

void AttachRule::serialize(IOutDataStream& stream) const
{
    stream << index;
    stream << minNumber;
    stream << maxNumber;
    stream << probability;
    stream << noIntersection;
    stream << mirrorDirection;
    // The cast fixes the count at four bytes, whatever the width of size_t.
    stream << int32_t(directions.size());
    for (const AttachDirection& direction : directions)
        direction.serialize(stream);
}

void AttachRule::deserialize(IInDataStream& stream)
{
    // Without this, reading into a rule already in use would append to its old directions.
    directions.clear();
    stream >> index;
    stream >> minNumber;
    stream >> maxNumber;
    stream >> probability;
    stream >> noIntersection;
    stream >> mirrorDirection;
    int32_t count = 0;
    // A zero or negative count leaves the directions empty, as the loop below then does not run.
    stream >> count;
    // Appended one by one when read whole: a damaged count runs out of bytes
    // before it can claim memory.
    for (int32_t i = 0; i < count; ++i)
    {
        AttachDirection direction;
        direction.deserialize(stream);
        directions.push_back(direction);
    }
}

bool AttachRule::operator==(const AttachRule& other) const
{
    // Directions are compared in list order and their floats exactly, so the same ranges in
    // another order make the rules unequal.
    return index == other.index && directions == other.directions && minNumber == other.minNumber &&
           maxNumber == other.maxNumber && probability == other.probability && noIntersection == other.noIntersection &&
           mirrorDirection == other.mirrorDirection;
}
