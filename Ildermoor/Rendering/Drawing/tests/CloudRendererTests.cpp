/*
 * Renders cloud and noise pictures into textures and cube maps and checks the texels, the GL calls
 * made and the state left behind. The fixture sets up a Rendering that draws to a small screen
 * with depth and alpha blending on; the state tests note the z flags, run a fill and hand the
 * flags to expectStateGivenBack. They clear their targets to a marker colour first, so that
 * unwritten texels can be counted. Call observers see what happens during a fill, and are
 * installed after any set-up whose calls should not count.
 */
#include "Ildermoor/Rendering/tests/BufferTesting.h"
#include "Ildermoor/Rendering/tests/GLCallRecorder.h"
#include "Ildermoor/Rendering/tests/GLTesting.h"
#include "Ildermoor/Rendering/Drawing/CloudRenderer.h"
#include "Ildermoor/Rendering/Textures/CubeTexture.h"
#include "Ildermoor/Rendering/GL/GLCallObserver.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/Textures/PermutationTexture.h"
#include "Ildermoor/Rendering/GL/RenderTarget.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/Textures/Texture.h"
#include "Ildermoor/Rendering/Geometry/Vertex.h"
#include "Ildermoor/Rendering/Geometry/VertexAttributeLocations.h"
#include "Ildermoor/Rendering/Geometry/VertexData.h"
#include "Ildermoor/Rendering/tests/RenderingTestAccess.h"
#include "Ildermoor/Rendering/tests/ScopedRendering.h"
#include "Ildermoor/Rendering/tests/ShaderTesting.h"
#include "Ildermoor/Rendering/tests/TestFrameBuffer.h"
#include "Ildermoor/Rendering/tests/TextureTesting.h"
#include "Utilities/Color.h"
#include "Utilities/Seed.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace
{

// Transparent magenta: no fill writes it (clouds are grey, noise is opaque).
const Color cloudMarker(0, 255, 0, 255);
const int cloudTextureSide = 256;

// The fills start from a frame buffer of the test's own with the z buffer on
// and alpha blending, and must give the target and the z state back.
class CloudRendererTest : public ShaderObjectTest
{
protected:
    // Declared before the screen, so it is constructed first and destroyed last, and the frame
    // buffer comes and goes while this member exists.
    ScopedRendering rendering;
    TestFrameBuffer screen{8, 8};

    CloudRendererTest()
    {
        rendering->setRenderTarget(screen.getTarget());
        rendering->enableZBuffer();
        // Starts from Alpha because the fills are expected to end at None; with None here a fill
        // that ignored blending would pass the check.
        rendering->setBlendMode(Rendering::BlendMode::Alpha);
    }

    // Runs before the members are destroyed, so the screen is no longer the render target when its
    // frame buffer goes.
    ~CloudRendererTest() override { rendering->setRenderTarget(RenderTarget()); }

    // The clouds of the renderer in a new 256 x 256 texture, as RGBA bytes.
    static std::vector<uint8_t> cloudPicture(CloudRenderer& clouds, float size)
    {
        Texture target(cloudTextureSide, cloudTextureSide, GL_RGBA8);
        clouds.render(&target, size);
        return readTexels(target, GL_RGBA, 4);
    }

    // The screen is bound and current again, nothing is left pushed, the z
    // flags are the given ones in the cache and in GL, and blending is off.
    void expectStateGivenBack(const std::pair<bool, bool>& zFlags)
    {
        EXPECT_EQ(rendering->getCurrentRenderTarget(), screen.getTarget());
        EXPECT_EQ(getInteger(GL_FRAMEBUFFER_BINDING), GLint(screen.getName()));
        EXPECT_EQ(RenderingTestAccess::getRenderTargetStackSize(*rendering), 0u);
        // The pair is depth write, then depth test. Cache and GL are compared separately, because
        // a cache that disagreed with GL could make Rendering skip a call that is needed later.
        EXPECT_EQ(RenderingTestAccess::getZBufferFlags(*rendering), zFlags);
        EXPECT_EQ(getInteger(GL_DEPTH_WRITEMASK) == GL_TRUE, zFlags.first);
        EXPECT_EQ(isEnabled(GL_DEPTH_TEST), zFlags.second);
        EXPECT_EQ(RenderingTestAccess::getBlendMode(*rendering), Rendering::BlendMode::None);
        EXPECT_FALSE(isEnabled(GL_BLEND));
    }
};

size_t cloudMarkerTexels(const std::vector<uint8_t>& texels)
{
    size_t count = 0;
    // A texel is four bytes and counts only if all four match, so one changed channel is enough
    // for it to be taken as written.
    for (size_t at = 0; at < texels.size(); at += 4)
        if (texels[at] == cloudMarker.r && texels[at + 1] == cloudMarker.g && texels[at + 2] == cloudMarker.b &&
            texels[at + 3] == cloudMarker.a)
            ++count;
    return count;
}

// The direction that a cube map looks up at the texture coordinates s, t of
// the face: a = 2s - 1 and b = 2t - 1 put back into the face's major axis and
// its two minor axes, as GL selects them.
glm::vec3 cubeLookUpDirection(int face, float s, float t)
{
    const float a = 2.0f * s - 1.0f;
    const float b = 2.0f * t - 1.0f;
    // The order is +X, -X, +Y, -Y, +Z, -Z. On face 0 the middle, s = t = 0.5, gives (1, 0, 0), and
    // s = 1 at the same height gives (1, 0, -1) before normalising.
    const std::array<glm::vec3, CubeTexture::faceCount> directions = {
        glm::vec3(1.0f, -b, -a), glm::vec3(-1.0f, -b, a), glm::vec3(a, 1.0f, b),
        glm::vec3(a, -1.0f, -b), glm::vec3(a, -b, 1.0f),  glm::vec3(-a, -b, -1.0f),
    };
    return glm::normalize(directions[size_t(face)]);
}

// At every indexed draw: the bound frame buffer, whether culling, the depth
// test and blending are on, and the positions in the vertex buffer that the
// position attribute reads.
class CloudDrawSpy final : public GLCallObserver
{
public:
    struct Draw
    {
        GLint frameBuffer = 0;
        bool culling = false;
        bool depthTest = false;
        bool blending = false;
        std::vector<glm::vec3> positions;
    };

    // Install hands back the observer it replaces and the destructor reinstates that one, so
    // observers can nest as long as they end in reverse order. A copy would reinstate it a second
    // time, hence no copying.
    CloudDrawSpy() : previous(GLCallObserver::install(this)) {}
    ~CloudDrawSpy() { GLCallObserver::install(previous); }
    CloudDrawSpy(const CloudDrawSpy&) = delete;
    CloudDrawSpy& operator=(const CloudDrawSpy&) = delete;

    void onCheckedCall(const char* callText) override
    {
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        if (std::string_view(callText).rfind("glDrawElements", 0) != 0)
            return;
        Draw draw;
        draw.frameBuffer = getInteger(GL_FRAMEBUFFER_BINDING);
        draw.culling = isEnabled(GL_CULL_FACE);
        draw.depthTest = isEnabled(GL_DEPTH_TEST);
        draw.blending = isEnabled(GL_BLEND);
        GLint buffer = 0;
        ::glGetVertexAttribiv(LOCATION_POSITION, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &buffer);
        // Takes the whole buffer, not just the vertices that the indices use, so the count can be
        // compared with a complete mesh.
        for (const Vertex& vertex : readBufferRecords<Vertex>(GLuint(buffer)))
            draw.positions.push_back(vertex.position);
        draws.push_back(std::move(draw));
    }

    const std::vector<Draw>& getDraws() const { return draws; }

private:
    GLCallObserver* previous;
    std::vector<Draw> draws;
};

} // namespace

