// The fixture of the tests of the 3D debug drawing (lines, boxes, spheres,
// planes): a Rendering of the test's own, whose caches know nothing yet (so
// its first request of each state reaches GL, whatever earlier tests left),
// drawing into a 64 x 64 frame buffer of the test's own, cleared to black,
// with blending, depth test and culling off and a camera the test chooses;
// and the look-up of the pixel where a world point shows. At the end the
// default frame buffer is bound, and blending, depth and culling are as the
// environment's Rendering was initialised with them.
#pragma once

#include "Ildermoor/Rendering/tests/GLTesting.h"
#include "Ildermoor/Rendering/Camera/Camera.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/GL/RenderTarget.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/tests/ScopedRendering.h"
#include "Ildermoor/Rendering/tests/ShaderTesting.h"
#include "Ildermoor/Rendering/tests/TestFrameBuffer.h"
#include "Utilities/Color.h"

#include <cstddef>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <vector>

class DebugDrawTest : public ShaderObjectTest
{
protected:
    static constexpr int targetSide = 64;
    inline static const Color background = Color(0, 0, 0);

    ScopedRendering scopedRendering;
    Rendering& rendering = *scopedRendering;
    TestFrameBuffer screen{targetSide, targetSide};

    DebugDrawTest() { screen.beginFlatDrawing(rendering, background); }

    ~DebugDrawTest() override
    {
        rendering.setRenderTarget(RenderTarget());
        rendering.setBlendMode(Rendering::BlendMode::None);
        rendering.enableZBuffer();
        rendering.glEnable(GL_CULL_FACE);
    }

    void look(const glm::vec3& eye, const glm::vec3& target, const glm::vec3& up)
    {
        Camera camera;
        camera.lookAt(eye, target, up);
        rendering.setCamera(camera);
    }

    void clearScreen() { rendering.clear(background); }

    // The colour of the pixel that the world point falls on (a point off the
    // target fails the test).
    Color colorAt(const std::vector<Color>& pixels, const glm::vec3& point) const
    {
        const glm::ivec2 pixel = pixelOf(point);
        if (!onTarget(pixel))
        {
            ADD_FAILURE() << "the point falls on no pixel of the target";
            return background;
        }
        return pixels[size_t(targetSide - 1 - pixel.y) * targetSide + size_t(pixel.x)];
    }

    // Whether the pixel of the point or one of its eight neighbours has the
    // colour: a line of one pixel's width may fall on either side of a pixel
    // border.
    bool showsNear(const std::vector<Color>& pixels, const glm::vec3& point, const Color& color) const
    {
        const glm::ivec2 centre = pixelOf(point);
        for (int y = centre.y - 1; y <= centre.y + 1; ++y)
            for (int x = centre.x - 1; x <= centre.x + 1; ++x)
                if (onTarget(glm::ivec2(x, y)) && pixels[size_t(targetSide - 1 - y) * targetSide + size_t(x)] == color)
                    return true;
        return false;
    }

private:
    static bool onTarget(const glm::ivec2& pixel)
    {
        return pixel.x >= 0 && pixel.y >= 0 && pixel.x < targetSide && pixel.y < targetSide;
    }

    // Column and row from the top-left corner.
    glm::ivec2 pixelOf(const glm::vec3& point) const
    {
        const glm::vec3 screenPoint = rendering.getCamera().project(point, glm::vec2(float(targetSide)));
        return glm::ivec2(int(screenPoint.x), int(screenPoint.y));
    }
};
