// The whole sky box: built from a sector and a seed (or from specifics made
// up here), with the background and planet textures at 1/64 of their edge.
#include "BackdropTesting.h"
#include "Ildermoor/SceneRendering/tests/FakeGameInput.h"
#include "SkyPaintingTesting.h"

#include "Generation/PlanetSpecifics.h"
#include "Generation/SectorSpecifics.h"
#include "Ildermoor/Rendering/Textures/CubeTexture.h"
#include "Ildermoor/Rendering/GL/GLCallObserver.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/tests/GLTesting.h"
#include "Ildermoor/Rendering/tests/RenderingTestAccess.h"
#include "Ildermoor/SceneRendering/Sky/AsteroidBelt.h"
#include "Ildermoor/SceneRendering/Sky/Planet.h"
#include "Ildermoor/SceneRendering/Sky/SkyBoxRenderer.h"
#include "Ildermoor/SceneRendering/Sky/Sun.h"
#include "Ildermoor/Settings/GraphicsTuning.h"
#include "Utilities/Random.h"
#include "Utilities/Seed.h"

#include <SDL2/SDL_keycode.h>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

// At the galaxy's edge: 5000 stars.
const Coordinates outerSector(500, 0);

class SkyBoxBuildingTest : public BackdropTest
{
protected:
    // The two scoped values below take their references through this member, so it has to stay
    // declared before them: members are initialised in declaration order.
    GraphicsTuning& tuning = GraphicsTuning::instance();
    // The full edge is 2048, as the test with a factor of 0.5 and an edge of 1024 shows, so 1/64
    // gives backgrounds of 32 texels.
    ScopedTuningValue<float> backgroundFactor{tuning.BackgroundResolutionFactor, 1.0f / 64.0f};
    ScopedTuningValue<float> planetFactor{tuning.PlanetResolutionFactor, 1.0f / 64.0f};

    // A sector whose specifics say what the test needs.
    static SectorSpecifics madeUpSector(int dustLevel, std::vector<PlanetSpecifics> planets = {})
    {
        // Coordinates and seed are fixed, so two made-up sectors differ in nothing but their dust
        // level and planets. The tests that compare draw counts between levels rely on that.
        SectorSpecifics specifics;
        specifics.coordinates = outerSector;
        specifics.serverSeed = Seed(uint64_t(77));
        specifics.dustyness = dustLevel;
        specifics.planets = std::move(planets);
        return specifics;
    }

    static PlanetSpecifics planetEntry(int32_t type, const glm::vec3& position, bool belt = false)
    {
        PlanetSpecifics entry;
        entry.type = type;
        entry.size = 1.0f;
        entry.position = position;
        entry.hasBelt = belt;
        return entry;
    }

    // Render target, camera stack and depth flags as a test left them.
    struct GLStates
    {
        RenderTarget target;
        glm::vec3 cameraPosition;
        std::pair<bool, bool> zBuffer;
        std::size_t targetStack;
        std::size_t cameraStack;

        // Memberwise comparison requires the camera position to match exactly. That suits a state
        // that was put back, not one that was computed again.
        bool operator==(const GLStates&) const = default;
    };

    GLStates statesNow()
    {
        // The braces fill GLStates by position, so the order here has to follow the order of its
        // members.
        return {rendering->getCurrentRenderTarget(), rendering->getCamera().getPosition(),
                RenderingTestAccess::getZBufferFlags(*rendering),
                RenderingTestAccess::getRenderTargetStackSize(*rendering),
                RenderingTestAccess::getCameraStackSize(*rendering)};
    }
};

// Every cube of a sky, read back.
struct SkyPictures
{
    CubeFaces background;
    CubeFaces reflection;
    CubeFaces ambient;
    CubeFaces fog;

    bool operator==(const SkyPictures&) const = default;
};

SkyPictures picturesOf(const SkyBoxRenderer& sky)
{
    // The order follows the members of SkyPictures: getSkyTexture supplies the reflection cube. A
    // swapped pair would still compile, since the four members share one type.
    return {readCubeFaces(*sky.getBackgroundCube()), readCubeFaces(*sky.getSkyTexture()),
            readCubeFaces(*sky.getAmbientTexture()), readCubeFaces(*sky.getFogTexture())};
}

