/*
 * Runs the six kinds of planet through the same checks by way of a table that knows how to build
 * each one and list its cubes. Recipes are tested alone first, against a twin generator that
 * repeats their draws. The fixture then paints real planets at a small size, and their texels are
 * read back to compare seeds, sky colours, blend modes and skipped passes. The last tests render
 * the planets under light from either side and try resolution factors too small to use.
 */
#include "BackdropTesting.h"
#include "SkyPaintingTesting.h"

#include "Ildermoor/Rendering/Textures/CubeTexture.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/tests/GLTesting.h"
#include "Ildermoor/Rendering/tests/RenderingTestAccess.h"
#include "Ildermoor/SceneRendering/Sky/GasGiant.h"
#include "Ildermoor/SceneRendering/Sky/Moon.h"
#include "Ildermoor/SceneRendering/Sky/RockyPlanet.h"
#include "Ildermoor/SceneRendering/Sky/SmoothPlanet.h"
#include "Ildermoor/SceneRendering/Sky/TerrestrialPlanet.h"
#include "Ildermoor/SceneRendering/Sky/VolcanicPlanet.h"
#include "Ildermoor/Settings/GraphicsTuning.h"
#include "Utilities/ColorHSV.h"
#include "Utilities/Random.h"
#include "Utilities/Seed.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{

// The two skies lie far apart in hue, at about 220 and 17 degrees, so the same random hue shift
// gives clearly different colours under each.
const Color bluishSky(0.3f, 0.5f, 0.9f);
const Color reddishSky(0.9f, 0.4f, 0.2f);

// A planet of each kind from size, seed and sky colour (kinds 4 and 5 take
// none), with the cubes it paints.
struct PlanetKind
{
    const char* name;
    std::function<std::unique_ptr<Planet>(const Seed&, const Color&)> make;
    // The pointers aren't owned by the list, so the planet has to stay alive while its cubes are
    // read. Their order is fixed per kind, which lets two planets be compared cube by cube.
    std::function<std::vector<const CubeTexture*>(const Planet&)> cubes;
};

// Casting to a reference throws on a mismatch, so a table entry paired with the wrong kind fails
// its test instead of reading through a bad pointer.
template <typename Kind> const Kind& planetKindOf(const Planet& planet)
{
    return dynamic_cast<const Kind&>(planet);
}

// The order counts: tests use the index to pick the gas giant (2), the kinds that depend on the
// sky (below 4) and the expected number of draws. A kind added or moved here needs those places
// changed too.
const PlanetKind planetKinds[] = {
    {"terrestrial",
     [](const Seed& seed, const Color& sky) { return std::make_unique<TerrestrialPlanet>(3.0f, seed, sky); },
     [](const Planet& planet)
     {
         const auto& kind = planetKindOf<TerrestrialPlanet>(planet);
         return std::vector<const CubeTexture*>{kind.getSurfaceTexture(), kind.getNormalMap(), kind.getNightMap(),
                                                kind.getCloudMap()};
     }},
    {"rocky", [](const Seed& seed, const Color& sky) { return std::make_unique<RockyPlanet>(3.0f, seed, sky); },
     [](const Planet& planet)
     {
         const auto& kind = planetKindOf<RockyPlanet>(planet);
         return std::vector<const CubeTexture*>{kind.getSurfaceTexture(), kind.getNormalMap(), kind.getNightMap(),
                                                kind.getCloudMap()};
     }},
    {"gas giant", [](const Seed& seed, const Color& sky) { return std::make_unique<GasGiant>(3.0f, seed, sky); },
     [](const Planet& planet) { return std::vector<const CubeTexture*>{planet.getSurfaceTexture()}; }},
    {"smooth", [](const Seed& seed, const Color& sky) { return std::make_unique<SmoothPlanet>(3.0f, seed, sky); },
     [](const Planet& planet)
     {
         const auto& kind = planetKindOf<SmoothPlanet>(planet);
         return std::vector<const CubeTexture*>{kind.getSurfaceTexture(), kind.getNightMap(), kind.getCloudMap()};
     }},
    {"moon", [](const Seed& seed, const Color&) { return std::make_unique<Moon>(3.0f, seed); },
     [](const Planet& planet)
     {
         const auto& kind = planetKindOf<Moon>(planet);
         return std::vector<const CubeTexture*>{kind.getSurfaceTexture(), kind.getNightMap(), kind.getNormalMap()};
     }},
    {"volcanic", [](const Seed& seed, const Color&) { return std::make_unique<VolcanicPlanet>(3.0f, seed); },
     [](const Planet& planet)
     {
         const auto& kind = planetKindOf<VolcanicPlanet>(planet);
         return std::vector<const CubeTexture*>{kind.getSurfaceTexture(), kind.getNormalMap(), kind.getGlowMap()};
     }},
};

