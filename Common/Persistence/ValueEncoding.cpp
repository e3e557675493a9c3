#include "ValueEncoding.h"

#include <cstring>

IOutDataStream& operator<<(IOutDataStream& stream, const glm::quat& value)
{
    const float components[4] = {value.x, value.y, value.z, value.w};
    stream.write(components, sizeof(components));
    return stream;
}

IInDataStream& operator>>(IInDataStream& stream, glm::quat& value)
{
    float components[4];
    stream.read(components, sizeof(components));
    value.x = components[0];
    value.y = components[1];
    value.z = components[2];
    value.w = components[3];
    return stream;
}

static void writeText(IOutDataStream& stream, const char* text, size_t length)
{
    writeRaw(stream, uint32_t(length));
    stream.write(text, uint32_t(length));
}

IOutDataStream& operator<<(IOutDataStream& stream, const std::string& value)
{
    writeText(stream, value.data(), value.size());
    return stream;
}

IOutDataStream& operator<<(IOutDataStream& stream, const char* value)
{
    writeText(stream, value, std::strlen(value));
    return stream;
}

IInDataStream& operator>>(IInDataStream& stream, std::string& value)
{
    uint32_t length = 0;
    readRaw(stream, length);
    value.clear();
    readBytes(stream, value, length);
    return stream;
}
