// Byte form of a random Seed: the 8 bytes of its value, little-endian, in one
// write or read. A failed read leaves the seed unchanged.
#pragma once

#include "IInDataStream.h"
#include "IOutDataStream.h"
#include "Utilities/Seed.h"

IOutDataStream& operator<<(IOutDataStream& stream, const Seed& seed);
IInDataStream& operator>>(IInDataStream& stream, Seed& seed);
