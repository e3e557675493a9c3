/*
 * Checks the passes that paint stars, haze and nebulas into a cube map in two ways: by the pixels
 * read back from the six faces, and by the number of raw random values a pass consumes. For the
 * second check a twin generator with the same seed repeats or skips the expected draws, and
 * expectSkipped compares the next value of both. The number of draws is part of what is pinned
 * down here, since one more or one less shifts the values that later passes get from the same
 * generator. Each fixture test starts with a fresh sky and a black target, and clears the target
 * again where earlier light would disturb a result.
 */
#include "BackdropTesting.h"
#include "SkyPaintingTesting.h"

#include "Ildermoor/Rendering/Textures/CubeFaceCamera.h"
#include "Ildermoor/Rendering/Textures/CubeTexture.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/Textures/Texture.h"
#include "Ildermoor/Rendering/tests/GLTesting.h"
#include "Ildermoor/Rendering/tests/RenderingTestAccess.h"
#include "Ildermoor/SceneRendering/Sky/SkyBoxRenderer.h"
#include "Ildermoor/Settings/GraphicsTuning.h"
#include "Utilities/Random.h"
#include "Utilities/Seed.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{

// One face read back is 16 * 16 * 4 = 1024 bytes. The tolerance of 1.5 texels in the star position
// test is measured at this size.
const int skySide = 16;

// A sector away from the galaxy's centre: its stars are seen from (4, 0, -2).
const Coordinates skySector(100, -50);

class SkyBoxRendererTest : public BackdropTest
{
protected:
    // Pure red and pure blue let the tests tell the two colours apart by channel: a mix of them
    // has no green, so green in an additive pass on black would be an error.
    SkyBoxRenderer sky{skySector, Color(255, 0, 0), Color(0, 0, 255)};
    CubeTexture target{skySide, GL_RGBA};

    SkyBoxRendererTest()
    {
        // As the sky box paints its cubes.
        rendering->disableZTest();
        // The star and nebula passes blend with what the target holds, so it needs a known content
        // before the first pass.
        target.clear(Color(0, 0, 0));
    }

    // The stacks and the culling as every pass leaves them.
    void expectStatesGivenBack()
    {
        EXPECT_EQ(RenderingTestAccess::getRenderTargetStackSize(*rendering), 0u);
        EXPECT_EQ(RenderingTestAccess::getCameraStackSize(*rendering), 0u);
        // Face culling has to be on again after a pass, because later drawing relies on the state
        // it finds.
        EXPECT_TRUE(isEnabled(GL_CULL_FACE));
    }
};

// Raw values of one star point after its position: size, brightness, colour.
const int starLightDraws = 3;

// A texel's place in a cube with its summed light. The brightness starts at -1, below the darkest
// real sum of 0, so the first texel examined replaces the defaults even in a black cube.
struct SkyTexel
{
    int face = -1;
    int column = 0;
    int row = 0;
    int brightness = -1;
};

SkyTexel brightestSkyTexel(const CubeFaces& faces)
{
    SkyTexel brightest;
    for (int face = 0; face < CubeTexture::faceCount; ++face)
        for (int row = 0; row < skySide; ++row)
            for (int column = 0; column < skySide; ++column)
            {
                // Four bytes per texel, rows one after the other: row 3, column 5 starts at (3 *
                // 16 + 5) * 4 = 212. Alpha at offset 3 is left out of the sum.
                const std::size_t at = (std::size_t(row) * skySide + std::size_t(column)) * 4;
                const std::vector<uint8_t>& texels = faces[std::size_t(face)];
                const int brightness = texels[at] + texels[at + 1] + texels[at + 2];
                // The strict comparison keeps the first of several equally bright texels, in the
                // order face, row, column.
                if (brightness > brightest.brightness)
                    brightest = {face, column, row, brightness};
            }
    return brightest;
}

