/*
 * Adapts the CityHash functions to the signed hash types and adds a simple byte-by-byte mixer that
 * continues from the hash it is given.
 */
#include "Hashing.h"

#include "Utilities/CityHash.h"

Hash32 CityHash32(std::string_view text)
{
    return Hash32{static_cast<int32_t>(city::CityHash32(text.data(), text.size()))};
}

Hash64 CityHash64WithSeed(std::string_view text, uint64_t seed)
{
    return CityHash64WithSeed(text.data(), text.size(), seed);
}

void hashBytes(Hash64& hash, const void* bytes, std::size_t length)
{
    // Unsigned arithmetic, so that the bits shifted out are simply dropped.
    uint64_t h = static_cast<uint64_t>(hash.value);
    const auto* byte = static_cast<const signed char*>(bytes);
    for (std::size_t i = 0; i < length; ++i)
    {
        const uint64_t c = static_cast<uint64_t>(static_cast<int64_t>(byte[i]));
        // From hash 0, byte 97 gives 97; byte 98 then gives 97 ^ 98 ^ 3104 = 3107.
        h ^= c ^ (h << 5);
    }
    hash.value = static_cast<int64_t>(h);
}