// The numbers a sky is made of besides its pictures.
void expectSameSkyValues(const SkyBoxRenderer& a, const SkyBoxRenderer& b)
{
    EXPECT_EQ(a.getMainColor(), b.getMainColor());
    EXPECT_EQ(a.getShiftedColor(), b.getShiftedColor());
    EXPECT_EQ(a.getOverlayColor(), b.getOverlayColor());
    EXPECT_EQ(a.getLighting().lightDir, b.getLighting().lightDir);
    EXPECT_EQ(a.getLighting().lightColor, b.getLighting().lightColor);
    EXPECT_EQ(a.getLighting().fogColor, b.getLighting().fogColor);
    EXPECT_EQ(a.getSunSize(), b.getSunSize());
    // The loop below checks just the first list for its end, so unequal lengths must stop the
    // function here. An ASSERT leaves this helper alone; the calling test carries on after it.
    ASSERT_EQ(a.getObjects().size(), b.getObjects().size());
    for (auto planetA = a.getObjects().begin(), planetB = b.getObjects().begin(); planetA != a.getObjects().end();
         ++planetA, ++planetB)
    {
        // The list holds objects through a base type, and the cast gives null for one that is not
        // a Planet. The ASSERT below then stops before the pointers are used.
        const auto* first = dynamic_cast<const Planet*>(planetA->get());
        const auto* second = dynamic_cast<const Planet*>(planetB->get());
        ASSERT_TRUE(first && second);
        EXPECT_EQ(first->getSize(), second->getSize());
        EXPECT_EQ(first->getPosition().getPosition(), second->getPosition().getPosition());
        EXPECT_EQ(readCubeFaces(*first->getSurfaceTexture()), readCubeFaces(*second->getSurfaceTexture()));
    }
}

// How many draws (glDrawArrays and glDrawElements) the recorded calls made.
int allDrawsIn(const GLCallRecorder& recorder)
{
    // rfind with position 0 can match at the very start and nowhere else, so the test below is a
    // prefix test. It takes in any recorded call whose text begins with glDraw.
    int draws = 0;
    for (const std::string& call : recorder.getCalls())
        if (call.rfind("glDraw", 0) == 0)
            ++draws;
    return draws;
}

// The width of the viewport at each glDrawArrays made while it lives.
class ArrayDrawViewportRecorder final : public GLCallObserver
{
public:
    // install hands back the observer that was there before, and the destructor puts it back.
    // Recorders therefore nest, provided they are destroyed in reverse order. While this one is
    // installed it does not pass calls on to the previous one. widths is declared before previous,
    // so it is already constructed when install receives this.
    ArrayDrawViewportRecorder() : previous(GLCallObserver::install(this)) {}
    ~ArrayDrawViewportRecorder() { GLCallObserver::install(previous); }
    // A copy would run the destructor's install a second time and could bring back an observer
    // that is long gone.
    ArrayDrawViewportRecorder(const ArrayDrawViewportRecorder&) = delete;
    ArrayDrawViewportRecorder& operator=(const ArrayDrawViewportRecorder&) = delete;

    void onCheckedCall(const char* callText) override
    {
        if (std::string(callText).rfind("glDrawArrays", 0) != 0)
            return;
        // GL returns x, y, width and height, so index 2 is the width. It is asked for at the
        // moment of the draw because later passes change the viewport.
        GLint viewport[4] = {};
        ::glGetIntegerv(GL_VIEWPORT, viewport);
        widths.insert(viewport[2]);
    }

    std::set<int> widths;

private:
    GLCallObserver* previous;
};

// The cube map bound to the active unit at the first indexed draw.
class FirstCubeDrawRecorder final : public GLCallObserver
{
public:
    FirstCubeDrawRecorder() : previous(GLCallObserver::install(this)) {}
    ~FirstCubeDrawRecorder() { GLCallObserver::install(previous); }
    FirstCubeDrawRecorder(const FirstCubeDrawRecorder&) = delete;
    FirstCubeDrawRecorder& operator=(const FirstCubeDrawRecorder&) = delete;