// The face whose camera looks along the direction's longest axis.
int skyFaceOf(const glm::vec3& direction)
{
    // Faces are numbered +x, -x, +y, -y, +z, -z. For (0.2, -0.9, 0.4) the sizes are 0.2, 0.9 and
    // 0.4, so y wins and its negative sign gives face 3. On a tie x goes before y and y before z.
    const glm::vec3 size = glm::abs(direction);
    if (size.x >= size.y && size.x >= size.z)
        return direction.x > 0.0f ? 0 : 1;
    if (size.y >= size.z)
        return direction.y > 0.0f ? 2 : 3;
    return direction.z > 0.0f ? 4 : 5;
}

// Channels are 0 to 3 for red, green, blue and alpha. The largest possible sum for these cubes is
// 255 * 1536 texels = 391680, far inside an int.
int skyChannelSum(const CubeFaces& faces, int channel)
{
    int sum = 0;
    for (const std::vector<uint8_t>& texels : faces)
        for (std::size_t at = std::size_t(channel); at < texels.size(); at += 4)
            sum += texels[at];
    return sum;
}

} // namespace

TEST(SkyBoxRenderer, OneStarPointStandsAroundTheViewerAtDistanceOne)
{
    const glm::vec3 galaxy(4.0f, 0.0f, -2.0f);
    Random random{Seed(uint64_t(21))};
    // With a count of 1 the disc's half is rounded down to no star, so the single one belongs to
    // the group around the viewer.
    const std::vector<ParticleVertex> stars =
        SkyBoxRenderer::makeStarParticles(random, 1, 2.0f, 5.0f, 0.0f, 1.0f, galaxy);

    ASSERT_EQ(stars.size(), 1u);
    EXPECT_NEAR(glm::distance(stars[0].position, galaxy), 1.0f, 1e-5f);
    EXPECT_GE(stars[0].size, 2.0f);
    EXPECT_LT(stars[0].size, 5.0f);
    EXPECT_EQ(stars[0].color.a, 1.0f);
    // Three values for the direction and three for the light make 6. expectSkipped takes its
    // generators by value, so the check itself does not advance random and can be repeated below.
    expectSkipped(random, Random{Seed(uint64_t(21))}, 3 + starLightDraws);

    // A zero or negative count gives an empty list and consumes nothing, which is why the same
    // total of 6 holds after both calls.
    for (const int none : {0, -2})
        EXPECT_TRUE(SkyBoxRenderer::makeStarParticles(random, none, 2.0f, 5.0f, 0.0f, 1.0f, galaxy).empty()) << none;
    expectSkipped(random, Random{Seed(uint64_t(21))}, 3 + starLightDraws);
}

TEST(SkyBoxRenderer, HalfTheStarPointsLieInTheDiscShapeTheirDrawsChose)
{
    const glm::vec3 galaxy(4.0f, 0.0f, -2.0f);
    for (uint64_t seed = 0; seed < 20; ++seed)
    {
        SCOPED_TRACE(seed);
        Random random{Seed(seed)};
        // The twin replays the draws of the disc stars one by one, because their number depends on
        // the outcome of the tests: a star whose first test succeeds skips the second one.
        Random twin{Seed(seed)};
        const std::vector<ParticleVertex> stars =
            SkyBoxRenderer::makeStarParticles(random, 4, 2.0f, 5.0f, 0.0f, 1.0f, galaxy);

        ASSERT_EQ(stars.size(), 4u);
        for (std::size_t i = 0; i < 2; ++i)
        {
            // The shape's tests, then radius, angle, height and the star's light.
            float radiusRange = 7.5f;
            float heightRange = 7.5f;
            // The first shape comes up for half of the stars; the second test splits the rest,
            // leaving a quarter each for the flattest, widest shape and for the 7.5 by 7.5 one.
            if (twin.test(0.5f))
            {
                radiusRange = 15.0f;
                heightRange = 5.0f;
            }
            else if (twin.test(0.5f))
            {
                radiusRange = 25.0f;
                heightRange = 2.5f;
            }
            for (int skip = 0; skip < 3 + starLightDraws; ++skip)
                twin.next();
            const glm::vec3& position = stars[i].position;
            // The distance from the galaxy's axis is measured in the x-z plane, with y as the
            // height. The small factor absorbs float rounding at the rim.
            EXPECT_LE(std::hypot(position.x, position.z), radiusRange * 1.00001f) << i;
            EXPECT_LE(std::abs(position.y), heightRange) << i;
            // Dimmed by the distance from the viewer.
            const float brightest = std::max({stars[i].color.r, stars[i].color.g, stars[i].color.b});
            // With the brightness range 0 to 1 used here, a star 4 units from the viewer may reach
            // at most 0.25 in its strongest channel.
            EXPECT_LE(brightest, 1.0f / glm::distance(galaxy, position) * 1.0001f) << i;
        }
        // The second half of the list is the group around the viewer, so the disc stars have to
        // come first.
        for (std::size_t i = 2; i < 4; ++i)
            EXPECT_NEAR(glm::distance(stars[i].position, galaxy), 1.0f, 1e-5f) << i;
        // The two stars around the viewer: a direction and their light.
        expectSkipped(random, twin, 2 * (3 + starLightDraws));
    }
}