TEST_F(CloudRendererTest, RenderWritesEveryTexelWithGreyCloudsAndGivesTheStateBack)
{
    struct Case
    {
        const char* name;
        std::function<void(Rendering&)> zState;
    };
    const Case cases[] = {
        {"z buffer on", [](Rendering& r) { r.enableZBuffer(); }},
        {"z buffer off", [](Rendering& r) { r.disableZBuffer(); }},
        {"z write without test",
         [](Rendering& r)
         {
             r.enableZWrite();
             r.disableZTest();
         }},
    };
    CloudRenderer clouds(Seed(1));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Texture target(cloudTextureSide, cloudTextureSide, GL_RGBA8);
        target.clear(cloudMarker);
        // Set again for each case, since the render before is expected to leave blending at None.
        rendering->setBlendMode(Rendering::BlendMode::Alpha);
        c.zState(*rendering);
        // Read once the case has set its state. The third case gives write on and test off, a pair
        // that switching both together could not give back.
        const std::pair<bool, bool> zFlags = RenderingTestAccess::getZBufferFlags(*rendering);

        clouds.render(&target, 1.0f);

        const std::vector<uint8_t> texels = readTexels(target, GL_RGBA, 4);
        EXPECT_EQ(cloudMarkerTexels(texels), 0u);
        std::set<uint8_t> densities;
        for (size_t at = 0; at < texels.size(); at += 4)
        {
            // Asserts, so the first bad texel ends the test instead of up to 65536 failures being
            // listed.
            ASSERT_TRUE(texels[at] == texels[at + 1] && texels[at] == texels[at + 2] && texels[at + 3] == 255)
                << "texel " << at / 4 << " is not opaque grey";
            densities.insert(texels[at]);
        }
        // A pattern, not a flat fill.
        EXPECT_GT(densities.size(), 64u);
        expectStateGivenBack(zFlags);
    }
}

