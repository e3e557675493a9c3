// Pictures of what building mode draws: drawn into a black frame buffer of
// the test's own on the test client's context, as the frame's overlay draws
// (alpha blending on), and read back with the top row first.
#pragma once

#include "Ildermoor/Building/tests/BuildingTesting.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/tests/TestFrameBuffer.h"
#include "Utilities/Color.h"

#include <functional>
#include <string>
#include <vector>

struct BuildingPicture
{
    int width = 0;
    int height = 0;
    std::vector<Color> pixels;

    const Color& at(int x, int y) const { return pixels[std::size_t(y * width + x)]; }
    int count(const std::function<bool(const Color&)>& matches) const
    {
        int found = 0;
        for (const Color& pixel : pixels)
            found += matches(pixel) ? 1 : 0;
        return found;
    }
};

// Saved as <name>.png to look at when VANTREL_PICTURE_FOLDER is set.
inline BuildingPicture drawBuildingPicture(int width, int height, const std::function<void()>& draw,
                                           const std::string& name = "")
{
    Rendering& rendering = *Rendering::getInstance();
    BuildingPicture picture{width, height, {}};
    {
        TestFrameBuffer buffer(width, height);
        buffer.beginFlatDrawing(rendering, Color(255, 0, 0, 0));
        rendering.glEnable(GL_BLEND);
        rendering.setBlendMode(Rendering::BlendMode::Alpha);
        draw();
        picture.pixels = rowsFromTheTop(buffer.readColors(), width, height, name);
    }
    rendering.setRenderTarget(rendering.getBackBuffer());
    return picture;
}
