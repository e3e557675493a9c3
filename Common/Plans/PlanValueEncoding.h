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
// No state: any thread, one stream per thread.
#pragma once

#include "Persistence/IInDataStream.h"
#include "Persistence/IOutDataStream.h"
#include "Plans/Direction.h"
#include "Plans/Material.h"

IOutDataStream& operator<<(IOutDataStream& stream, const Material& material);
IInDataStream& operator>>(IInDataStream& stream, Material& material);

IOutDataStream& operator<<(IOutDataStream& stream, const Direction& direction);
IInDataStream& operator>>(IInDataStream& stream, Direction& direction);