// Pictures are compared byte by byte. The same renderer draws twice to show that a render leaves
// nothing behind that alters the next one, and after setSeed it has to match a renderer built with
// that seed.
TEST_F(CloudRendererTest, OneSeedGivesOnePictureAndAnotherSeedOrSizeAnother)
{
    CloudRenderer first(Seed(7));
    CloudRenderer twin(Seed(7));
    CloudRenderer other(Seed(8));

    const std::vector<uint8_t> picture = cloudPicture(first, 2.0f);
    const std::vector<uint8_t> otherPicture = cloudPicture(other, 2.0f);

    EXPECT_EQ(cloudPicture(twin, 2.0f), picture);
    EXPECT_EQ(cloudPicture(first, 2.0f), picture);
    EXPECT_NE(otherPicture, picture);
    EXPECT_NE(cloudPicture(first, 5.0f), picture);
    first.setSeed(Seed(8));
    EXPECT_EQ(first.getSeed(), Seed(8));
    EXPECT_EQ(cloudPicture(first, 2.0f), otherPicture);
}

TEST_F(CloudRendererTest, SetSeedWithTheHeldSeedAndRebuildMakeANewPermutationTexture)
{
    struct Case
    {
        const char* name;
        std::function<void(CloudRenderer&)> step;
    };
    const Case cases[] = {
        {"the held seed again", [](CloudRenderer& clouds) { clouds.setSeed(Seed(5)); }},
        {"rebuild", [](CloudRenderer& clouds) { clouds.rebuildPermutationTexture(); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CloudRenderer clouds(Seed(5));
        const std::vector<uint8_t> picture = cloudPicture(clouds, 1.0f);
        const GLuint oldName = clouds.getPermutationTexture().getName();
        std::vector<std::string> calls;
        {
            // The block limits the recording to the step itself, leaving out the renderer's
            // construction and the pictures drawn before and after.
            const GLCallRecorder recorder;
            c.step(clouds);
            calls = recorder.getCalls();
        }

        // One texture made and one deleted shows that a seed equal to the held one is not skipped
        // as a no-op, and that the old texture does not pile up.
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "glGenTextures(1, &texture)"), 1);
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "glDeleteTextures(1, &texture)"), 1);
        // The new texture was made while the old one still held its name.
        EXPECT_NE(clouds.getPermutationTexture().getName(), oldName);
        EXPECT_EQ(clouds.getSeed(), Seed(5));
        EXPECT_EQ(cloudPicture(clouds, 1.0f), picture);
    }
}

