/*
 * Draws billboards into a small frame buffer and checks their orientation, culling, texture
 * binding and the handling of an empty stream. The fixture provides one white particle record and
 * a camera on the positive z axis. Each test has the visualizer turn the records into stream
 * vertices for a chosen eye position, renders the stream, then inspects the pixels or the recorded
 * GL calls.
 */
#include "Ildermoor/Rendering/tests/GLCallRecorder.h"
#include "Ildermoor/Rendering/tests/GLTesting.h"
#include "Ildermoor/Rendering/Drawing/BillboardRenderer.h"
#include "Ildermoor/Rendering/Drawing/BillboardStream.h"
#include "Ildermoor/Rendering/Drawing/BillboardVisualizer.h"
#include "Ildermoor/Rendering/Camera/Camera.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/Textures/Texture.h"
#include "Ildermoor/Rendering/tests/ScopedRendering.h"
#include "Ildermoor/Rendering/tests/ShaderTesting.h"
#include "Ildermoor/Rendering/tests/TestFrameBuffer.h"
#include "Ildermoor/Rendering/tests/TextureTesting.h"

#include "Utilities/Color.h"
#include "Utilities/tests/TemporaryFolder.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <algorithm>
#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

const int billboardTargetSize = 32;

// One billboard of edge 8 at the origin, seen from (0, 0, 10) with up +y:
// it covers about the middle two thirds of a 32 x 32 target.
class BillboardRendererTest : public ShaderObjectTest
{
public:
    // IMG_Init returns the formats that are ready, so 0 means PNG files could not be handled.
    static void SetUpTestSuite() { ASSERT_NE(IMG_Init(IMG_INIT_PNG), 0) << IMG_GetError(); }
    static void TearDownTestSuite() { IMG_Quit(); }

protected:
    TestFrameBuffer frameBuffer{billboardTargetSize, billboardTargetSize};
    ScopedRendering rendering;
    BillboardStream stream{8};
    std::vector<ParticleVertex> records;
    // Holds the address of records, which is therefore declared first. A test changes the
    // particles by editing that vector and filling the stream again.
    BillboardVisualizer visualizer{&records};
    TemporaryFolder folder;

    BillboardRendererTest()
    {
        frameBuffer.beginFlatDrawing(*rendering, Color(0, 0, 0));
        Camera camera;
        camera.lookAt({0, 0, 10}, {0, 0, 0}, {0, 1, 0});
        rendering->setCamera(camera);
        ParticleVertex record;
        record.size = 8.0f;
        record.color = glm::vec4(1.0f);
        records.push_back(record);
    }

    ~BillboardRendererTest() override
    {
        // The destructor body runs while the members still exist, so Rendering has a default
        // target before frameBuffer is destroyed. Culling is switched off because a billboard draw
        // leaves it enabled.
        rendering->setRenderTarget(RenderTarget());
        rendering->glDisable(GL_CULL_FACE);
    }

    // A 2 x 2 image, first row red, green, second row blue, white, as a
    // texture with nearest filtering, so each texel fills its quadrant.
    std::string quadrantImage()
    {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32);
        const uint8_t texels[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
        // Copied row by row because a surface may pad its rows: pitch can be more than the 8 bytes
        // of two texels.
        for (int y = 0; y < 2; ++y)
            std::copy(texels + y * 8, texels + y * 8 + 8, static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
        const std::string path = (folder / "quadrants.png").string();
        writePng(surface, path);
        Texture* texture = rendering->getTexture(path);
        // Relies on getTexture caching by path, so that a renderer given the same path draws with
        // this filter.
        texture->setFiltering(Texture::Filter::Nearest);
        return path;
    }

    // The pixel x, y counted from the top-left corner of the target.
    static Color pixelFromTop(const std::vector<Color>& pixels, int x, int y)
    {
        // The rows read back start at the bottom, so y is turned over: (10, 10) reads index 21 *
        // 32 + 10 = 682.
        return pixels[size_t(billboardTargetSize - 1 - y) * billboardTargetSize + size_t(x)];
    }
};

} // namespace

