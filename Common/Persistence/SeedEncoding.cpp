/*
 * Passes the seed's value through writeRaw and readRaw; returning the stream lets calls be
 * chained.
 */
#include "SeedEncoding.h"

#include "ValueEncoding.h"

IOutDataStream& operator<<(IOutDataStream& stream, const Seed& seed)
{
    writeRaw(stream, seed.value);
    return stream;
}

IInDataStream& operator>>(IInDataStream& stream, Seed& seed)
{
    readRaw(stream, seed.value);
    return stream;
}
