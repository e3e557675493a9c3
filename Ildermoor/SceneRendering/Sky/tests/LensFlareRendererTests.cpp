/*
 * Checks how strongly the lens flare shines and how it leaves the rendering state. The strength
 * comes from 25 sample rays spread around the line to the sun plus one central ray, less what
 * blocks them, times a factor for the dust; the tests read it from computeVisibility or from the
 * shader's uniform after a render. The sample rays are drawn from the thread's generator at the
 * first computeVisibility and kept, so a test that places blocks on them must call it first.
 * Helpers find galaxy seeds with a wanted number of planets and put blocks on chosen rays.
 */
#include "BackdropTesting.h"
#include "Ildermoor/SceneRendering/tests/PilotedCraft.h"

#include "Components/BspTree.h"
#include "Components/Intersection.h"
#include "Generation/SectorSpecifics.h"
#include "Ildermoor/Rendering/tests/GLTesting.h"
#include "Ildermoor/Rendering/tests/RenderingTestAccess.h"
#include "Ildermoor/SceneRendering/Sky/LensFlareRenderer.h"
#include "Scene/FakeScene.h"
#include "Utilities/Coordinates.h"
#include "Utilities/Random.h"
#include "Utilities/Ray.h"
#include "Utilities/Seed.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

namespace
{

using LensFlareTest = BackdropTest;

// The light of the visibility tests comes from straight above.
const glm::vec3 lensFlareLightDir(0.0f, -1.0f, 0.0f);
// Wide enough a cone (0.4 radians) that a block fits on one sample ray
// beside all the others; the planets' tests use a sun of the sky's sizes,
// whose cone a planet covers.
const float wideSun = 1.0f;
const float skySun = 0.05f;

LightSetup lensFlareLight(const glm::vec3& lightDir)
{
    LightSetup light;
    light.makeDefault();
    light.lightDir = lightDir;
    return light;
}

// The first galaxy seed from start on for which sector (0, 0) has the number of planet entries.
Seed galaxySeedWithPlanets(uint64_t start, size_t count)
{
    // The loop has no upper bound and ends at the first match, so the count must be one that
    // sector (0, 0) takes for some seed.
    for (uint64_t value = start;; ++value)
        if (SectorSpecifics(Coordinates(), Seed(value)).planets.size() == count)
            return Seed(value);
}

// A one-block entity that the scene's ray test hits.
void placeLensFlareBlock(FakeScene& scene, int index, const glm::vec3& place)
{
    EntityDescriptor descriptor = blockEntityAt(index, place);
    // Both components are added for the ray test to hit; the entity test at the end shows that a
    // block without them lets the light through.
    descriptor.addComponent(cp::BspTree());
    descriptor.addComponent(cp::Intersection());
    scene.createEntity(descriptor);
}

// Puts a block on each chosen line from the origin, so far out that it keeps
// clear of every other line: the flare's lines are its sample rays and the
// central ray against the light.
void blockLensFlareLines(FakeScene& scene, const LensFlareRenderer& flare, int samples, bool centre)
{
    // The sample rays keep their order and the central line goes last, so the index alone tells
    // the two kinds apart below.
    std::vector<glm::vec3> lines;
    for (const Ray& ray : flare.getRays())
        lines.push_back(glm::normalize(ray.direction));
    lines.push_back(-glm::normalize(flare.getLighting().lightDir));
    const size_t central = lines.size() - 1;
    int index = 100;
    for (size_t chosen = 0; chosen < lines.size(); ++chosen)
    {
        if (chosen == central ? !centre : int(chosen) >= samples)
            continue;
        // The square root below is the sine of the angle between two lines, and a point at
        // distance d on one lies d times that sine from the other. A smallest sine of 0.01 puts
        // the block 150 units out, 1.5 from the nearest line and so past its reach of 0.9.
        float closest = 1.0f;
        for (size_t other = 0; other < lines.size(); ++other)
            if (other != chosen)
                closest = std::min(closest, std::sqrt(1.0f - std::pow(glm::dot(lines[chosen], lines[other]), 2.0f)));
        // A block reaches less than 0.9 from its centre.
        const float distance = 1.5f / closest;
        // The limit keeps the block well inside the rays' length of about 10000. A fatal failure
        // here leaves only this helper, and the calling test runs on.
        ASSERT_LT(distance, 5000.0f) << "two sample rays lie too close together";
        placeLensFlareBlock(scene, index++, lines[chosen] * distance);
    }
}

} // namespace