TEST_F(SkyBoxRendererTest, StarPointsAreSeenFromTheSectorsPlaceInTheGalaxy)
{
    for (uint64_t seed = 0; seed < 4; ++seed)
    {
        SCOPED_TRACE(seed);
        // The stars are added to what is there, so the star of the previous seed would otherwise
        // compete for the brightest texel.
        target.clear(Color(0, 0, 0));
        Random random{Seed(seed)};
        Random twin{Seed(seed)};
        // Equal ends for size and brightness leave the direction as the one property that moves
        // the brightest texel from seed to seed.
        sky.renderStarParticles(target, random, 1, 3.0f, 3.0f, 1.0f, 1.0f);

        const glm::vec3 direction = twin.getDirection();
        const SkyTexel brightest = brightestSkyTexel(readCubeFaces(target));
        const int face = skyFaceOf(direction);
        // Stops here on a wrong face, since column and row are comparable only within the same
        // face.
        ASSERT_EQ(brightest.face, face);
        // Where the face camera at the origin sees the direction; texel rows run
        // upward from the bottom of the picture.
        const glm::vec3 seen = createCubeFaceCamera(face).project(direction, glm::vec2(skySide, skySide));
        EXPECT_NEAR(brightest.column, seen.x, 1.5f);
        // The projection counts y from the top and the texel rows from the bottom: a seen.y of 0
        // belongs to row 16 - 1 - 0 = 15.
        EXPECT_NEAR(brightest.row, skySide - 1 - seen.y, 1.5f);
        // The twin has already drawn the direction above, so only the values for the star's light
        // are left to skip.
        expectSkipped(random, twin, starLightDraws);
    }
    expectStatesGivenBack();
    // Unlike the stacks and the culling, the blend mode is not put back: the pass leaves Additive
    // set, and code drawing afterwards has to choose its own mode.
    EXPECT_EQ(RenderingTestAccess::getBlendMode(*rendering), Rendering::BlendMode::Additive);
}

