/*
 * Supplies two helpers to the texture classes: the trace line for each allocation and the renderer
 * lookup that a clear makes first.
 */
#include "BaseTexture.h"

#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Utilities/ConsoleLog.h"
#include "Utilities/Logger.h"

#include <ostream>

void BaseTexture::logVideoMemory(int64_t width, int64_t height)
{
    // The 64-bit factors keep 32768 x 32768 x 4 = 4294967296 from overflowing.
    Logger::getInstance().getTraceStream(TraceType::GL)
        << "Allocating texture video memory: " << width * height * 4 << " bytes" << std::endl;
}

Rendering* BaseTexture::getRenderingToClear()
{
    Rendering* rendering = Rendering::getInstance();
    if (rendering == nullptr)
        consoleLog << "Can't clear a texture with Rendering == nullptr" << std::endl;
    return rendering;
}