    void onCheckedCall(const char* callText) override
    {
        // Once a name is stored, later draws are ignored. A first indexed draw without a cube
        // bound leaves 0, which no texture object has as its name, and the search goes on to the
        // next one.
        if (cube != 0 || std::string(callText).rfind("glDrawElements", 0) != 0)
            return;
        GLint name = 0;
        ::glGetIntegerv(GL_TEXTURE_BINDING_CUBE_MAP, &name);
        cube = GLuint(name);
    }

    // Stays 0 if no indexed draw with a bound cube map was seen.
    GLuint cube = 0;

private:
    GLCallObserver* previous;
};

} // namespace

TEST_F(SkyBoxBuildingTest, OneSectorAndSeedGiveOneSkyWhateverWasDrawnBeforeAndOthersAnother)
{
    const GLStates before = statesNow();
    const SkyBoxRenderer first(outerSector, Seed(uint64_t(5)), true);
    EXPECT_EQ(statesNow(), before) << "construction gives target, camera and depth state back";
    // Read back before anything else is drawn, so that the comparison below also has a fixed
    // record of the first sky.
    const SkyPictures firstPictures = picturesOf(first);

    // Other drawing in between, which leaves its states behind.
    {
        const TestFrameBuffer frameBuffer(8, 8);
        // Target, blend mode, depth writes and culling are changed here, and just the target is
        // set back before the next sky is built. The constructor must not depend on what it finds
        // in the others, or the second sky's pictures would differ.
        rendering->setRenderTarget(frameBuffer.getTarget());
        rendering->setBlendMode(Rendering::BlendMode::Subtractive);
        rendering->disableZWrite();
        rendering->glDisable(GL_CULL_FACE);
        rendering->clear(Color(200, 10, 10));
        WhitePlanet(1.0f).render(lightAlong(glm::vec3(0.0f, 0.0f, -1.0f)));
        rendering->setRenderTarget(RenderTarget());
    }
    const SkyBoxRenderer again(outerSector, Seed(uint64_t(5)), true);
    EXPECT_TRUE(picturesOf(again) == firstPictures);
    expectSameSkyValues(first, again);
    EXPECT_EQ(first.getLighting().skyTexture, first.getSkyTexture());
    EXPECT_EQ(first.getLighting().ambientTexture, first.getAmbientTexture());
    EXPECT_EQ(first.getLighting().fogTexture, first.getFogTexture());

    // Each of these two changes one input: the first the seed, the second the sector by a single
    // step. A sky that ignored either of them would repeat the first one.
    const SkyBoxRenderer otherSeed(outerSector, Seed(uint64_t(6)), true);
    const SkyBoxRenderer otherSector(Coordinates(499, 0), Seed(uint64_t(5)), true);
    for (const SkyBoxRenderer* other : {&otherSeed, &otherSector})
    {
        EXPECT_NE(readCubeFaces(*other->getBackgroundCube()), firstPictures.background);
        EXPECT_NE(other->getLighting().lightDir, first.getLighting().lightDir);
        EXPECT_NE(other->getMainColor(), first.getMainColor());
    }
}

TEST(SkyBoxStars, FallFromFortyThousandAtTheCentreToFiveThousandFromFiveHundredSectorsOut)
{
    struct Case
    {
        Coordinates sector;
        int stars;
    };
    // The count falls in a straight line with the distance from the centre: at 250 it is 40000 -
    // 35000 * 250 / 500 = 22500. The distance is the straight-line one, so (300, 400) is already
    // 500 away, and beyond that the count stays at 5000. For 499 the exact value is 5070, and the
    // expected 5069 shows that the result may land one below it.
    const Case cases[] = {
        {Coordinates(0, 0), 40000},    {Coordinates(250, 0), 22500},   {Coordinates(300, 400), 5000},
        {Coordinates(0, -499), 5069},  {Coordinates(-400, 450), 5000}, {Coordinates(500, 500), 5000},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.sector.x << ", " << c.sector.y);
        EXPECT_EQ(SkyBoxRenderer::starCount(c.sector), c.stars);
    }
}