TEST_F(SkyBoxRendererTest, TheNoisePassesTakeOneSeedAndSwapTheirPictureIntoTheTarget)
{
    target.clear(Color(255, 255, 255));
    // The pass paints into another texture and swaps it into the cube, so a GL name taken earlier
    // no longer refers to the cube's picture afterwards.
    const GLuint before = target.getName();
    Random random{Seed(uint64_t(5))};

    sky.darkenStarField(target, random);

    // The whole pass consumes one raw value, however many texels it paints.
    expectSkipped(random, Random{Seed(uint64_t(5))}, 1);
    EXPECT_NE(target.getName(), before);
    EXPECT_FALSE(::glIsTexture(before)) << "the old picture is deleted";
    EXPECT_EQ(target.getSize(), skySide);
    expectStatesGivenBack();
    EXPECT_EQ(RenderingTestAccess::getBlendMode(*rendering), Rendering::BlendMode::None);
    // White stars darkened toward the red main colour: red stays, the others
    // fall where the veils lie; all opaque.
    const CubeFaces darkened = readCubeFaces(target);
    int darkenedTexels = 0;
    for (const std::vector<uint8_t>& texels : darkened)
        for (std::size_t at = 0; at < texels.size(); at += 4)
        {
            ASSERT_GE(texels[at], texels[at + 1]);
            ASSERT_EQ(texels[at + 1], texels[at + 2]);
            ASSERT_EQ(texels[at + 3], 255);
            // White starts at 255, so a green value below 200 marks a clearly veiled texel rather
            // than a rounding difference.
            darkenedTexels += texels[at + 1] < 200 ? 1 : 0;
        }
    EXPECT_GT(darkenedTexels, 0);

    // The same seed paints the same veils; the star noise lays a blue haze on
    // black.
    CubeTexture again(skySide, GL_RGBA);
    again.clear(Color(255, 255, 255));
    Random twin{Seed(uint64_t(5))};
    sky.darkenStarField(again, twin);
    // Compares every byte of all six faces, so the picture may depend on nothing but the seed, the
    // colours and the earlier content of the cube.
    EXPECT_EQ(readCubeFaces(again), darkened);

    CubeTexture black(skySide, GL_RGBA);
    black.clear(Color(0, 0, 0));
    sky.addStarNoise(black, random);
    const CubeFaces hazy = readCubeFaces(black);
    // Channel 2 is blue, the sky's second colour; channel 0 has to stay empty, as the main colour
    // takes no part in this haze.
    EXPECT_GT(skyChannelSum(hazy, 2), 0);
    EXPECT_EQ(skyChannelSum(hazy, 0), 0);
}

TEST_F(SkyBoxRendererTest, WithoutNebulasThePassesTakeTheirFixedDrawsAndDrawNothing)
{
    // The tuning is one shared instance. The four scoped values put the earlier settings back at
    // the end of the test, also when an assertion leaves it early.
    GraphicsTuning& tuning = GraphicsTuning::instance();
    const ScopedTuningValue<unsigned> minimum(tuning.BackgroundMinNebulasPerType, 0u);
    const ScopedTuningValue<unsigned> maximum(tuning.BackgroundMaxNebulasPerType, 0u);
    const ScopedTuningValue<unsigned> darkMinimum(tuning.BackgroundMinDarkNebulasPerType, 0u);
    const ScopedTuningValue<unsigned> darkMaximum(tuning.BackgroundMaxDarkNebulasPerType, 0u);
    struct Case
    {
        const char* pass;
        // Holds a pointer to a member function, so the sky is passed as the first argument of the
        // call.
        std::function<void(SkyBoxRenderer&, CubeTexture&, Random&)> run;
        int draws;
    };
    // No count draw for equal ends; alpha (bright only), ten centres of three,
    // nine layer tests.
    const Case cases[] = {
        {"renderNebulas", &SkyBoxRenderer::renderNebulas, 1 + 30 + 9},
        {"renderDarkNebulas", &SkyBoxRenderer::renderDarkNebulas, 30 + 9},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pass);
        Random random{Seed(uint64_t(11))};
        const CubeFaces before = readCubeFaces(target);
        // Created after the first read-back and per case, so it counts the draw calls of this one
        // pass.
        const GLCallRecorder recorder;
        c.run(sky, target, random);
        EXPECT_EQ(drawsIn(recorder), 0);
        // The bright pass takes 40 values and the dark one 39, even with no nebula to draw. The
        // fixed cost keeps the draws for the centres and layers independent of a count of zero.
        expectSkipped(random, Random{Seed(uint64_t(11))}, c.draws);
        EXPECT_EQ(readCubeFaces(target), before);
    }
}

