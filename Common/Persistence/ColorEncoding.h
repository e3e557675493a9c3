// Byte form of Color: 4 bytes, the int32 0xAARRGGBB in little-endian order,
// so the stream holds blue, green, red, alpha.
#pragma once

#include "Utilities/Color.h"
#include "ValueEncoding.h"

IOutDataStream& operator<<(IOutDataStream& stream, const Color& color);
IInDataStream& operator>>(IInDataStream& stream, Color& color);

template <> struct encoding::EncodedSize<Color>
{
    static constexpr uint64_t smallest = 4;
};