TEST(SkyBoxSun, GrowsWithTheLightIntensityAndIsSmallestWithoutALightRange)
{
    struct Case
    {
        float intensity;
        float minimum;
        float maximum;
        float size;
    };
    // The size runs from 0.015 at the minimum to 0.05 at the maximum: 0.75 is halfway between 0.3
    // and 1.2, which gives 0.015 + 0.5 * 0.035 = 0.0325. An intensity of 2.0 stops at the upper
    // end. With equal bounds the share would be a division by zero, so the smallest size is
    // expected.
    const Case cases[] = {
        {0.3f, 0.3f, 1.2f, 0.015f}, {1.2f, 0.3f, 1.2f, 0.05f},  {0.75f, 0.3f, 1.2f, 0.0325f},
        {2.0f, 0.3f, 1.2f, 0.05f},  {0.7f, 0.7f, 0.7f, 0.015f}, {0.0f, 0.0f, 0.0f, 0.015f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.intensity);
        EXPECT_NEAR(SkyBoxRenderer::sunSizeFor(c.intensity, c.minimum, c.maximum), c.size, 1e-6f);
    }
}

TEST_F(SkyBoxBuildingTest, TheDustLevelSetsFogFlareOverlayAndTheExtraStarsAndOutsideLevelsAreClamped)
{
    struct Case
    {
        int level;
        int usedLevel;
        float maxFogginess;
        float maxViewDistance;
        int overlayAlpha;
        float flareStrength;
        float fogNebulas;
    };
    const Case cases[] = {
        {0, 0, 0.0f, 1500000.0f, 0, 0.15f, 1.0f},    {1, 1, 0.8f, 1500.0f, 38, 0.4f, 3.0f},
        {2, 2, 0.9f, 1000.0f, 77, 0.6f, 5.0f},       {3, 3, 0.95f, 750.0f, 102, 0.8f, 10.0f},
        {5, 3, 0.95f, 750.0f, 102, 0.8f, 10.0f},     {-1, 0, 0.0f, 1500000.0f, 0, 0.15f, 1.0f},
    };
    // Holds one count per case in the order of the table, so index 4 belongs to level 5 and index
    // 5 to level -1.
    std::vector<int> draws;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.level);
        std::unique_ptr<SkyBoxRenderer> sky;
        // Has to exist before the sky is built, because the draws to be counted happen in the
        // constructor.
        const GLCallRecorder recorder;
        const std::string output =
            outputOf([&] { sky = std::make_unique<SkyBoxRenderer>(madeUpSector(c.level), false); });
        draws.push_back(allDrawsIn(recorder));

        // A warning is expected exactly when the level was clamped, and it has to name the level
        // that was asked for: 5, not the 3 used in its place.
        const bool clamped = c.level != c.usedLevel;
        EXPECT_EQ(output.find("dust level " + std::to_string(c.level)) != std::string::npos, clamped) << output;
        EXPECT_EQ(sky->getDustLevel(), c.usedLevel);
        const LightSetup& light = sky->getLighting();
        EXPECT_FLOAT_EQ(light.maxFogginess, c.maxFogginess);
        EXPECT_FLOAT_EQ(light.maxViewDistance, c.maxViewDistance);
        EXPECT_EQ(int(sky->getOverlayColor().a), c.overlayAlpha);
        EXPECT_FLOAT_EQ(sky->getFlareStrength(), c.flareStrength);
        EXPECT_FLOAT_EQ(sky->getFogNebulas(), c.fogNebulas);
        const Color overlay = sky->getOverlayColor();
        if (c.usedLevel > 0)
        {
            EXPECT_EQ(Color(overlay.r, overlay.g, overlay.b), sky->getMainColor());
        }
        // The fog colour is the overlay weighted by its own alpha. At level 1 that is 38 / 255,
        // about 0.149 of the colour, and at level 0 the fog is black.
        const glm::vec3 fog = overlay.toVec3() * (float(overlay.a) / 255.0f);
        for (int channel = 0; channel < 3; ++channel)
            EXPECT_FLOAT_EQ(light.fogColor[channel], fog[channel]);
        // Without planets nothing turns.
        EXPECT_TRUE(sky->getObjects().empty());
        sky->update(1.0f);
    }
    // Levels 2 and 3 leave out two star passes and the three star
    // billboard textures, six faces each; level 1 adds the fog overlay of
    // the fog and reflection cubes, six faces each.
    EXPECT_EQ(draws[1] - draws[2], 5 * CubeTexture::faceCount);
    EXPECT_EQ(draws[2], draws[3]);
    EXPECT_EQ(draws[1] - draws[0], 2 * CubeTexture::faceCount);
    EXPECT_EQ(draws[4], draws[3]);
    EXPECT_EQ(draws[5], draws[0]);
}