TEST_F(SkyBoxRendererTest, ANebulaMinimumAboveItsMaximumDrawsTheCountFromBothEnds)
{
    // A hand-edited client.ini: the two ends swapped.
    GraphicsTuning& tuning = GraphicsTuning::instance();
    const ScopedTuningValue<unsigned> minimum(tuning.BackgroundMinNebulasPerType, 5u);
    const ScopedTuningValue<unsigned> maximum(tuning.BackgroundMaxNebulasPerType, 2u);
    for (uint64_t seed = 0; seed < 3; ++seed)
    {
        SCOPED_TRACE(seed);
        Random random{Seed(seed)};
        Random twin{Seed(seed)};
        sky.renderNebulas(target, random);

        // The twin draws the count with the ends in the same swapped order as the pass, then knows
        // how many values the rest costs: a count of 3 gives 1 + 3 + 10 * (3 + 12 + 9) + 9 = 253.
        const int count = twin.getInt(5, 2);
        EXPECT_GE(count, 2);
        EXPECT_LE(count, 5);
        // Alpha, the cloud's colours, per stream its centre, offsets, sizes
        // and directions, the nine layer tests.
        expectSkipped(random, twin, 1 + count + 10 * (3 + 4 * count + 3 * count) + 9);
    }
}

TEST_F(SkyBoxRendererTest, TheLastNebulaLayerIsAlwaysDrawnTheOthersWhenTheirDrawIsAtLeastSevenTenths)
{
    GraphicsTuning& tuning = GraphicsTuning::instance();
    const ScopedTuningValue<unsigned> minimum(tuning.BackgroundMinNebulasPerType, 2u);
    // Equal ends cost no draw for the count, so the values before the layer tests come to a fixed
    // 1 + 2 + 10 * 17 = 173.
    const ScopedTuningValue<unsigned> maximum(tuning.BackgroundMaxNebulasPerType, 2u);
    // Leads from a GL texture name back to its layer. This works as long as the renderer hands the
    // pass the same texture for the same path.
    std::map<GLuint, int> layerOf;
    for (int i = 0; i < SkyBoxRenderer::nebulaLayerCount; ++i)
        layerOf[rendering->getTexture("data/textures/bg" + std::to_string(i) + ".png")->getName()] = i;
    // Two layers sharing one texture would fall together in the map and make the recorded order
    // ambiguous.
    ASSERT_EQ(layerOf.size(), 10u) << "ten nebula pictures";

    std::set<bool> outcomes;
    for (uint64_t seed = 0; seed < 6; ++seed)
    {
        SCOPED_TRACE(seed);
        Random random{Seed(seed)};
        Random twin{Seed(seed)};
        std::vector<int> drawn;
        {
            // The block ends the recording before the checks. An unknown texture is noted as -1,
            // and the count test keeps operator[] from adding it as layer 0.
            const BoundTextureRecorder recorder;
            sky.renderNebulas(target, random);
            for (const GLuint texture : recorder.getTextures())
                drawn.push_back(layerOf.count(texture) != 0 ? layerOf[texture] : -1);
        }

        // Alpha and the cloud's two colours, then per stream its centre, two
        // offsets and sizes and two directions.
        for (int skip = 0; skip < 1 + 2 + 10 * (3 + 2 * 4 + 2 * 3); ++skip)
            twin.next();
        std::vector<int> expected;
        for (int i = 0; i < SkyBoxRenderer::nebulaLayerCount; ++i)
        {
            // The last layer is decided before the generator is asked, so it consumes no value;
            // that is why there are nine tests for ten layers.
            const bool taken = i == 9 || twin.getFloat() >= 0.7f;
            if (i < 9)
                outcomes.insert(taken);
            // A taken layer is drawn into all six faces before the next one: layers 3 and 9 give
            // six threes followed by six nines.
            if (taken)
                expected.insert(expected.end(), CubeTexture::faceCount, i);
        }
        EXPECT_EQ(drawn, expected);
        expectSkipped(random, twin, 0);
    }
    // Guards the test itself: if the seeds gave just one outcome, the 0.7 threshold would not have
    // been tried from both sides.
    EXPECT_EQ(outcomes, (std::set<bool>{false, true})) << "both outcomes seen";
    expectStatesGivenBack();
}

