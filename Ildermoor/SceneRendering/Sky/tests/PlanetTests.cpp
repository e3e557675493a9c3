/*
 * These tests check a planet's rotation, halo geometry, halo placement and drawing against
 * hand-computed values. The ones declared with TEST work on plain numbers: update steps, the
 * halo's vertex data and the matrix from haloTransform. The PlanetTest ones draw with the
 * fixture's rendering object and judge the result by recorded draw calls or by pixels read back.
 * The drawing tests set the camera and target first, then render, then read, because both recorder
 * and pixels show just what happened up to that moment. Several also confirm that depth flags,
 * culling and the camera or render target stacks come back as they were.
 */
#include "BackdropTesting.h"

#include "Ildermoor/Rendering/Textures/CubeTexture.h"
#include "Ildermoor/Rendering/Geometry/VertexData.h"
#include "Ildermoor/Rendering/tests/GLTesting.h"
#include "Ildermoor/Rendering/tests/RenderingTestAccess.h"
#include "Ildermoor/Rendering/tests/TextureTesting.h"
#include "Ildermoor/SceneRendering/Sky/AsteroidBelt.h"
#include "Utilities/Matrix.h"
#include "Utilities/Seed.h"
#include "Utilities/Transforms.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace
{

using PlanetTest = BackdropTest;

// A tolerance of 0.0f demands equal components, since EXPECT_NEAR accepts a difference up to and
// including its bound. The halo test uses this for the position, which must come through
// unchanged.
void expectPlanetVectorNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance)
{
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_NEAR(actual[axis], expected[axis], tolerance) << "axis " << axis;
}

bool planetMatrixHasNaN(const Matrix& matrix)
{
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            if (std::isnan(matrix[column][row]))
                return true;
    return false;
}

// Each channel must exceed 240, so slightly dimmed white still counts while a shaded or tinted
// pixel does not. Alpha is ignored.
bool isPlanetWhite(const Color& color)
{
    return color.r > 240 && color.g > 240 && color.b > 240;
}

} // namespace

TEST(Planet, TurnsByThreeRadiansInAThousandSeconds)
{
    // A thousand steps of one second must add up to 3 radians, which is 0.003 radians a step. The
    // tolerance of 1e-4 leaves room for the rounding that builds up over the steps. Turning the
    // other way would still be caught: sin(3) is about 0.141 and sin(-3) about -0.141.
    WhitePlanet planet(2.0f);
    for (int second = 0; second < 1000; ++second)
        planet.update(1.0f);

    const Matrix expected = rotate(Matrix(), 3.0f, glm::vec3(0.0f, 1.0f, 0.0f));
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            EXPECT_NEAR(planet.getOrientation()[column][row], expected[column][row], 1e-4f) << column << ", " << row;
}

TEST(Planet, TheHaloNormalsBendHalfWayUpAndTheRingFadesOutward)
{
    const float size = 4.0f;
    const VertexData halo = Planet::haloData(size);

    // Ring and disc, each two-faced with 100 divisions of two vertices.
    ASSERT_EQ(halo.vertices.size(), 800u);
    // Of the 800 vertices the first 400 belong to the ring and the rest to the disc, and within
    // both an even index is the inner vertex and an odd one the outer. Half of the disc's 400
    // vertices therefore sit in the centre, which gives the 200 expected at the end.
    int centres = 0;
    for (std::size_t i = 0; i < halo.vertices.size(); ++i)
    {
        const FullVertex& vertex = halo.vertices[i];
        const float radius = glm::length(vertex.position);
        // The centre has no outward direction, and dividing by its radius would give NaN, so its
        // normal is expected straight up. Elsewhere the normal lies midway between outward and up:
        // a vertex on the x axis gets about (0.707, 0.707, 0).
        if (radius == 0.0f)
        {
            ++centres;
            EXPECT_EQ(vertex.normal, glm::vec3(0.0f, 1.0f, 0.0f));
        }
        else
            expectPlanetVectorNear(vertex.normal,
                                   glm::normalize(vertex.position / radius + glm::vec3(0.0f, 1.0f, 0.0f)), 1e-6f);
        // With size 4 the ring runs from 4 / 2.01, about 1.99, out to 0.55 * 4 = 2.2. The disc
        // ends at the same 1.99, so the two meet without a gap. Just the ring's outer vertices are
        // transparent black, which makes the colour fade from opaque white across the ring.
        const bool ringOuter = i < 400 && i % 2 == 1;
        EXPECT_NEAR(radius, ringOuter ? 0.55f * size : (i < 400 || i % 2 == 1 ? size / 2.01f : 0.0f), 1e-5f) << i;
        EXPECT_EQ(vertex.color, ringOuter ? Color(0, 0, 0, 0) : Color(255, 255, 255, 255)) << i;
    }
    EXPECT_EQ(centres, 200);
}