TEST_F(LensFlareTest, TheGlareFallsWithWhatBlocksTheSunAndWithTheDust)
{
    enum class World
    {
        Plain,        // no scene, no occluders
        Scene,        // blocks on the chosen lines, sector (0, 0) without planets
        PlanetAhead,  // the one planet of a sector straight towards the sun
        PlanetBehind, // the same planet straight away from the sun
        PlanetAside,  // the sun at right angles to it
    };
    struct Case
    {
        const char* name;
        World world;
        int blockedSamples;
        bool centreBlocked;
        float beyond; // a block on the central line this far out (0 for none)
        int dustLevel;
        float expected;
    };
    // Each clear sample ray counts 1 and a clear centre 10, out of 35, and dust levels 0 to 3
    // scale the result. With 12 rays blocked at dust 1 this is 23 / 35 x 0.5, about 0.329; the
    // levels 7 and -1 leave it unscaled.
    const Case cases[] = {
        {"clear view, dust 0", World::Plain, 0, false, 0.0f, 0, 0.85f},
        {"clear view, dust 1", World::Plain, 0, false, 0.0f, 1, 0.5f},
        {"clear view, dust 2", World::Plain, 0, false, 0.0f, 2, 0.2f},
        {"clear view, dust 3", World::Plain, 0, false, 0.0f, 3, 0.1f},
        {"clear view, dust 7", World::Plain, 0, false, 0.0f, 7, 1.0f},
        {"clear view, dust -1", World::Plain, 0, false, 0.0f, -1, 1.0f},
        {"an empty scene", World::Scene, 0, false, 0.0f, 7, 1.0f},
        {"only the central ray blocked", World::Scene, 0, true, 0.0f, 7, 1.0f - 10.0f / 35.0f},
        {"12 sample rays blocked, the centre clear", World::Scene, 12, false, 0.0f, 7, 1.0f - 12.0f / 35.0f},
        {"12 sample rays blocked at dust 1", World::Scene, 12, false, 0.0f, 1, (1.0f - 12.0f / 35.0f) * 0.5f},
        {"everything blocked", World::Scene, 25, true, 0.0f, 7, 0.0f},
        {"a block beyond the rays' reach", World::Scene, 0, false, 10800.0f, 7, 1.0f},
        {"a planet towards the sun", World::PlanetAhead, 0, false, 0.0f, 7, 0.0f},
        {"a planet away from the sun", World::PlanetBehind, 0, false, 0.0f, 7, 0.0f},
        {"a planet aside", World::PlanetAside, 0, false, 0.0f, 7, 1.0f},
    };
    // The sample rays come from this generator, so a fixed seed puts the blocks in the same places
    // at each run.
    threadRandom().setSeed(Seed(uint64_t(2024)));
    const Seed emptySector = galaxySeedWithPlanets(1, 0);
    const Seed onePlanet = galaxySeedWithPlanets(1, 1);
    const glm::vec3 planet = SectorSpecifics(Coordinates(), onePlanet).planets[0].position;
    const TestFrameBuffer target(8, 8);
    target.beginFlatDrawing(*rendering, Color(0, 0, 0));

    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        glm::vec3 lightDir = lensFlareLightDir;
        // The light direction points from the sun to the origin, so its negative leads to the sun;
        // negating the planet's direction puts the planet in front of the sun. The cross product
        // below is perpendicular to the planet's direction.
        if (c.world == World::PlanetAhead)
            lightDir = -glm::normalize(planet);
        else if (c.world == World::PlanetBehind)
            lightDir = glm::normalize(planet);
        else if (c.world == World::PlanetAside)
            lightDir = glm::normalize(glm::cross(planet, glm::vec3(0.3f, 1.0f, 0.1f)));
        lookFrom(glm::vec3(0.0f), -lightDir);
        const LightSetup light = lensFlareLight(lightDir);

        // Declared before the flare, the scene outlives it, as the flare is destroyed first.
        FakeScene scene;
        std::unique_ptr<LensFlareRenderer> flare;
        if (c.world == World::Plain)
            flare = std::make_unique<LensFlareRenderer>(skySun, light, c.dustLevel);
        else if (c.world == World::Scene)
            flare = std::make_unique<LensFlareRenderer>(&scene, emptySector, wideSun, light, c.dustLevel);
        else
            flare = std::make_unique<LensFlareRenderer>(Coordinates(), onePlanet, skySun, light, c.dustLevel);
        // The first test draws the sample rays, which the blocks are placed by.
        EXPECT_EQ(flare->computeVisibility(),
                  c.world == World::Scene || c.world == World::Plain || c.world == World::PlanetAside ? 1.0f : 0.0f);
        blockLensFlareLines(scene, *flare, c.blockedSamples, c.centreBlocked);
        // The rays end about 10000 units out, so a block at 10800 is missed; its index 1 cannot
        // clash with the others, which start at 100.
        if (c.beyond > 0.0f)
            placeLensFlareBlock(scene, 1, -lightDir * c.beyond);

        flare->render();
        EXPECT_NEAR(uniformOf("basic3D", "lensflare", "haloIntensity", 1)[0], c.expected, 1e-6f);
    }
}