TEST_F(SkyBoxRendererTest, NebulasAddTheirColoursAndDarkNebulasTakeLightAwayLeavingTheSkyOpaque)
{
    Random random{Seed(uint64_t(8))};
    sky.renderNebulas(target, random);
    const CubeFaces bright = readCubeFaces(target);
    EXPECT_EQ(RenderingTestAccess::getBlendMode(*rendering), Rendering::BlendMode::Additive);
    // Between red and blue: no green.
    EXPECT_GT(skyChannelSum(bright, 0) + skyChannelSum(bright, 2), 0);
    EXPECT_EQ(skyChannelSum(bright, 1), 0);

    // Subtracting from black would show nothing, so the dark pass starts on a mid grey.
    target.clear(Color(128, 128, 128));
    const int grey = skyChannelSum(readCubeFaces(target), 0);
    sky.renderDarkNebulas(target, random);
    const CubeFaces dark = readCubeFaces(target);
    EXPECT_EQ(RenderingTestAccess::getBlendMode(*rendering), Rendering::BlendMode::Subtractive);
    EXPECT_LT(skyChannelSum(dark, 0), grey);
    // Full alpha in all 1536 texels: the subtraction must not reach the alpha channel.
    EXPECT_EQ(skyChannelSum(dark, 3), 255 * skySide * skySide * 6);
    expectStatesGivenBack();
}

TEST_F(SkyBoxRendererTest, StarBillboardsDrawEachOfTheThreeStarPicturesIntoEveryFace)
{
    std::vector<GLuint> pictures;
    for (int k = 0; k < SkyBoxRenderer::starBillboardTextureCount; ++k)
        pictures.push_back(rendering->getTexture("data/textures/star" + std::to_string(k) + ".bmp")->getName());
    Random random{Seed(uint64_t(2))};
    Random twin{Seed(uint64_t(2))};
    std::vector<GLuint> drawn;
    {
        const BoundTextureRecorder recorder;
        sky.renderStarBillboards(target, random, 4, 0.2f, 0.4f);
        drawn = recorder.getTextures();
    }

    std::vector<GLuint> expected;
    // Picture by picture, six faces each, which makes 18 draws in a fixed order.
    for (const GLuint picture : pictures)
        expected.insert(expected.end(), CubeTexture::faceCount, picture);
    EXPECT_EQ(drawn, expected);
    // Per star its brightness, direction and size.
    for (int k = 0; k < 3; ++k)
    {
        // Made by the same function the pass's records are checked against, once per picture, so
        // the twin has to run through all three batches to catch up with random.
        const std::vector<ParticleVertex> records = SkyBoxRenderer::makeStarBillboardRecords(twin, 4, 0.2f, 0.4f);
        ASSERT_EQ(records.size(), 4u);
        for (const ParticleVertex& record : records)
        {
            EXPECT_NEAR(glm::length(record.position), 1.0f, 1e-5f);
            EXPECT_GE(record.size, 0.2f);
            EXPECT_GE(record.color.r, 0.75f);
            // Alpha carries the same value as the three colours, so a dimmer star is also less
            // opaque.
            EXPECT_EQ(record.color, glm::vec4(record.color.r));
        }
    }
    expectSkipped(random, twin, 0);
    // Five values per star, one for brightness, three for direction and one for size, give 60 for
    // three pictures of four stars.
    expectSkipped(random, Random{Seed(uint64_t(2))}, 3 * 4 * 5);
    EXPECT_GT(skyChannelSum(readCubeFaces(target), 0), 0);
    expectStatesGivenBack();
}