TEST(Planet, TheHaloFacesTheCameraAndIsScaledToMeetTheOutline)
{
    const glm::vec3 planet(1.0f, 2.0f, 3.0f);
    const float size = 2.0f; // radius 1
    struct Case
    {
        glm::vec3 camera;
        bool drawn;
    };
    // clang-format off
    const Case cases[] = {
        {planet + glm::vec3(0, 0, 4), true},
        {planet + glm::vec3(3, -2, 1), true},
        {planet + glm::vec3(0, 1000, 0), true}, // far: k tends to 1
        {planet + glm::vec3(1, 0, 0), false},   // on the surface
        {planet + glm::vec3(0.3f, 0, 0.2f), false},
        {planet, false},
    };
    // clang-format on
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.camera.x << ", " << c.camera.y << ", " << c.camera.z);
        const std::optional<Matrix> halo = Planet::haloTransform(c.camera, planet, size);
        // This has to be an ASSERT: it leaves the test when the optional is unexpectedly empty,
        // before the lines below dereference it.
        ASSERT_EQ(halo.has_value(), c.drawn);
        if (!c.drawn)
            continue;
        // For the camera 4 units away k is 4 / sqrt(15), about 1.033, so the halo is drawn a
        // little larger than the sphere. At g = 1 the divisor becomes 0 and below that the root is
        // taken of a negative number, which is why the cases on or within the surface expect no
        // matrix.
        const float g = glm::distance(c.camera, planet);
        // The rim of radius R at scale k lies on the cone of the outline: k = g / sqrt(g^2 - R^2).
        const float k = g / std::sqrt(g * g - 1.0f);
        EXPECT_FALSE(planetMatrixHasNaN(*halo));
        expectPlanetVectorNear(halo->getPosition(), planet, 0.0f);
        expectPlanetVectorNear(halo->getUp(), k * glm::normalize(c.camera - planet), 1e-5f);
        EXPECT_NEAR(glm::dot(halo->getRight(), halo->getUp()), 0.0f, 1e-5f);
        EXPECT_NEAR(glm::dot(halo->getLook(), halo->getUp()), 0.0f, 1e-5f);
    }
}

TEST(Planet, ACameraStraightAboveCollapsesTheHaloWithoutNaN)
{
    // Above and below the planet the view direction is parallel to the y axis. The matrix must
    // still exist, with look and right shrunk to exact zero vectors and an up vector that stays
    // usable, instead of NaN from normalizing a zero length.
    for (const float above : {5.0f, -5.0f})
    {
        SCOPED_TRACE(above);
        const std::optional<Matrix> halo = Planet::haloTransform(glm::vec3(0.0f, above, 0.0f), glm::vec3(0.0f), 2.0f);
        ASSERT_TRUE(halo.has_value());
        EXPECT_FALSE(planetMatrixHasNaN(*halo));
        EXPECT_EQ(halo->getLook(), glm::vec3(0.0f));
        EXPECT_EQ(halo->getRight(), glm::vec3(0.0f));
        EXPECT_NE(halo->getUp(), glm::vec3(0.0f));
    }
}

TEST_F(PlanetTest, WithoutBeltAndAtmosphereDrawsOnlyItsSphereAndNothingOutOfView)
{
    WhitePlanet planet(2.0f);
    planet.setPosition({0.0f, 0.0f, -6.0f});
    const LightSetup light = lightAlong({0, -1, 0});
    rendering->enableZBuffer();

    // The planet at z = -6 lies straight ahead here and straight behind in the second look further
    // down, so the same planet gives one draw and then none.
    lookFrom(glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, -1.0f));
    {
        const GLCallRecorder recorder;
        planet.render(light);
        EXPECT_EQ(drawsIn(recorder), 1);
    }
    EXPECT_EQ(RenderingTestAccess::getZBufferFlags(*rendering), std::make_pair(true, true));
    EXPECT_TRUE(isEnabled(GL_DEPTH_TEST));
    EXPECT_EQ(RenderingTestAccess::getCameraStackSize(*rendering), 0u);

    lookFrom(glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 1.0f));
    const GLCallRecorder recorder;
    planet.render(light);
    EXPECT_EQ(drawsIn(recorder), 0);
}