TEST_F(LensFlareTest, DrawsItsSampleRaysOnceFromTheThreadsGenerator)
{
    const float sunSize = 0.03f;
    const glm::vec3 lightDir = glm::normalize(glm::vec3(1.0f, -2.0f, 3.0f));
    LensFlareRenderer flare(sunSize, lensFlareLight(lightDir), 0);
    EXPECT_TRUE(flare.getRays().empty());
    // The camera stands away from the origin to show that the rays start at the origin all the
    // same.
    lookFrom(glm::vec3(5.0f), glm::vec3(0.0f));

    // Copied before the first visibility test, the twin replays the same 25 directions.
    Random twin = threadRandom();
    EXPECT_EQ(flare.computeVisibility(), 1.0f);
    ASSERT_EQ(flare.getRays().size(), 25u);
    for (const Ray& ray : flare.getRays())
    {
        // For a unit direction the offset has the length 0.4 x 0.03 = 0.012, so the ray ends lie
        // 120 units from a point 10000 units away.
        const glm::vec3 expected = (twin.getDirection() * 0.4f * sunSize - lightDir) * 10000.0f;
        EXPECT_EQ(ray.origin, glm::vec3(0.0f));
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(ray.direction[axis], expected[axis], 1e-2f);
    }
    EXPECT_EQ(threadRandom().next(), twin.next()) << "25 directions, 75 raw values";

    const std::vector<Ray> first = flare.getRays();
    Random again = threadRandom();
    flare.computeVisibility();
    EXPECT_EQ(threadRandom().next(), again.next()) << "no draw on the second test";
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(flare.getRays()[i].direction, first[i].direction);
}