// Planets painted at 1/64 of their resolution: cube edges 16, the gas giant's 8.
class PlanetKindTest : public BackdropTest
{
protected:
    // In force before the test body runs, which is needed because a planet paints its cubes during
    // construction. An edge of 1024 becomes 1024 / 64 = 16.
    ScopedTuningValue<float> resolution{GraphicsTuning::instance().PlanetResolutionFactor, 1.0f / 64.0f};
};

// Compares planets by content: two of them hold separate textures even when painted alike, so
// comparing the pointers would tell nothing.
std::vector<CubeFaces> readPlanetCubes(const std::vector<const CubeTexture*>& cubes)
{
    std::vector<CubeFaces> faces;
    for (const CubeTexture* cube : cubes)
        faces.push_back(readCubeFaces(*cube));
    return faces;
}

// Whether every texel of the cube holds the colour.
bool isPlanetCubeFilledWith(const CubeTexture& cube, const Color& color)
{
    // Four bytes make a texel, and alpha counts as much as the colours. The match is exact, with
    // no tolerance for rounding.
    for (const std::vector<uint8_t>& texels : readCubeFaces(cube))
        for (std::size_t at = 0; at < texels.size(); at += 4)
            if (texels[at] != color.r || texels[at + 1] != color.g || texels[at + 2] != color.b ||
                texels[at + 3] != color.a)
                return false;
    return true;
}

// Adds up the alpha bytes of all faces, so zero means no cloud anywhere. The sum fits an int even
// with an edge of 1024: 6 * 1024 * 1024 * 255 is about 1.6 billion.
int planetCloudCover(const CubeTexture& cloudMap)
{
    int cover = 0;
    for (const std::vector<uint8_t>& texels : readCubeFaces(cloudMap))
        for (std::size_t at = 3; at < texels.size(); at += 4)
            cover += texels[at];
    return cover;
}

// The first seed from 0 on whose recipe the test accepts.
template <typename Recipe>
uint64_t firstSeedWhere(const std::function<Recipe(Random&)>& draw, const std::function<bool(const Recipe&)>& accepted)
{
    // There is no upper limit: a condition that no recipe meets would keep the test running
    // instead of failing it. Each seed gets a fresh generator, so the result doesn't depend on the
    // seeds tried before.
    for (uint64_t seed = 0;; ++seed)
    {
        Random random{Seed(seed)};
        if (accepted(draw(random)))
            return seed;
    }
}

} // namespace

TEST(PlanetKinds, EachRecipeConsumesItsFixedNumberOfRawValues)
{
    struct Case
    {
        const char* kind;
        std::function<void(Random&)> draw;
        int rawValues;
    };
    // The counts hold for every seed tried, whatever the recipe decides. A recipe that skips a
    // draw when it leaves out clouds or night lights would shift everything drawn after it.
    const Case cases[] = {
        {"terrestrial", [](Random& r) { TerrestrialPlanet::drawRecipe(r, bluishSky); }, 5},
        {"rocky", [](Random& r) { RockyPlanet::drawRecipe(r, bluishSky); }, 9},
        {"gas giant", [](Random& r) { GasGiant::drawRecipe(r, bluishSky); }, 9},
        {"smooth", [](Random& r) { SmoothPlanet::drawRecipe(r, bluishSky); }, 12},
        {"moon", [](Random& r) { Moon::drawRecipe(r); }, 3},
        {"volcanic", [](Random& r) { VolcanicPlanet::drawRecipe(r); }, 3},
    };
    for (const Case& c : cases)
        for (uint64_t seed = 0; seed < 8; ++seed)
        {
            SCOPED_TRACE(testing::Message() << c.kind << ", seed " << seed);
            Random random{Seed(seed)};
            c.draw(random);
            expectSkipped(random, Random{Seed(seed)}, c.rawValues);
        }
}

