/*
 * Tests the sun in two ways: the placement matrix by plain vector arithmetic, and the drawing by
 * rendering into a small frame buffer and reading back blend mode, uniform and pixels. The drawing
 * tests point the camera against the light direction before rendering, so that the sun falls on
 * the middle of the image.
 */
#include "BackdropTesting.h"

#include "Ildermoor/Rendering/tests/RenderingTestAccess.h"
#include "Ildermoor/SceneRendering/Sky/Sun.h"
#include "Utilities/Matrix.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <vector>

namespace
{

using SunTest = BackdropTest;

void expectSunVectorNear(const glm::vec3& actual, const glm::vec3& expected)
{
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_NEAR(actual[axis], expected[axis], 1e-6f) << "axis " << axis;
}

} // namespace

TEST(Sun, StandsAtDistanceOneAgainstTheLightFacingTheOrigin)
{
    struct Case
    {
        glm::vec3 lightDir;
        bool degenerate; // straight up or down: right and up have no direction
    };
    // Two directions are not of unit length, so the placement has to normalise: (3, 0, -4) has
    // length 5, which gives n = (0.6, 0, -0.8) and the position (-0.6, 0, 0.8).
    const Case cases[] = {
        {{0, 0, 1}, false},
        {{-8, -10, -5}, false},
        {{3, 0, -4}, false},
        {{0, -1, 0}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.lightDir.x << ", " << c.lightDir.y << ", " << c.lightDir.z);
        const glm::vec3 n = glm::normalize(c.lightDir);
        const Matrix placed = Sun::placement(c.lightDir);

        expectSunVectorNear(placed.getPosition(), -n);
        expectSunVectorNear(placed.getLook(), n);
        // All sixteen elements are checked because normalising a zero-length axis would yield NaN,
        // and that is what a vertical light risks.
        for (int column = 0; column < 4; ++column)
            for (int row = 0; row < 4; ++row)
                EXPECT_FALSE(std::isnan(placed[column][row]));
        // With zero right and up vectors the cross product and the lengths below cannot hold, so
        // this case ends here.
        if (c.degenerate)
        {
            EXPECT_EQ(placed.getRight(), glm::vec3(0.0f));
            EXPECT_EQ(placed.getUp(), glm::vec3(0.0f));
            continue;
        }
        // A right-handed frame: the square's front (+z) faces the origin.
        expectSunVectorNear(glm::cross(placed.getRight(), placed.getUp()), n);
        EXPECT_NEAR(glm::dot(placed.getRight(), placed.getUp()), 0.0f, 1e-6f);
        EXPECT_NEAR(glm::length(placed.getRight()), 1.0f, 1e-6f);
        EXPECT_NEAR(glm::length(placed.getUp()), 1.0f, 1e-6f);
    }
}

TEST_F(SunTest, ConstructionSetsTheBlendModeOpaque)
{
    // A different mode is set first, so that the Opaque read below can only come from the
    // constructor.
    rendering->setBlendMode(Rendering::BlendMode::Alpha);
    const Sun sun(0.05f);
    EXPECT_EQ(sun.getSize(), 0.05f);
    EXPECT_EQ(RenderingTestAccess::getBlendMode(*rendering), Rendering::BlendMode::Opaque);
}

TEST_F(SunTest, ShinesInTheLightsHueWhereTheLightComesFromAdditively)
{
    const int side = 32;
    const glm::vec3 lightDir = glm::normalize(glm::vec3(1.0f, -2.0f, 0.5f));
    lookFrom(glm::vec3(0.0f), -lightDir);
    Sun sun(0.4f);
    const TestFrameBuffer target(side, side);
    target.beginFlatDrawing(*rendering, Color(0, 0, 64));

    sun.render(lightAlong(lightDir, glm::vec3(2.0f, 0.0f, 0.0f)));

    EXPECT_EQ(RenderingTestAccess::getBlendMode(*rendering), Rendering::BlendMode::Additive);
    EXPECT_EQ(uniformOf("basic3D", "sun", "suncolor", 3), (std::vector<float>{3.0f, 0.0f, 0.0f}));
    const std::vector<Color> pixels = target.readColors();
    const Color& centre = pixelAt(pixels, side, side / 2, side / 2);
    // A red of 3 saturates at 255, while the sun's blue of 0 leaves the background's 64 in place;
    // an opaque draw would have replaced it with 0.
    EXPECT_EQ(centre.r, 255);
    EXPECT_EQ(centre.g, 0);
    EXPECT_EQ(centre.b, 64) << "added to the background";
    EXPECT_EQ(pixelAt(pixels, side, 0, 0).r, 0) << "the sun covers only its own angle";
}

TEST_F(SunTest, AZeroLightColourAddsNothing)
{
    const int side = 16;
    const glm::vec3 lightDir(0.0f, 0.0f, 1.0f);
    lookFrom(glm::vec3(0.0f), -lightDir);
    Sun sun(0.4f);
    const TestFrameBuffer target(side, side);
    target.beginFlatDrawing(*rendering, Color(10, 20, 30));

    sun.render(lightAlong(lightDir, glm::vec3(0.0f)));

    EXPECT_EQ(uniformOf("basic3D", "sun", "suncolor", 3), (std::vector<float>{0.0f, 0.0f, 0.0f}));
    // ASSERT stops at the first differing pixel instead of reporting each one of the image.
    for (const Color& pixel : target.readColors())
        ASSERT_EQ(pixel.toInt(), Color(10, 20, 30).toInt());
}
