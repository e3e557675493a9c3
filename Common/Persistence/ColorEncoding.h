// Byte form of Color: 4 bytes, the int32 0xAARRGGBB in little-endian order,
// so the stream holds blue, green, red, alpha.
#pragma once

#include "IInDataStream.h"
#include "IOutDataStream.h"
#include "Utilities/Color.h"

IOutDataStream& operator<<(IOutDataStream& stream, const Color& color);
IInDataStream& operator>>(IInDataStream& stream, Color& color);