TEST(PlanetKinds, RecipesTakeTheirDrawsInOrder)
{
    float hue = 0.0f;
    float saturation = 0.0f;
    float value = 0.0f;
    // Only hue and saturation are used below; the value is fetched because the call fills all
    // three.
    bluishSky.toHSV(hue, saturation, value);
    Random twin{Seed(uint64_t(31))};

    // The terrestrial planet: the water level, an unused draw, the water's hue.
    Random random{Seed(uint64_t(31))};
    const TerrestrialPlanet::Recipe terrestrial = TerrestrialPlanet::drawRecipe(random, bluishSky);
    EXPECT_EQ(terrestrial.waterLevel, twin.getFloat(0.1f, 0.9f));
    // Thrown away, but it has to be taken, or the water's hue below would be compared with the
    // wrong draw.
    twin.getFloat(0.5f, 3.5f);
    EXPECT_EQ(terrestrial.water,
              glm::vec4(ColorHSV(hue + twin.getFloat(-60.0f, 60.0f), saturation, 0.3f).toVec3(), 1.0f));
    EXPECT_EQ(terrestrial.grass.a, 0.0f);

    // The gas giant's colours, then its strength below 0.25.
    Random gas{Seed(uint64_t(31))};
    Random gasTwin{Seed(uint64_t(31))};
    const GasGiant::Recipe giant = GasGiant::drawRecipe(gas, bluishSky);
    // Drawn in a statement of its own because C++ doesn't fix the order in which function
    // arguments are evaluated; with both draws inside the call below, the twin might take them
    // swapped.
    const float shiftedHue = hue + gasTwin.getFloat(-80.0f, 80.0f);
    EXPECT_EQ(giant.colors.color0, ColorHSV(shiftedHue, 0.5f * saturation, gasTwin.getFloat(0.3f, 0.75f)));
    // Steps over the draws between the first colour and the strength. With the two before them and
    // the two after, this makes the nine values that the test above counts for a gas giant.
    for (int skip = 0; skip < 5; ++skip)
        gasTwin.next();
    EXPECT_EQ(giant.strength, gasTwin.getFloat(0.25f));
    EXPECT_EQ(giant.permutationSeed.value, gasTwin.next());

    // The moon's two greys.
    Random moon{Seed(uint64_t(31))};
    // The lighter grey lies between 0.6 and 0.75, and the darker one is a quarter of it, between
    // 0.15 and 0.1875. Both come from the recipe's first draw.
    const float a = 0.6f + Random{Seed(uint64_t(31))}.getFloat(0.15f);
    const Moon::Recipe grey = Moon::drawRecipe(moon);
    EXPECT_EQ(grey.dirt1, glm::vec3(a));
    EXPECT_EQ(grey.dirt0, glm::vec3(a / 4.0f));
}

TEST_F(PlanetKindTest, TheVolcanicAtmosphereIsHalfRedAWarmGreenAndBlueByItsValue)
{
    for (uint64_t seed = 0; seed < 3; ++seed)
    {
        SCOPED_TRACE(seed);
        const VolcanicPlanet planet(3.0f, Seed(seed));
        Random twin{Seed(seed)};
        // Blue lies between 0.2 and 0.3 and depends on the first value that the seed gives.
        EXPECT_EQ(planet.getAtmosphereColor(), Color(0.5f, 0.3f, twin.getFloat(0.0f, 0.1f) + 0.2f));
        EXPECT_TRUE(planet.getHasAtmosphere());
    }
}

TEST_F(PlanetKindTest, OneSeedGivesOnePlanetAndTheSkyColourChangesOnlyTheFirstFourKinds)
{
    for (std::size_t kind = 0; kind < std::size(planetKinds); ++kind)
    {
        const PlanetKind& planetKind = planetKinds[kind];
        SCOPED_TRACE(planetKind.name);
        // Each of the later planets changes at most one input: nothing, then the sky, then the
        // seed. A difference in texels can thus be put down to that input alone.
        const std::unique_ptr<Planet> first = planetKind.make(Seed(uint64_t(12)), bluishSky);
        const std::unique_ptr<Planet> second = planetKind.make(Seed(uint64_t(12)), bluishSky);
        const std::unique_ptr<Planet> otherSky = planetKind.make(Seed(uint64_t(12)), reddishSky);
        const std::unique_ptr<Planet> otherSeed = planetKind.make(Seed(uint64_t(13)), bluishSky);

        // The gas giant's edge is half that of the others.
        EXPECT_EQ(first->getSurfaceTexture()->getSize(), kind == 2 ? 8 : 16);
        const std::vector<CubeFaces> painted = readPlanetCubes(planetKind.cubes(*first));
        EXPECT_EQ(readPlanetCubes(planetKind.cubes(*second)), painted);
        // Both sides are booleans, so this demands a difference for the first four kinds and
        // equality for the other two, whose makers ignore the sky.
        EXPECT_EQ(readPlanetCubes(planetKind.cubes(*otherSky)) != painted, kind < 4);
        EXPECT_NE(readPlanetCubes(planetKind.cubes(*otherSeed)), painted);
    }
    // Painting draws into cubes through the shared rendering, so it must hand back opaque blending
    // and an empty target stack; otherwise later drawing would blend wrongly or land in a planet's
    // texture.
    EXPECT_EQ(RenderingTestAccess::getBlendMode(*rendering), Rendering::BlendMode::Opaque);
    EXPECT_EQ(RenderingTestAccess::getRenderTargetStackSize(*rendering), 0u);
}

