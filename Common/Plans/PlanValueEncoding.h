// Byte forms of the small value types of block plans, beside the value
// encodings of Persistence (which sits below this layer and cannot know them).
//
// Material: one byte, the tier. Reading takes the byte as signed (0x80..0xFF
// are negative) and builds the Material through its checking constructor, so
// a bad byte throws std::invalid_argument "Invalid material type: <value>"
// and leaves the target unchanged.
//
// Direction: one byte, the value. Reading stores the sign-extended byte as it
// is, without a range check; the operations that interpret it refuse it later.
//
// Box: 30 bytes, position (three float32), size (three float32), look and up
// (one signed byte each, as above) and the type (int32), in this order: the
// type comes after the directions, unlike its place in memory. operator>>
// stores every value as read; readCheckedBox is the reader for data from
// files, which refuses a type or direction out of range.
//
// No state: any thread, one stream per thread.
#pragma once

#include "Persistence/IInDataStream.h"
#include "Persistence/IOutDataStream.h"
#include "Plans/Box.h"
#include "Plans/Direction.h"
#include "Plans/Material.h"

IOutDataStream& operator<<(IOutDataStream& stream, const Material& material);
IInDataStream& operator>>(IInDataStream& stream, Material& material);

IOutDataStream& operator<<(IOutDataStream& stream, const Direction& direction);
IInDataStream& operator>>(IInDataStream& stream, Direction& direction);

IOutDataStream& operator<<(IOutDataStream& stream, const Box& box);
IInDataStream& operator>>(IInDataStream& stream, Box& box);
// Reads the 30 bytes like operator>> and then refuses a type outside 0..5
// with std::runtime_error "unknown SAT shape type: <type>" and a look or up
// outside 0..5 with std::invalid_argument "Invalid direction type: <value>".
// A refused or failed read leaves the box unchanged; the 30 bytes are
// consumed either way.
void readCheckedBox(IInDataStream& stream, Box& box);
