// Hashes of a whole DataStream: the seeds of generated content come from the
// serialised description of what is generated, so they depend on every byte
// of the encoding, in order.
//
// Both hash all bytes of the buffer, from the first to the last, whatever the
// read and write positions; the length enters as 32 bits. Pure; a stream must
// not be written by another thread meanwhile.
#pragma once

#include "DataStream.h"
#include "Utilities/Hash32.h"
#include "Utilities/Hash64.h"

#include <cstdint>

// The 32-bit CityHash of the stream's bytes.
Hash32 CityHash32(const DataStream& stream);

// The seeded 64-bit CityHash of the stream's bytes; an empty stream gives the
// hash of the empty text with that seed.
Hash64 hashDataStream(const DataStream& stream, uint64_t seed);