TEST_F(SkyBoxBuildingTest, PlanetsComeFromTheFlatListAndAnUnknownKindThrowsGivingTheStatesBack)
{
    // The flag at the end decides whether planets are built at all; the sky further down gets
    // false and stays without objects although its list holds a moon.
    const SkyBoxRenderer sky(madeUpSector(0, {planetEntry(PlanetSpecifics::GasGiant, {0, 0, -4}, true),
                                              planetEntry(PlanetSpecifics::Moon, {2, 0, -4})}),
                             true);
    ASSERT_EQ(sky.getObjects().size(), 2u);
    const auto* giant = dynamic_cast<const Planet*>(sky.getObjects().front().get());
    const auto* moon = dynamic_cast<const Planet*>(sky.getObjects().back().get());
    ASSERT_TRUE(giant && moon);
    EXPECT_EQ(giant->getPosition().getPosition(), glm::vec3(0, 0, -4));
    EXPECT_EQ(moon->getPosition().getPosition(), glm::vec3(2, 0, -4));
    ASSERT_NE(giant->getBelt(), nullptr);
    EXPECT_EQ(moon->getBelt(), nullptr);
    // A copy of the matrix, so the update below cannot change it along with the planet.
    const Matrix turned = giant->getOrientation();
    const_cast<SkyBoxRenderer&>(sky).update(10.0f);
    // The right vector is compared because a turn about the y axis moves it while leaving the up
    // vector as it is. Ten seconds turn the planet by 0.03 radians.
    EXPECT_NE(giant->getOrientation().getRight(), turned.getRight());

    const SkyBoxRenderer withoutPlanets(madeUpSector(0, {planetEntry(PlanetSpecifics::Moon, {2, 0, -4})}), false);
    EXPECT_TRUE(withoutPlanets.getObjects().empty());

    const GLStates before = statesNow();
    // The entry before the unknown one is a valid moon, so the list is bad at its second place and
    // the constructor has valid work to deal with before it fails.
    for (const int32_t kind : {6, -1, std::numeric_limits<int32_t>::max()})
    {
        SCOPED_TRACE(kind);
        try
        {
            const SkyBoxRenderer broken(madeUpSector(0, {planetEntry(PlanetSpecifics::Moon, {2, 0, -4}),
                                                         planetEntry(kind, {0, 0, -4})}),
                                        true);
            // Reached just when the constructor returns normally. An exception of another type
            // passes the handler below and fails the test as well.
            ADD_FAILURE() << "no exception";
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_EQ(std::string(error.what()),
                      "SkyBoxRenderer::SkyBoxRenderer(): unknown planet type: " + std::to_string(kind));
        }
        // As the constructor threw, the destructor of the sky itself never runs. Whatever it had
        // changed must have been given back while the exception unwound.
        EXPECT_EQ(statesNow(), before);
    }
}

TEST_F(SkyBoxBuildingTest, HalfTheResolutionFactorGivesAnEdgeOf1024AndAnAmbientChainFrom512)
{
    // Covers the fixture's 1/64 for this test and must be in place before the sky is built.
    const ScopedTuningValue<float> half(tuning.BackgroundResolutionFactor, 0.5f);
    ArrayDrawViewportRecorder recorder;
    const SkyBoxRenderer sky(madeUpSector(0), false);

    EXPECT_EQ(sky.getBackgroundCube()->getSize(), 1024);
    // Star points into the 1024 and 32 faces; the halvings from 512 down into
    // 256 ... 2, the last into the 2 x 2 ambient faces.
    EXPECT_EQ(recorder.widths, (std::set<int>{2, 4, 8, 16, 32, 64, 128, 256, 1024}));
}

