// A HUD element's drawing read back: drawn into a frame buffer of the test's
// own over a background, rows from the top, and saved as <name>.png to look
// at when VANTREL_PICTURE_FOLDER is set. The back buffer is the target again
// afterwards.
#pragma once

#include "Ildermoor/Client/tests/ClientTesting.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/tests/TestFrameBuffer.h"
#include "Utilities/Color.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

inline std::vector<Color> drawnHudPicture(int width, int height, const Color& background,
                                          const std::function<void()>& draw, const std::string& name)
{
    Rendering& rendering = *Rendering::getInstance();
    std::vector<Color> rows;
    {
        TestFrameBuffer buffer(width, height);
        buffer.beginFlatDrawing(rendering, background);
        // As the frame's overlay draws: blending on.
        rendering.glEnable(GL_BLEND);
        draw();
        const std::vector<Color> bottomUp = buffer.readColors();
        std::vector<uint8_t> bytes;
        for (const Color& c : bottomUp)
            bytes.insert(bytes.end(), {c.r, c.g, c.b, c.a});
        saveClientPicture(bytes, width, height, name);
        for (int y = height - 1; y >= 0; --y)
            rows.insert(rows.end(), bottomUp.begin() + y * width, bottomUp.begin() + (y + 1) * width);
    }
    rendering.setRenderTarget(rendering.getBackBuffer());
    return rows;
}

// Red, green and blue all above (below) the level.
inline bool hudPixelAbove(const Color& c, int level)
{
    return c.r > level && c.g > level && c.b > level;
}

inline bool hudPixelBelow(const Color& c, int level)
{
    return c.r < level && c.g < level && c.b < level;
}
