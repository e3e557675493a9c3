/*
 * Passes the address and 32-bit length of a stream's written bytes to the CityHash functions,
 * leaving the read and write positions where they are.
 */
#include "DataStreamHash.h"

#include "Utilities/Hashing.h"

#include <string_view>

namespace
{

uint32_t lengthOf(const DataStream& stream)
{
    return static_cast<uint32_t>(stream.getBuffer().size());
}

} // namespace

Hash32 CityHash32(const DataStream& stream)
{
    return CityHash32(std::string_view(stream.getBuffer().data(), lengthOf(stream)));
}

Hash64 hashDataStream(const DataStream& stream, uint64_t seed)
{
    return CityHash64WithSeed(stream.getBuffer().data(), lengthOf(stream), seed);
}
