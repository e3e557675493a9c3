/*
 * Encodes quaternions as four floats and C strings as a length and bytes, the same form the
 * std::string operators use, so a written literal reads back into a std::string.
 */
#include "ValueEncoding.h"

#include <cstring>

IOutDataStream& operator<<(IOutDataStream& stream, const glm::quat& value)
{
    const float components[4] = {value.x, value.y, value.z, value.w};
    stream.put(components, sizeof(components));
    return stream;
}

IInDataStream& operator>>(IInDataStream& stream, glm::quat& value)
{
    float components[4];
    stream.take(components, sizeof(components));
    value.x = components[0];
    value.y = components[1];
    value.z = components[2];
    value.w = components[3];
    return stream;
}

IOutDataStream& operator<<(IOutDataStream& stream, const char* value)
{
    // Counting stops at the first zero byte, so value must be non-null and zero-terminated.
    const auto length = uint32_t(std::strlen(value));
    writeRaw(stream, length);
    stream.put(value, length);
    return stream;
}