TEST_F(BillboardRendererTest, AQuadFacingTheCameraSurvivesCullingWithItsTextureUpright)
{
    const BillboardRenderer renderer("texturedcolor", quadrantImage());
    visualizer.fillBillboards(stream, rendering->getCamera().getPosition(), {0, 1, 0});
    // Switched off beforehand so the check at the end can tell a restored state from depth writes
    // simply being turned on.
    rendering->disableZWrite();

    renderer.render(stream);

    const std::vector<Color> pixels = frameBuffer.readColors();
    // 10 and 21 mirror each other about the centre (31 - 10 = 21), so the four samples fall in the
    // four quadrants.
    EXPECT_EQ(pixelFromTop(pixels, 10, 10), Color(255, 0, 0)); // the image's first row at the top
    EXPECT_EQ(pixelFromTop(pixels, 21, 10), Color(0, 255, 0));
    EXPECT_EQ(pixelFromTop(pixels, 10, 21), Color(0, 0, 255));
    EXPECT_EQ(pixelFromTop(pixels, 21, 21), Color(255, 255, 255));
    EXPECT_EQ(pixelFromTop(pixels, 1, 1), Color(0, 0, 0)); // outside the quad
    EXPECT_EQ(pixelFromTop(pixels, 30, 16), Color(0, 0, 0));
    EXPECT_TRUE(isEnabled(GL_CULL_FACE));
    // As the caller left them.
    GLboolean depthWrite = GL_TRUE;
    ::glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrite);
    EXPECT_EQ(depthWrite, GL_FALSE);
    rendering->enableZWrite();
}

TEST_F(BillboardRendererTest, AQuadTurnedAwayFromTheCameraIsCulled)
{
    const BillboardRenderer renderer("monocolor", "");
    visualizer.fillBillboards(stream, {0, 0, -10}, {0, 1, 0}); // faces the far side

    renderer.render(stream);

    const std::vector<Color> pixels = frameBuffer.readColors();
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), Color(0, 0, 0)), long(pixels.size()));

    // The same record and renderer now face the camera and do show up, which proves that the black
    // picture before came from culling and not from a draw that shows nothing at all.
    visualizer.fillBillboards(stream, {0, 0, 10}, {0, 1, 0});
    renderer.render(stream);
    EXPECT_EQ(pixelFromTop(frameBuffer.readColors(), 16, 16), Color(255, 255, 255));
}

TEST_F(BillboardRendererTest, OnlyANonEmptyTexturePathBindsATexture)
{
    // Loaded outside the recorder's lifetime, so texture binds made while loading cannot be
    // mistaken for binds made by the draw.
    const std::string path = quadrantImage();
    visualizer.fillBillboards(stream, {0, 0, 10}, {0, 1, 0});
    const auto bindsATexture = [&](const BillboardRenderer& renderer)
    {
        GLCallRecorder recorder;
        renderer.render(stream);
        const std::vector<std::string> calls = calledFunctions(recorder);
        return std::find(calls.begin(), calls.end(), "glBindTexture") != calls.end();
    };

    EXPECT_FALSE(bindsATexture(BillboardRenderer("monocolor", "")));
    EXPECT_TRUE(bindsATexture(BillboardRenderer("texturedcolor", path)));
}

TEST_F(BillboardRendererTest, AStreamWithoutUsedVerticesMakesNoGLCall)
{
    records.clear();
    visualizer.fillBillboards(stream, {0, 0, 10}, {0, 1, 0});
    const BillboardRenderer renderer("texturedcolor", "data/textures/particle.bmp");
    // With no Rendering to reach, the draw has to return before it asks for one.
    const ScopedRendering noRendering(nullptr);
    GLCallRecorder recorder;

    renderer.render(stream);

    EXPECT_EQ(stream.getNumVerticesUsed(), 0u);
    EXPECT_EQ(recorder.getCalls(), std::vector<std::string>());
}