TEST_F(SkyBoxBuildingTest, ABackgroundEdgeBelowFourUsesFourWithAWarning)
{
    // NaN is tried besides 0 because every ordering comparison with it is false. A plain test for
    // an edge below 4 would let it through, and turning it into an integer is undefined.
    for (const float factor : {0.0f, std::nanf("")})
    {
        SCOPED_TRACE(factor);
        const ScopedTuningValue<float> broken(tuning.BackgroundResolutionFactor, factor);
        std::unique_ptr<SkyBoxRenderer> sky;
        const std::string output = outputOf([&] { sky = std::make_unique<SkyBoxRenderer>(madeUpSector(1), false); });
        EXPECT_EQ(sky->getBackgroundCube()->getSize(), 4);
        EXPECT_NE(output.find("using 4"), std::string::npos) << output;
        // The chain's one texture of edge 2 went into every ambient face.
        const CubeFaces ambient = readCubeFaces(*sky->getAmbientTexture());
        for (const std::vector<uint8_t>& face : ambient)
            EXPECT_EQ(face.size(), 2u * 2u * 4u);
    }
}

TEST_F(SkyBoxBuildingTest, TheAmbientCubeIsTheSkyAveragedDownAndStaysUpright)
{
    // No light: the reflection cube and the sky that is averaged are the same picture.
    const ScopedTuningValue<float> minimum(tuning.LightMinValue, 0.0f);
    const ScopedTuningValue<float> maximum(tuning.LightMaxValue, 0.0f);
    // Nebulas at full intensity, so that a face's halves differ by more than
    // the averaging blurs away.
    const ScopedTuningValue<float> leastIntensity(tuning.BackgroundMinNebulaIntensity, 1.0f);
    // With the least and the most set to the same value the intensity no longer depends on the
    // random numbers.
    const ScopedTuningValue<float> mostIntensity(tuning.BackgroundMaxNebulaIntensity, 1.0f);
    // An edge of 64: the chain 32, 16, 8, 4, 2 and the ambient face take five
    // draws, an odd number, so a draw that turned the picture over would show.
    const ScopedTuningValue<float> edge64(tuning.BackgroundResolutionFactor, 1.0f / 32.0f);
    const SkyBoxRenderer sky(madeUpSector(0), false);
    // The smallest sun size confirms that the light settings above took effect, since that is the
    // size for a range from 0 to 0.
    EXPECT_FLOAT_EQ(sky.getSunSize(), 0.015f);

    const CubeFaces reflection = readCubeFaces(*sky.getSkyTexture());
    const CubeFaces ambient = readCubeFaces(*sky.getAmbientTexture());
    const int edge = SkyBoxRenderer::skyTextureEdge;
    int comparedFaces = 0;
    for (int face = 0; face < CubeTexture::faceCount; ++face)
    {
        // Brightness of the lower and the upper half of the face, rows as read.
        double halves[2] = {0.0, 0.0};
        const std::vector<uint8_t>& texels = reflection[std::size_t(face)];
        for (int row = 0; row < edge; ++row)
            for (int column = 0; column < edge; ++column)
            {
                const std::size_t at = (std::size_t(row) * edge + std::size_t(column)) * 4;
                // Row 0 is the bottom of the picture as read, so index 0 collects the lower half.
                // Alpha is left out.
                halves[row < edge / 2 ? 0 : 1] += texels[at] + texels[at + 1] + texels[at + 2];
            }
        // Each half has edge * edge / 2 texels. Dividing by that leaves the mean of red + green +
        // blue per texel, a value from 0 to 765.
        for (double& half : halves)
            half /= double(edge) * edge / 2.0;
        const std::vector<uint8_t>& averaged = ambient[std::size_t(face)];
        // An ambient face has 2 x 2 texels, 16 bytes. Bytes 0 to 7 are the lower row and 8 to 15
        // the upper; 3, 7, 11 and 15 are alpha and skipped.
        const double lowerRow = averaged[0] + averaged[1] + averaged[2] + averaged[4] + averaged[5] + averaged[6];
        const double upperRow = averaged[8] + averaged[9] + averaged[10] + averaged[12] + averaged[13] + averaged[14];
        // Four texels are summed on the left, hence the division by 4, and two halves on the
        // right. The tolerance of 12 applies to the three channels together, about 4 for each.
        EXPECT_NEAR((lowerRow + upperRow) / 4.0, (halves[0] + halves[1]) / 2.0, 12.0) << face;
        // The averaging leaves the ambient face nearly even, so only faces
        // whose halves and whose ambient rows both differ beyond rounding tell
        // which way up it is.
        if (std::abs(halves[0] - halves[1]) < 8.0 || std::abs(lowerRow - upperRow) < 2.0)
            continue;
        ++comparedFaces;
        EXPECT_EQ(lowerRow / 2.0 > upperRow / 2.0, halves[0] > halves[1]) << face;
    }
    // If each face had been skipped as too even, the check for the right way up would not have run
    // at all.
    EXPECT_GT(comparedFaces, 0) << "a face with a brighter half";
}

