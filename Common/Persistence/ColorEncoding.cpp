/*
 * Streams a colour as its packed 32-bit value, and rebuilds it from that value when reading.
 */
#include "ColorEncoding.h"

#include "ValueEncoding.h"

IOutDataStream& operator<<(IOutDataStream& stream, const Color& color)
{
    return stream << color.toInt();
}

IInDataStream& operator>>(IInDataStream& stream, Color& color)
{
    uint32_t argb = 0;
    stream >> argb;
    color = Color(argb);
    return stream;
}
