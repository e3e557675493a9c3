/*
 * Writes a trace line with a texture's size in video memory, counting four bytes per pixel.
 */
#include "BaseTexture.h"

#include "Utilities/Logger.h"

#include <ostream>

void BaseTexture::logVideoMemory(int64_t width, int64_t height)
{
    Logger::getInstance().getTraceStream(TraceType::GL)
        << "Allocating texture video memory: " << width * height * 4 << " bytes" << std::endl;
}