TEST_F(LensFlareTest, ANewLightSetupTurnsTheKeptSamplesWithTheSun)
{
    LensFlareRenderer flare(0.05f, lensFlareLight({0.0f, -1.0f, 0.0f}), 0);
    lookFrom(glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    flare.computeVisibility();
    const std::vector<Ray> before = flare.getRays();

    const glm::vec3 newLightDir(1.0f, 0.0f, 0.0f);
    // Copied after the samples were drawn, the twin shows at the end that setLighting draws
    // nothing.
    Random twin = threadRandom();
    flare.setLighting(lensFlareLight(newLightDir));

    EXPECT_EQ(flare.getLighting().lightDir, newLightDir);
    ASSERT_EQ(flare.getRays().size(), before.size());
    for (size_t i = 0; i < before.size(); ++i)
    {
        // Same spread, new centre: (offset - new) = (offset - old) + (old - new).
        const glm::vec3 expected = before[i].direction + (glm::vec3(0.0f, -1.0f, 0.0f) - newLightDir) * 10000.0f;
        // Here each direction moves by (-10000, -10000, 0).
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(flare.getRays()[i].direction[axis], expected[axis], 1e-2f) << i;
    }
    EXPECT_EQ(threadRandom().next(), twin.next());
}

TEST_F(LensFlareTest, KeepsThePlanetsOfItsSectorAsOccluders)
{
    const Seed galaxySeed = galaxySeedWithPlanets(1, 2); // a planet and its moon
    const std::vector<PlanetSpecifics> planets = SectorSpecifics(Coordinates(), galaxySeed).planets;
    const LightSetup light = lensFlareLight(lensFlareLightDir);
    FakeScene scene;

    const LensFlareRenderer fromScene(&scene, galaxySeed, 0.02f, light, 1);
    EXPECT_EQ(fromScene.getOccluders(), planets);
    // A second sector and seed make sure that the given coordinates are used and not always sector
    // (0, 0).
    const LensFlareRenderer fromSector(Coordinates(19, 19), Seed(uint64_t(9)), 0.02f, light, 1);
    EXPECT_EQ(fromSector.getOccluders(), SectorSpecifics(Coordinates(19, 19), Seed(uint64_t(9))).planets);
    const LensFlareRenderer plain(0.02f, light, 1);
    EXPECT_TRUE(plain.getOccluders().empty());

    EXPECT_THROW(LensFlareRenderer(nullptr, galaxySeed, 0.02f, light, 1), std::invalid_argument);
}

TEST_F(LensFlareTest, DrawsTheGlareAroundTheSunFromTheOriginAndGivesTheStateBack)
{
    const int side = 16;
    const glm::vec3 lightDir = glm::normalize(glm::vec3(-1.0f, -1.0f, 0.5f));
    LensFlareRenderer flare(0.05f, lensFlareLight(lightDir), 0);
    // Far from the origin: the cube of edge 5 surrounds the moved copy only.
    const glm::vec3 eye(300.0f, -40.0f, 12.0f);
    const float fov = 0.2f;
    lookFrom(eye, eye - lightDir, fov);
    const Camera before = rendering->getCamera();
    // Both states are switched on first, so that the checks after the draw can tell whether they
    // were given back.
    rendering->enableZBuffer();
    rendering->glEnable(GL_CULL_FACE);
    const TestFrameBuffer target(side, side);
    rendering->setRenderTarget(target.getTarget());
    rendering->clear(Color(0, 0, 0));

    flare.draw(1.0f);

    const std::vector<Color> pixels = target.readColors();
    EXPECT_GT(pixelAt(pixels, side, side / 2, side / 2).r, 200);
    EXPECT_LT(pixelAt(pixels, side, 0, 0).r, pixelAt(pixels, side, side / 2, side / 2).r);
    EXPECT_EQ(RenderingTestAccess::getCameraStackSize(*rendering), 0u);
    EXPECT_EQ(rendering->getCamera().getPosition(), before.getPosition());
    EXPECT_EQ(rendering->getCamera().getTarget(), before.getTarget());
    EXPECT_EQ(RenderingTestAccess::getZBufferFlags(*rendering), std::make_pair(true, true));
    EXPECT_TRUE(isEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(isEnabled(GL_CULL_FACE));
    // The blend mode is not given back: it stays Additive.
    EXPECT_EQ(RenderingTestAccess::getBlendMode(*rendering), Rendering::BlendMode::Additive);

    // Away from the sun, and at no strength, nothing.
    for (const bool away : {true, false})
    {
        SCOPED_TRACE(away);
        lookFrom(eye, away ? eye + lightDir : eye - lightDir, fov);
        rendering->clear(Color(0, 0, 0));
        // The two passes separate the causes: full strength facing away, then strength 0 facing
        // the sun.
        flare.draw(away ? 1.0f : 0.0f);
        for (const Color& pixel : target.readColors())
            ASSERT_EQ(pixel.toInt(), Color(0, 0, 0).toInt());
    }
}

TEST_F(LensFlareTest, HandsTheLightColourOnAsAUnitVectorAndZeroAsZero)
{
    struct Case
    {
        glm::vec3 lightColor;
        std::vector<float> uniform;
    };
    // The vector (3, 0, 4) has length 5, hence (0.6, 0, 0.8); for the zero vector a plain division
    // by the length would give NaN.
    const Case cases[] = {
        {{3.0f, 0.0f, 4.0f}, {0.6f, 0.0f, 0.8f}},
        {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    };
    const TestFrameBuffer target(4, 4);
    target.beginFlatDrawing(*rendering, Color(0, 0, 0));
    for (const Case& c : cases)
    {
        LightSetup light = lensFlareLight(lensFlareLightDir);
        light.lightColor = c.lightColor;
        LensFlareRenderer flare(0.05f, light, 0);
        flare.draw(0.5f);
        const std::vector<float> uniform = uniformOf("basic3D", "lensflare", "lightColor", 3);
        for (size_t axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(uniform[axis], c.uniform[axis], 1e-6f) << axis;
    }
}

TEST_F(LensFlareTest, AnOccludingEntityOutsideAnySceneBlocksWithItsHull)
{
    // One block, outside any scene, 5 units from the eye: towards the sun it
    // covers the whole sample cone of a small sun.
    struct Case
    {
        const char* name;
        float along; // the block's place along the line towards the sun
        bool withHull;
        float expected;
    };
    const Case cases[] = {
        {"towards the sun", 5.0f, true, 0.0f},
        {"behind the eye", -5.0f, true, 1.0f},
        {"without an intersection component", 5.0f, false, 1.0f},
    };
    lookFrom(glm::vec3(0.0f), -lensFlareLightDir);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // At 5 units the cone of this sun reaches 0.4 x 0.05 x 5 = 0.1 to each side of the line.
        EntityDescriptor descriptor = blockEntityAt(1, -lensFlareLightDir * c.along);
        if (c.withHull)
        {
            descriptor.addComponent(cp::BspTree());
            descriptor.addComponent(cp::Intersection());
        }
        // Declared before the flare, so the pointer handed to it stays valid for the flare's whole
        // life.
        Entity craft(nullptr);
        craft.createComponents(descriptor);
        LensFlareRenderer flare(skySun, lensFlareLight(lensFlareLightDir), 0);
        flare.setOccludingEntity(&craft);
        EXPECT_EQ(flare.computeVisibility(), c.expected);
        flare.setOccludingEntity(nullptr);
        EXPECT_EQ(flare.computeVisibility(), 1.0f);
    }
}