TEST_F(SkyBoxBuildingTest, TheFogCubeHoldsTheBackgroundsNebulasWithoutItsStars)
{
    // Dust level 0 matters here: from level 1 on an overlay is drawn into the fog cube as well,
    // and the passes repeated below do not include it.
    const SkyBoxRenderer sky(madeUpSector(0), false);

    // The passes again from the background's seed, with the stars cleared.
    CubeTexture expected(SkyBoxRenderer::fogTextureEdge, GL_RGBA);
    CubeTexture withStars(SkyBoxRenderer::fogTextureEdge, GL_RGBA);
    for (CubeTexture* cube : {&expected, &withStars})
    {
        cube->clear(Color(0, 0, 0));
        // Started anew from the same seed for both cubes, so that both go through the same
        // sequence of random numbers.
        Random r(sky.getBackgroundSeed());
        SkyBoxRenderer& painter = const_cast<SkyBoxRenderer&>(sky);
        painter.renderStarParticles(*cube, r, SkyBoxRenderer::starCount(outerSector), 2.0f, 5.0f, 0.0f, 1.0f);
        painter.darkenStarField(*cube, r);
        // The star passes ran even for this cube because they take numbers from r. Leaving them
        // out would shift the sequence, and the nebulas would come out different. Clearing now
        // removes their pixels but keeps the position in the sequence.
        if (cube == &expected)
            cube->clear(Color(0, 0, 0));
        painter.renderNebulas(*cube, r);
        painter.addStarNoise(*cube, r);
        painter.renderDarkNebulas(*cube, r);
    }
    EXPECT_EQ(readCubeFaces(*sky.getFogTexture()), readCubeFaces(expected));
    // Guards the comparison above: it proves that stars would have shown in the cube if they had
    // been left in.
    EXPECT_NE(readCubeFaces(*sky.getFogTexture()), readCubeFaces(withStars));
}

TEST_F(SkyBoxBuildingTest, WhileF7IsHeldTheFrameShowsTheAmbientCube)
{
    // Dust level 2 gives the overlay an alpha of 77, which the last check needs; at level 0 it
    // would be 0 and black pixels could remain.
    const SkyBoxRenderer built(madeUpSector(2), false);
    SkyBoxRenderer& sky = const_cast<SkyBoxRenderer&>(built);
    const TestFrameBuffer frameBuffer(16, 16);
    frameBuffer.beginFlatDrawing(*rendering, Color(0, 0, 0));
    lookFrom(glm::vec3(3, 1, 2), glm::vec3(0, 0, 0));
    struct Case
    {
        bool installed;
        bool held;
        const CubeTexture* shown;
    };
    const Case cases[] = {
        {false, false, sky.getBackgroundCube()},
        {true, false, sky.getBackgroundCube()},
        {true, true, sky.getAmbientTexture()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.installed << c.held);
        // Declared inside the loop, so one case's input is gone before the next case begins. In
        // the first case it stays null, and render has to cope without any input.
        std::unique_ptr<FakeGameInput> input;
        if (c.installed)
        {
            input = std::make_unique<FakeGameInput>();
            input->setKeyDown(SDLK_F7, c.held);
        }
        const glm::vec3 eye = rendering->getCamera().getPosition();
        // Created after the camera is set and just before render, so the first indexed draw it
        // sees comes from the sky.
        FirstCubeDrawRecorder recorder;
        sky.render();
        EXPECT_EQ(recorder.cube, c.shown->getName());
        EXPECT_EQ(rendering->getCamera().getPosition(), eye);
        EXPECT_EQ(RenderingTestAccess::getCameraStackSize(*rendering), 0u);
    }
    // The dust overlay lies over the whole frame: nothing stays black.
    for (const Color& pixel : frameBuffer.readColors())
        EXPECT_GT(int(pixel.r) + pixel.g + pixel.b, 0);
}
