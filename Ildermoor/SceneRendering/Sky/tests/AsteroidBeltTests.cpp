/*
 * Checks the asteroid belt from its parts to the whole: the ring's geometry and the colour draws
 * without the rendering fixture, then the painted texture, read back from GL, and last the rule
 * that sizes it. A copied generator replays the colour draws to prove both their values and their
 * number. Tests that change the global resolution factor do so through a scoped object, so that
 * the next test finds the old value.
 */
#include "BackdropTesting.h"

#include "Ildermoor/Rendering/Textures/Texture.h"
#include "Ildermoor/Rendering/Geometry/VertexData.h"
#include "Ildermoor/Rendering/tests/GLTesting.h"
#include "Ildermoor/Rendering/tests/RenderingTestAccess.h"
#include "Ildermoor/Rendering/tests/TextureTesting.h"
#include "Ildermoor/SceneRendering/Sky/AsteroidBelt.h"
#include "Ildermoor/SceneRendering/Sky/BackdropTextureEdge.h"
#include "Ildermoor/Settings/GraphicsTuning.h"
#include "Utilities/Random.h"
#include "Utilities/Seed.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace
{

// Background.PlanetResolutionFactor for one test, the file's value afterwards.
class ScopedPlanetResolutionFactor
{
public:
    // The initialiser saves the old factor before the body overwrites it, so scopes may nest as
    // long as they end in reverse order.
    explicit ScopedPlanetResolutionFactor(float factor) : saved(GraphicsTuning::instance().PlanetResolutionFactor)
    {
        GraphicsTuning::instance().PlanetResolutionFactor = factor;
    }
    ~ScopedPlanetResolutionFactor() { GraphicsTuning::instance().PlanetResolutionFactor = saved; }
    // A copy would write the saved factor back a second time, at its own end.
    ScopedPlanetResolutionFactor(const ScopedPlanetResolutionFactor&) = delete;
    ScopedPlanetResolutionFactor& operator=(const ScopedPlanetResolutionFactor&) = delete;

private:
    float saved;
};

using AsteroidBeltTest = BackdropTest;

std::vector<uint8_t> beltTexels(const AsteroidBelt& belt)
{
    return readTexels(belt.getSurfaceTexture(), GL_RGBA, 4);
}

// The mean alpha of the texture rows from the fraction first to the fraction
// last of the way up (row 0 first).
double meanBeltAlpha(const std::vector<uint8_t>& texels, int edge, double first, double last)
{
    // With an edge of 256, the fractions 0.1 and 0.3 take rows 25 to 75. The range must hold at
    // least one row, since the sum is divided by the count.
    double sum = 0.0;
    int count = 0;
    for (int row = int(first * edge); row < int(last * edge); ++row)
        for (int column = 0; column < edge; ++column, ++count)
            sum += texels[(std::size_t(row) * std::size_t(edge) + std::size_t(column)) * 4 + 3];
    return sum / count;
}

} // namespace

TEST(AsteroidBelt, TheRingOfASizeTenPlanetSpansRadiusSevenQuarterToThirteen)
{
    // The argument is the planet's radius, half the size of ten; the expected 7.25 and 13.05 are
    // 1.45 and 2.61 times it.
    const VertexData ring = AsteroidBelt::ringData(5.0f);

    // Two faces of 100 divisions, an inner and an outer vertex each.
    ASSERT_EQ(ring.vertices.size(), 400u);
    float inner = std::numeric_limits<float>::max();
    float outer = 0.0f;
    for (const FullVertex& vertex : ring.vertices)
    {
        EXPECT_NEAR(vertex.position.y, 0.0f, 1e-4f); // the underside is turned half a turn
        EXPECT_EQ(vertex.color, Color(255, 255, 255, 255));
        const float radius = glm::length(vertex.position);
        inner = std::min(inner, radius);
        outer = std::max(outer, radius);
    }
    EXPECT_NEAR(inner, 7.25f, 1e-5f);
    EXPECT_NEAR(outer, 13.05f, 1e-5f);
}

TEST(AsteroidBelt, DrawsItsColoursFromSixRawValues)
{
    Random random(Seed(uint64_t(42)));
    // The copy starts in the same state, so it replays the draws: three values for the base
    // colour, then three for the offset of the third.
    Random twin = random;
    const std::array<glm::vec3, 3> colors = AsteroidBelt::drawColors(random);

    const glm::vec3 color0 = glm::vec3(0.3f, 0.2f, 0.1f) + twin.getVector(0.05f);
    EXPECT_EQ(colors[0], color0);
    EXPECT_EQ(colors[1], color0 * 0.3f);
    EXPECT_EQ(colors[2], color0 + twin.getVector(-0.1f, 0.1f));
    // Equal next values show that drawColors took exactly as many draws as the twin.
    EXPECT_EQ(random.next(), twin.next());
}

