#include "Ildermoor/Rendering/tests/GLCallRecorder.h"
#include "Ildermoor/Rendering/tests/GLTesting.h"
#include "Ildermoor/Rendering/Camera/Camera.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/Drawing/PointSpriteRenderer.h"
#include "Ildermoor/Rendering/Shaders/Shader.h"
#include "Ildermoor/Rendering/Geometry/VertexStream.h"
#include "Ildermoor/Rendering/tests/ScopedRendering.h"
#include "Ildermoor/Rendering/tests/ShaderTesting.h"
#include "Ildermoor/Rendering/tests/TestFrameBuffer.h"
#include "Ildermoor/Rendering/tests/UniformTesting.h"

#include "Utilities/Color.h"

#include <glm/gtc/type_ptr.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

// One white particle of size 2 at the origin, seen from (0, 0, 10) with up
// +y: a sprite of 2 * height / 10 pixels around the target's centre.
class PointSpriteRendererTest : public ShaderObjectTest
{
protected:
    ScopedRendering rendering;
    VertexStream<ParticleVertex> stream{1};
    const PointSpriteRenderer renderer{"spark", "data/textures/star2.bmp"};

    PointSpriteRendererTest()
    {
        Camera camera;
        camera.lookAt({0, 0, 10}, {0, 0, 0}, {0, 1, 0});
        rendering->setCamera(camera);
        stream.lock()[0].size = 2.0f;
        stream.lock()[0].color = glm::vec4(1.0f);
        stream.unlock(1);
    }

    ~PointSpriteRendererTest() override
    {
        rendering->setRenderTarget(RenderTarget());
        ::glBindVertexArray(0);
    }
};

} // namespace

TEST_F(PointSpriteRendererTest, DrawsARoundSpriteAroundTheParticlesProjection)
{
    const int size = 64; // the sprite: 12.8 pixels across, centred on pixel 32
    TestFrameBuffer frameBuffer(size, size);
    frameBuffer.beginFlatDrawing(*rendering, Color(0, 0, 0));

    renderer.render(stream);

    const std::vector<Color> pixels = frameBuffer.readColors();
    // The red channel of pixel x, y from the lower left (all three channels
    // are equal); alpha fades with them.
    const auto red = [&](int x, int y) { return int(pixels[size_t(y * size + x)].r); };
    EXPECT_GT(red(32, 32), 200); // the centre, nearly white
    EXPECT_GT(red(35, 32), 0);   // within the glow
    EXPECT_GT(red(32, 29), 0);
    EXPECT_EQ(red(37, 37), 0); // a corner of the sprite's square, outside its circle
    EXPECT_EQ(red(42, 32), 0); // beyond the sprite
    EXPECT_EQ(red(0, 0), 0);
    EXPECT_FALSE(isEnabled(GL_POINT_SPRITE));
    EXPECT_FALSE(isEnabled(GL_PROGRAM_POINT_SIZE));
}

TEST_F(PointSpriteRendererTest, GivesTheShaderTheCameraAndTheHeightOfTheCurrentTarget)
{
    TestFrameBuffer large(64, 48);
    TestFrameBuffer small(16, 12);
    const GLuint program = Shader("pointsprite", "spark").getName();
    ASSERT_NE(program, 0u);

    rendering->setRenderTarget(large.getTarget());
    renderer.render(stream);
    EXPECT_EQ(uniformValue<float>(program, "screenHeight"), 48.0f);

    rendering->setRenderTarget(small.getTarget());
    renderer.render(stream);
    EXPECT_EQ(uniformValue<float>(program, "screenHeight"), 12.0f);

    EXPECT_EQ(uniformValue<glm::vec3>(program, "eye"), glm::vec3(0, 0, 10));
    // The view applies first: projection times view as column vectors.
    const Camera& camera = rendering->getCamera();
    const glm::mat4 expected = static_cast<const glm::mat4&>(camera.getProjectionMatrix()) *
                               static_cast<const glm::mat4&>(camera.getViewMatrix());
    EXPECT_EQ(uniformValue<glm::mat4>(program, "mWorldViewProjection"), expected);
}

TEST_F(PointSpriteRendererTest, AnEmptyStreamMakesNoShaderAndNoGLCall)
{
    stream.unlock(0);
    const ScopedRendering noRendering(nullptr);
    GLCallRecorder recorder;

    renderer.render(stream);

    EXPECT_EQ(recorder.getCalls(), std::vector<std::string>());
}