TEST_F(PlanetKindTest, AGasGiantPaintsTheSameWhateverBlendModeTheDrawingBeforeLeft)
{
    // The reference is painted with blending off. The painter has to choose its own mode, since
    // one left over from earlier drawing would mix the layers differently and change the texels.
    rendering->setBlendMode(Rendering::BlendMode::Opaque);
    const GasGiant opaque(3.0f, Seed(uint64_t(4)), bluishSky);
    const CubeFaces expected = readCubeFaces(*opaque.getSurfaceTexture());
    for (const Rendering::BlendMode before : {Rendering::BlendMode::Additive, Rendering::BlendMode::Subtractive})
    {
        SCOPED_TRACE(int(before));
        // Set anew in each round, because the planet painted in the round before may have changed
        // the mode.
        rendering->setBlendMode(before);
        const GasGiant giant(3.0f, Seed(uint64_t(4)), bluishSky);
        EXPECT_EQ(readCubeFaces(*giant.getSurfaceTexture()), expected);
    }
}

TEST_F(PlanetKindTest, APassNotTakenLeavesTheNightMapOpaqueBlackAndTheCloudMapTransparent)
{
    // The two differ in alpha alone, and the comparison includes alpha, so a night map left
    // transparent would fail even though it is just as black.
    const Color opaqueBlack(0, 0, 0);
    const Color transparent(0, 0, 0, 0);

    // Relies on the constructor drawing its recipe from a generator started with the same seed:
    // the recipe accepted here is then the one that the planet below is painted from.
    const uint64_t bareRocky = firstSeedWhere<RockyPlanet::Recipe>(
        [](Random& r) { return RockyPlanet::drawRecipe(r, bluishSky); },
        [](const RockyPlanet::Recipe& recipe) { return !recipe.clouds && !recipe.nightLights; });
    const RockyPlanet rocky(3.0f, Seed(bareRocky), bluishSky);
    EXPECT_TRUE(isPlanetCubeFilledWith(*rocky.getNightMap(), opaqueBlack));
    EXPECT_TRUE(isPlanetCubeFilledWith(*rocky.getCloudMap(), transparent));

    const uint64_t bareSmooth = firstSeedWhere<SmoothPlanet::Recipe>(
        [](Random& r) { return SmoothPlanet::drawRecipe(r, bluishSky); },
        [](const SmoothPlanet::Recipe& recipe) { return !recipe.clouds && !recipe.nightLights; });
    const SmoothPlanet smooth(3.0f, Seed(bareSmooth), bluishSky);
    EXPECT_TRUE(isPlanetCubeFilledWith(*smooth.getNightMap(), opaqueBlack));
    EXPECT_TRUE(isPlanetCubeFilledWith(*smooth.getCloudMap(), transparent));

    const uint64_t darkMoon = firstSeedWhere<Moon::Recipe>(
        [](Random& r) { return Moon::drawRecipe(r); }, [](const Moon::Recipe& recipe) { return !recipe.nightLights; });
    // The unnamed moon lives until the end of the full expression, long enough for its night map
    // to be read.
    EXPECT_TRUE(isPlanetCubeFilledWith(*Moon(3.0f, Seed(darkMoon)).getNightMap(), opaqueBlack));

    // A cloud pass taken covers the map somewhere.
    const uint64_t cloudyRocky =
        firstSeedWhere<RockyPlanet::Recipe>([](Random& r) { return RockyPlanet::drawRecipe(r, bluishSky); },
                                            [](const RockyPlanet::Recipe& recipe) { return recipe.clouds; });
    EXPECT_GT(planetCloudCover(*RockyPlanet(3.0f, Seed(cloudyRocky), bluishSky).getCloudMap()), 0);
}