TEST_F(PlanetTest, DrawsTheFarHalfOfItsBeltBeforeTheSphereAndTheNearHalfAfter)
{
    const int side = 128;
    WhitePlanet planet(2.0f);
    planet.setBelt(std::make_unique<AsteroidBelt>(2.0f, Seed(uint64_t(5))));
    // Slightly above the ring plane: the ring's near half crosses the lower
    // part of the sphere, its far half the upper part.
    const glm::vec3 eye(0.0f, 1.2f, 6.0f);
    lookFrom(eye, glm::vec3(0.0f), 0.6f);
    const TestFrameBuffer target(side, side);
    target.beginFlatDrawing(*rendering, Color(0, 0, 0));

    planet.render(lightAlong({0, -1, 0}));
    const std::vector<Color> pixels = target.readColors();

    // The rows where each half of the ring crosses the middle column, inside
    // the sphere's outline; row 0 at the bottom.
    const Camera& camera = rendering->getCamera();
    const glm::vec2 screen(side, side);
    // project counts y from the top while the pixels are read from the bottom row up, so the row
    // is flipped: a projected y of 100 becomes row 128 - 1 - 100 = 27.
    const auto rowOf = [&](float z) { return side - 1 - int(camera.project({0.0f, 0.0f, z}, screen).y); };
    int nearBelt = 0;
    int nearRows = 0;
    // Nearer points of the ring plane appear lower on the screen, so z = 2.5 gives the smaller row
    // and the loop climbs towards z = 1.5. A pixel that is not white means that the belt covers
    // the sphere there.
    for (int row = rowOf(2.5f) + 1; row < rowOf(1.5f); ++row, ++nearRows)
        nearBelt += isPlanetWhite(pixelAt(pixels, side, side / 2, row)) ? 0 : 1;
    int farRows = 0;
    for (int row = rowOf(-1.5f) + 1; row < rowOf(-2.5f); ++row, ++farRows)
        EXPECT_TRUE(isPlanetWhite(pixelAt(pixels, side, side / 2, row))) << "row " << row;
    // Without these minimums an empty range of rows would let the loops above pass without having
    // looked at a pixel.
    ASSERT_GE(nearRows, 5);
    ASSERT_GE(farRows, 2);
    // Gaps between asteroids may let the sphere through, so three quarters of the rows are enough;
    // with 5 rows the integer division asks for 3. The far half gets no such allowance, as the
    // sphere has to hide it entirely.
    EXPECT_GE(nearBelt, nearRows * 3 / 4);
    // The sphere itself between the two halves; the ring beside the sphere over the black background.
    EXPECT_TRUE(isPlanetWhite(pixelAt(pixels, side, side / 2, (rowOf(1.5f) + rowOf(-1.5f)) / 2)));
    const glm::vec3 beside = camera.project({-2.0f, 0.0f, 0.0f}, screen);
    EXPECT_GT(pixelAt(pixels, side, int(beside.x), side - 1 - int(beside.y)).r, 0);
}

TEST_F(PlanetTest, TheHaloGlowsAroundThePlanetOnItsSunnySide)
{
    const int side = 128;
    WhitePlanet planet(2.0f);
    planet.giveAtmosphere(Color(0, 255, 0));
    lookFrom(glm::vec3(0.0f, 0.0f, 6.0f), glm::vec3(0.0f), 0.6f);
    const TestFrameBuffer target(side, side);
    target.beginFlatDrawing(*rendering, Color(0, 0, 0));

    // The sun to the right (light travelling along -x).
    planet.renderAtmosphere(lightAlong({-1, 0, 0}), Color(0, 255, 0));
    const std::vector<Color> pixels = target.readColors();

    const Camera& camera = rendering->getCamera();
    // Just outside the outline, where the ring of the halo begins to fade.
    const glm::vec3 rim = camera.project({1.04f, 0.0f, 0.0f}, glm::vec2(side, side));
    const glm::vec3 shadowRim = camera.project({-1.04f, 0.0f, 0.0f}, glm::vec2(side, side));
    const Color& sunny = pixelAt(pixels, side, int(rim.x), side / 2);
    const Color& shaded = pixelAt(pixels, side, int(shadowRim.x), side / 2);
    EXPECT_GT(sunny.g, 100);
    EXPECT_EQ(sunny.r, 0);
    EXPECT_GT(sunny.g, shaded.g);
    EXPECT_EQ(pixelAt(pixels, side, 0, 0).g, 0) << "nothing beyond 0.55 sizes";
}

