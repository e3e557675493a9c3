/*
 * Hashes the bytes before the terminating zero with the same steps as stringHashOf.
 */
#include "StringHash.h"

uint32_t stringHash(const char* text)
{
    if (!text)
        return 0;
    uint32_t h = 5381;
    for (const char* c = text; *c; ++c)
    {
        const uint32_t byte = static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*c)));
        h ^= (h << 5) ^ byte;
    }
    return h;
}
