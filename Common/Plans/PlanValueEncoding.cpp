/*
 * Writes and reads the small value types of plans field by field, in the same order both ways.
 * Material and Direction share two helpers that narrow to a signed byte and widen it again; the
 * Box operators build on the Direction ones.
 */
#include "PlanValueEncoding.h"

#include "Persistence/ValueEncoding.h"
#include "Plans/ShapeTable.h"

namespace
{

// Both types keep their low eight bits and read back sign-extended.
signed char lowByte(int32_t value)
{
    // A value of 200 is kept as -56 and 300 as 44; only -128 to 127 survive the round trip.
    return static_cast<signed char>(value);
}

int32_t readSignedByte(IInDataStream& stream)
{
    signed char byte = 0;
    stream >> byte;
    return byte;
}

} // namespace

IOutDataStream& operator<<(IOutDataStream& stream, const Material& material)
{
    return stream << lowByte(material.tier);
}

IInDataStream& operator>>(IInDataStream& stream, Material& material)
{
    material = Material(readSignedByte(stream));
    return stream;
}

IOutDataStream& operator<<(IOutDataStream& stream, const Direction& direction)
{
    return stream << lowByte(direction.value);
}

IInDataStream& operator>>(IInDataStream& stream, Direction& direction)
{
    direction.value = readSignedByte(stream);
    return stream;
}

IOutDataStream& operator<<(IOutDataStream& stream, const Box& box)
{
    return stream << box.position << box.size << box.look << box.up << box.type;
}

IInDataStream& operator>>(IInDataStream& stream, Box& box)
{
    // A local takes the fields, so a read that throws halfway cannot leave a half-filled box.
    Box read;
    stream >> read.position >> read.size >> read.look >> read.up >> read.type;
    box = read;
    return stream;
}

void readCheckedBox(IInDataStream& stream, Box& box)
{
    Box read;
    stream >> read;
    // The type is checked first, so a box with a bad type and a bad direction reports the type.
    checkShapeType(read.type);
    // The checking constructor refuses values outside 0..5.
    for (const Direction direction : {read.look, read.up})
        static_cast<void>(Direction(direction.value));
    box = read;
}