TEST_F(PlanetTest, ACameraOnOrInsideThePlanetDrawsNoHalo)
{
    WhitePlanet planet(2.0f);
    planet.giveAtmosphere(Color(255, 255, 255));
    for (const float distance : {1.0f, 0.5f})
    {
        SCOPED_TRACE(distance);
        lookFrom(glm::vec3(0.0f, 0.0f, distance), glm::vec3(0.0f));
        const GLCallRecorder recorder;
        planet.renderAtmosphere(lightAlong({0, -1, 0}), Color(255, 255, 255));
        EXPECT_EQ(drawsIn(recorder), 0);
        // draw: the halo is skipped, the sphere drawn.
        const GLCallRecorder drawing;
        planet.render(lightAlong({0, -1, 0}));
        EXPECT_EQ(drawsIn(drawing), 1);
    }
}

TEST_F(PlanetTest, RenderToCubeMapShowsTheShaderEveryDirectionOfAllSixFaces)
{
    const int side = 8;
    WhitePlanet planet(2.0f);
    CubeTexture target(side, GL_RGBA);
    // Starting from alpha 0 lets the check below recognise a texel that no draw has reached.
    target.clear(Color(0, 0, 0, 0));
    Shader shader("basic3D", shaderFixtureName("direction"));
    rendering->glEnable(GL_CULL_FACE);

    planet.renderToCubeMap(nullptr, nullptr, nullptr, 3.5f, &target, shader);

    // Each face's middle looks along its axis: +x, -x, +y, -y, +z, -z.
    const glm::vec3 axes[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (int face = 0; face < CubeTexture::faceCount; ++face)
    {
        SCOPED_TRACE(face);
        const std::vector<uint8_t> texels = readCubeFace(target, face);
        for (std::size_t texel = 0; texel < texels.size(); texel += 4)
            ASSERT_EQ(texels[texel + 3], 255) << "texel " << texel / 4 << " unpainted";
        // The four middle texels average to the axis direction.
        for (int axis = 0; axis < 3; ++axis)
        {
            int sum = 0;
            for (const int row : {side / 2 - 1, side / 2})
                for (const int column : {side / 2 - 1, side / 2})
                    sum += texels[(std::size_t(row) * side + std::size_t(column)) * 4 + std::size_t(axis)];
            // A component of 1 is expected as 255, 0 as 127 and -1 as 0. The four middle texels
            // look slightly past the axis: their sideways parts cancel in the sum, but the main
            // component is about 0.985, or 253 instead of 255, which the tolerance of 4 absorbs.
            EXPECT_NEAR(sum / 4, int((axes[face][axis] * 0.5f + 0.5f) * 255.0f), 4) << "axis " << axis;
        }
    }
    EXPECT_TRUE(isEnabled(GL_CULL_FACE));
    EXPECT_TRUE(isEnabled(GL_DEPTH_TEST));
    EXPECT_EQ(RenderingTestAccess::getRenderTargetStackSize(*rendering), 0u);
    EXPECT_THROW(planet.renderToCubeMap(nullptr, nullptr, nullptr, 0.0f, nullptr, shader), std::invalid_argument);
}

TEST_F(PlanetTest, RenderCloudsClearsTheTargetToTransparentBlackFirst)
{
    const int side = 16;
    WhitePlanet planet(2.0f);
    CubeTexture target(side, GL_RGBA);
    // Magenta under alpha-blended clouds would shine through wherever the
    // cover is thin, had the clouds not cleared it away. The nearest depth
    // left in the cube's depth buffer would hide every cloud under the depth
    // test, had their clear not reached it while depth writes are off.
    rendering->enableZBuffer();
    ::glClearDepth(0.0);
    target.clear(Color(255, 255, 0, 255));
    ::glClearDepth(1.0);
    // A GL depth clear obeys the depth mask, so with writes off here renderClouds has to see to it
    // that its own clear gets through. The clear depth is already back at 1.0, which makes that
    // clear fill in the farthest depth.
    rendering->disableZWrite();
    rendering->setBlendMode(Rendering::BlendMode::Alpha);
    rendering->glEnable(GL_CULL_FACE);

    planet.renderClouds(&target);
    rendering->enableZWrite();

    int covered = 0;
    for (int face = 0; face < CubeTexture::faceCount; ++face)
    {
        SCOPED_TRACE(face);
        const std::vector<uint8_t> texels = readCubeFace(target, face);
        for (std::size_t texel = 0; texel < texels.size(); texel += 4)
        {
            // Clouds are grey: red and blue never exceed green.
            ASSERT_LE(std::abs(int(texels[texel]) - int(texels[texel + 1])), 2) << "texel " << texel / 4;
            covered += texels[texel + 3] > 0 ? 1 : 0;
        }
    }
    EXPECT_GT(covered, 0);
    EXPECT_TRUE(isEnabled(GL_CULL_FACE));
    EXPECT_EQ(RenderingTestAccess::getRenderTargetStackSize(*rendering), 0u);
}