TEST_F(CloudRendererTest, RenderCubeFillsAllSixFacesFromASphereOfRadiusOneOverSizeAndLeavesCullingOn)
{
    struct Case
    {
        const char* name;
        bool cullingBefore;
        std::function<void(CloudRenderer&, CubeTexture&)> fill;
    };
    const Case cases[] = {
        {"clouds, culling off before", false,
         [](CloudRenderer& clouds, CubeTexture& cube) { clouds.renderCloudsCube(&cube, 2.0f); }},
        {"noise, culling on before", true,
         [](CloudRenderer& clouds, CubeTexture& cube) { clouds.renderNoiseCube(&cube, 2.0f); }},
    };
    VertexData sphere;
    // Radius 0.5 is 1 / size for the size 2 that both cases pass; this mesh is the reference for
    // the vertices that the fills draw.
    sphere.createSphere(0.5f, 10, 10);
    CloudRenderer clouds(Seed(11));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CubeTexture cube(32, GL_RGBA);
        cube.clear(cloudMarker);
        // Both starting states are tried because culling is expected to be on afterwards in either
        // case, which is not the same as restoring it.
        if (c.cullingBefore)
            rendering->glEnable(GL_CULL_FACE);
        else
            rendering->glDisable(GL_CULL_FACE);
        rendering->setBlendMode(Rendering::BlendMode::Alpha);
        const std::pair<bool, bool> zFlags = RenderingTestAccess::getZBufferFlags(*rendering);

        CloudDrawSpy spy;
        c.fill(clouds, cube);

        for (int face = 0; face < CubeTexture::faceCount; ++face)
            EXPECT_EQ(cloudMarkerTexels(readCubeFace(cube, face)), 0u) << "face " << face;
        EXPECT_TRUE(isEnabled(GL_CULL_FACE));
        expectStateGivenBack(zFlags);
        // Has to hold before the loop, which indexes the draws by face: one draw per face, in face
        // order, into that face's frame buffer.
        ASSERT_EQ(spy.getDraws().size(), size_t(CubeTexture::faceCount));
        for (int face = 0; face < CubeTexture::faceCount; ++face)
        {
            SCOPED_TRACE(face);
            const CloudDrawSpy::Draw& draw = spy.getDraws()[size_t(face)];
            EXPECT_EQ(draw.frameBuffer, GLint(cube.getFrameBuffer(face)));
            EXPECT_FALSE(draw.culling);
            EXPECT_FALSE(draw.depthTest);
            EXPECT_FALSE(draw.blending);
            ASSERT_EQ(draw.positions.size(), sphere.vertices.size());
            for (size_t i = 0; i < draw.positions.size(); ++i)
                EXPECT_EQ(draw.positions[i], sphere.vertices[i].position) << i;
        }
    }
}

TEST_F(CloudRendererTest, EachCubeFaceLooksOutAlongItsAxisTheRightWayUp)
{
    const int side = 16;
    const int tolerance = 3;
    CloudRenderer clouds(Seed(3));
    CubeTexture cube(side, GL_RGBA);

    clouds.renderCube(&cube, 2.0f, shaderFixtureName("direction"));

    for (int face = 0; face < CubeTexture::faceCount; ++face)
    {
        SCOPED_TRACE(face);
        const std::vector<uint8_t> texels = readCubeFace(cube, face);
        int wrong = 0;
        // Row t, column s: the texel that a look-up along the direction finds.
        for (int t = 0; t < side; ++t)
            for (int s = 0; s < side; ++s)
            {
                // Samples at texel centres: of 16 columns the first has s = 0.5 / 16 = 0.03125,
                // which is a = -0.9375 on the face.
                const glm::vec3 direction =
                    cubeLookUpDirection(face, (float(s) + 0.5f) / float(side), (float(t) + 0.5f) / float(side));
                const uint8_t* texel = &texels[(size_t(t) * size_t(side) + size_t(s)) * 4];
                for (int axis = 0; axis < 3; ++axis)
                {
                    // The direction is expected as a colour, with -1 stored as 0, 0 as 128 after
                    // rounding and 1 as 255. Alpha is not compared.
                    const int expected = int(std::lround((direction[axis] * 0.5f + 0.5f) * 255.0f));
                    // The counter goes up at each mismatch, but only the first three on a face are
                    // reported in words.
                    if (std::abs(int(texel[axis]) - expected) > tolerance && wrong++ < 3)
                        ADD_FAILURE() << "texel " << s << ", " << t << " axis " << axis << " is " << int(texel[axis])
                                      << ", not " << expected;
                }
            }
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(CloudRendererTest, RefusesANullTargetOrAMissingRendererBeforeAnyGLCall)
{
    CloudRenderer clouds(Seed(2));
    Texture texture(4, 4, GL_RGBA8);
    CubeTexture cube(4, GL_RGBA);
    // Starts after the renderer and the textures exist, so their creation is not among the calls.
    const GLCallRecorder recorder;

    EXPECT_THROW(clouds.render(nullptr, 1.0f), std::invalid_argument);
    EXPECT_THROW(clouds.renderCloudsCube(nullptr, 1.0f), std::invalid_argument);
    {
        // Leaves no Rendering current. The targets are not null here, so the missing Rendering is
        // what must cause the throw, and the exception type tells the two refusals apart.
        const ScopedRendering none(nullptr);
        EXPECT_THROW(clouds.render(&texture, 1.0f), std::runtime_error);
        EXPECT_THROW(clouds.renderNoiseCube(&cube, 1.0f), std::runtime_error);
    }

    EXPECT_EQ(recorder.getCalls(), std::vector<std::string>{});
}