TEST_F(AsteroidBeltTest, OneSeedGivesOneBeltAndAnotherSeedAnother)
{
    // Alpha is set first so that the Opaque found below must come from the constructor.
    rendering->setBlendMode(Rendering::BlendMode::Alpha);
    const AsteroidBelt first(10.0f, Seed(uint64_t(7)));
    EXPECT_EQ(RenderingTestAccess::getBlendMode(*rendering), Rendering::BlendMode::Opaque);
    const AsteroidBelt again(10.0f, Seed(uint64_t(7)));
    const AsteroidBelt other(10.0f, Seed(uint64_t(8)));

    Random random(Seed(uint64_t(7)));
    EXPECT_EQ(first.getColors(), AsteroidBelt::drawColors(random));
    EXPECT_EQ(first.getPlanetRadius(), 5.0f);
    EXPECT_EQ(again.getColors(), first.getColors());
    EXPECT_NE(other.getColors(), first.getColors());
    EXPECT_EQ(beltTexels(again), beltTexels(first));
    EXPECT_NE(beltTexels(other), beltTexels(first));
    EXPECT_EQ(first.getSurfaceTexture().getWidth(), AsteroidBelt::fullTextureEdge);
}

TEST_F(AsteroidBeltTest, TheTexturesFirstRowsHoldTheDenseInnerEdge)
{
    const AsteroidBelt belt(4.0f, Seed(uint64_t(3)));
    const int edge = belt.getSurfaceTexture().getWidth();
    const std::vector<uint8_t> texels = beltTexels(belt);

    // The ring's texture coordinate t runs from its inner edge (0) outward;
    // painted upside down, the outer rows would be the dense ones.
    const double inner = meanBeltAlpha(texels, edge, 0.1, 0.3);
    const double outer = meanBeltAlpha(texels, edge, 0.7, 0.9);
    EXPECT_GT(inner, 2.0 * outer);
    // The ratio alone would also hold for a nearly transparent texture, so the inner rows must
    // reach a mean alpha above 60 of 255.
    EXPECT_GT(inner, 60.0);
}

TEST_F(AsteroidBeltTest, TheTextureEdgeFollowsThePlanetResolutionFactor)
{
    const ScopedPlanetResolutionFactor half(0.5f);
    const AsteroidBelt belt(10.0f, Seed(uint64_t(1)));
    EXPECT_EQ(belt.getSurfaceTexture().getWidth(), 128);
    EXPECT_EQ(belt.getSurfaceTexture().getHeight(), 128);
}

TEST_F(AsteroidBeltTest, AFactorThatLeavesNoTextureGivesTheSmallestEdgeWithOneWarning)
{
    const ScopedPlanetResolutionFactor none(0.0f);
    // The belt is built inside the lambda, so that its construction is what outputOf captures.
    const std::string console = outputOf([] { const AsteroidBelt belt(10.0f, Seed(uint64_t(1))); });
    EXPECT_EQ(console, "Warning: the asteroid belt texture would have an edge of 0 texels (resolution factor 0); "
                       "using 4\n");
}

TEST(BackdropTextureEdge, TruncatesTheScaledEdgeAndKeepsABadFactorInBounds)
{
    struct Case
    {
        float factor;
        int edge;
        // Set for the factors whose result is replaced by a bound: 0.015625 x 256 is exactly 4 and
        // passes quietly, while 0.01 x 256 is 2.56 and is raised to 4 with a warning.
        bool warns;
    };
    const float infinity = std::numeric_limits<float>::infinity();
    // clang-format off
    const Case cases[] = {
        {1.0f, 256, false},
        {0.5f, 128, false},
        {0.3f, 76, false}, // 76.8 truncated
        {2.0f, 512, false},
        {0.015625f, 4, false}, // exactly the smallest edge
        {0.01f, 4, true},
        {0.0f, 4, true},
        {-1.0f, 4, true},
        {std::nanf(""), 4, true},
        {-infinity, 4, true},
        {infinity, 16384, true},
        {1e9f, 16384, true},
    };
    // clang-format on
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.factor);
        int edge = 0;
        const std::string console = outputOf([&] { edge = backdropTextureEdge(256, c.factor, "test"); });
        EXPECT_EQ(edge, c.edge);
        // Each warning is one line, so counting line ends counts warnings.
        EXPECT_EQ(std::count(console.begin(), console.end(), '\n'), c.warns ? 1 : 0) << console;
    }
}
