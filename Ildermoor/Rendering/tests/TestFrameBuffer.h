// A frame buffer of its own for a test to draw into and read back: 8-bit RGBA
// colour and 24-bit depth, both render buffers of the given size.
#pragma once

#include "Ildermoor/Rendering/GL/GLTypes.h"
#include "Ildermoor/Rendering/GL/RenderTarget.h"
#include "Utilities/Color.h"

#include <vector>

class Rendering;

class TestFrameBuffer
{
public:
    TestFrameBuffer(int width, int height);
    ~TestFrameBuffer();
    TestFrameBuffer(const TestFrameBuffer&) = delete;
    TestFrameBuffer& operator=(const TestFrameBuffer&) = delete;

    GLuint getName() const { return frameBuffer; }
    // The whole buffer as a render target.
    RenderTarget getTarget() const;
    // Makes the buffer the rendering's target with blending, depth test and
    // face culling off, so that drawn colours arrive as they are, and clears
    // it to the background.
    void beginFlatDrawing(Rendering& rendering, const Color& background) const;

    // Every pixel, row by row from the lower left.
    std::vector<Color> readColors() const;
    std::vector<float> readDepths() const;

private:
    int width;
    int height;
    GLuint frameBuffer = 0;
    GLuint colorBuffer = 0;
    GLuint depthBuffer = 0;

    template <typename Value> std::vector<Value> read(GLenum format, GLenum type, int valuesPerPixel) const;
};