TEST_F(PlanetKindTest, ATerrestrialPlanetAlwaysHasClouds)
{
    // Takes the seeds as they come, without searching for a suitable recipe, because clouds are
    // not a matter of chance for this kind.
    for (uint64_t seed = 0; seed < 4; ++seed)
    {
        SCOPED_TRACE(seed);
        const TerrestrialPlanet planet(3.0f, Seed(seed), bluishSky);
        EXPECT_GT(planetCloudCover(*planet.getCloudMap()), 0);
    }
}

TEST_F(PlanetKindTest, EachKindDrawsItsSphereLitAndItsHaloAsOftenAsItsAtmosphereWants)
{
    // Sphere draws plus halo draws: none without an atmosphere, one by draw,
    // one more by render for the terrestrial and volcanic kinds.
    const int drawsByKind[] = {3, 2, 1, 2, 1, 3};
    const int side = 64;
    for (std::size_t kind = 0; kind < std::size(planetKinds); ++kind)
    {
        const PlanetKind& planetKind = planetKinds[kind];
        SCOPED_TRACE(planetKind.name);
        const std::unique_ptr<Planet> planet = planetKind.make(Seed(uint64_t(6)), bluishSky);
        // Looks straight at the origin, so the middle pixel falls on the planet and not on the
        // background.
        lookFrom(glm::vec3(0.0f, 0.0f, 8.0f), glm::vec3(0.0f), 0.6f);
        const TestFrameBuffer target(side, side);
        target.beginFlatDrawing(*rendering, Color(0, 0, 0));
        // As the sky box draws its planets: the sphere's far side culled.
        rendering->glEnable(GL_CULL_FACE);
        // Sunlight from the camera's side.
        const LightSetup light = lightAlong({0, 0, -1});
        {
            // The block limits the recording to a single render, keeping the pixel readback and
            // the second render out of the count.
            const GLCallRecorder recorder;
            planet->render(light);
            EXPECT_EQ(drawsIn(recorder), drawsByKind[kind]);
        }
        const std::vector<Color> pixels = target.readColors();
        const Color& middle = pixelAt(pixels, side, side / 2, side / 2);
        // A low bar out of 765, as surface colours vary with kind and seed; it only has to tell a
        // lit surface from the black background.
        EXPECT_GT(int(middle.r) + middle.g + middle.b, 30) << middle;

        // Lit from behind, the face turned to the camera lies in the night.
        target.beginFlatDrawing(*rendering, Color(0, 0, 0));
        // Enabled again after the target is prepared, so both renders run with the same culling
        // whatever that preparation sets.
        rendering->glEnable(GL_CULL_FACE);
        planet->render(lightAlong({0, 0, 1}));
        const Color night = pixelAt(target.readColors(), side, side / 2, side / 2);
        // Measured against the lit face, not against black: the night side has to be darker, but
        // may keep some light.
        EXPECT_LT(int(night.r) + night.g + night.b, int(middle.r) + middle.g + middle.b) << night;
    }
}

TEST_F(PlanetKindTest, AResolutionFactorThatLeavesNoEdgePaintsEdgeFourWithOneWarning)
{
    struct Case
    {
        float factor;
        int edge;
    };
    // NaN has its own case because every ordered comparison with it is false, so a plain check for
    // too small a value would let it through. The last factor is positive but still gives an edge
    // below four.
    const Case cases[] = {
        {0.0f, 4}, {-1.0f, 4}, {std::numeric_limits<float>::quiet_NaN(), 4}, {1.0f / 512.0f, 4}, // 1024 / 512 = 2
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.factor);
        // Replaces the fixture's factor for this round only; it must be set before the planet is
        // built below.
        const ScopedTuningValue<float> factor(GraphicsTuning::instance().PlanetResolutionFactor, c.factor);
        // Declared outside the lambda so that the planet outlives the output capture and its cubes
        // can be measured.
        std::unique_ptr<Planet> planet;
        const std::string console =
            outputOf([&] { planet = std::make_unique<RockyPlanet>(3.0f, Seed(uint64_t(2)), bluishSky); });
        EXPECT_EQ(planet->getSurfaceTexture()->getSize(), c.edge);
        EXPECT_EQ(planetKindOf<RockyPlanet>(*planet).getNightMap()->getSize(), c.edge);
        std::size_t warnings = 0;
        // Counts each occurrence by resuming one character past the last hit. A rocky planet has
        // several cubes sized by the factor, yet one warning is expected for the planet, not one
        // per cube.
        for (std::size_t at = console.find("Warning"); at != std::string::npos; at = console.find("Warning", at + 1))
            ++warnings;
        EXPECT_EQ(warnings, 1u) << console;
    }
}
