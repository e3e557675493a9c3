/*
 * Builds a sector's sky from one seeded generator and keeps the light and fog values that go with
 * it. The main constructor saves the caller's rendering state and runs build, which makes the
 * empty cubes, draws colours, light and seeds, and then paints. Later steps lean on earlier ones:
 * the dust level needs the main colour, and the reflection cube needs the sun and planets in
 * place. Because all draws share the generator, adding, dropping or moving one changes everything
 * drawn after it. The light setup ends up with plain pointers to cubes that the renderer owns.
 */
#include "SkyBoxRenderer.h"

#include "AsteroidBelt.h"
#include "BackdropTextureEdge.h"
#include "GasGiant.h"
#include "Moon.h"
#include "RockyPlanet.h"
#include "SmoothPlanet.h"
#include "StarColor.h"
#include "Sun.h"
#include "TerrestrialPlanet.h"
#include "VolcanicPlanet.h"

#include "Generation/PlanetSpecifics.h"
#include "Generation/SectorSpecifics.h"
#include "Ildermoor/Rendering/Camera/Camera.h"
#include "Ildermoor/Rendering/Textures/CubeFaceCamera.h"
#include "Ildermoor/Rendering/Textures/CubeTexture.h"
#include "Ildermoor/Rendering/Geometry/IndexedSubSet.h"
#include "Ildermoor/Rendering/Geometry/Mesh.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/GL/RequireRendering.h"
#include "Ildermoor/Rendering/GL/SavedTargetAndZState.h"
#include "Ildermoor/Rendering/Geometry/Vertex.h"
#include "Ildermoor/Rendering/Geometry/VertexData.h"
#include "Ildermoor/Settings/GraphicsTuning.h"
#include "Utilities/ColorHSV.h"
#include "Utilities/Random.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <stdexcept>
#include <string>

namespace
{

// With the camera at the origin, each face lies 2.5 units from the viewer.
const float skyCubeEdge = 5.0f;
const float skyCubeTextureScale = 1.0f;

// The fog, overlay and flare values of one dust level.
struct DustRow
{
    float maxFogginess;
    float maxViewDistance;
    float overlayAlpha;
    float flareStrength;
    unsigned fogNebulas;
};

// Only level 0 has fixed fog values; the others read theirs from the tuning, while the flare
// strengths are fixed for all levels. The default row serves level 3, as applyDustLevel clamps the
// level before it asks.
DustRow dustRowOf(int level, const GraphicsTuning& tuning)
{
    switch (level)
    {
    case 0:
        return {0.0f, 1500000.0f, 0.0f, 0.15f, tuning.Dust0Nebulas};
    case 1:
        return {tuning.Dust1MaxFog, tuning.Dust1MaxViewDistance, tuning.Dust1FogAlpha, 0.4f, tuning.Dust1Nebulas};
    case 2:
        return {tuning.Dust2MaxFog, tuning.Dust2MaxViewDistance, tuning.Dust2FogAlpha, 0.6f, tuning.Dust2Nebulas};
    default:
        return {tuning.Dust3MaxFog, tuning.Dust3MaxViewDistance, tuning.Dust3FogAlpha, 0.8f, tuning.Dust3Nebulas};
    }
}

// Render target, camera and depth state of the caller, given back when the
// sky is built, also when building throws.
class SkyBuildingScope
{
public:
    // The member saves target and depth state before the body pushes the camera. Destruction runs
    // the other way round: the camera is popped first, then the member gives back the rest.
    explicit SkyBuildingScope(Rendering& rendering) : rendering(rendering), targetAndZState(rendering)
    {
        rendering.pushCamera();
    }
    ~SkyBuildingScope() { rendering.popCamera(); }
    // A copy would pop the camera a second time.
    SkyBuildingScope(const SkyBuildingScope&) = delete;
    SkyBuildingScope& operator=(const SkyBuildingScope&) = delete;

private:
    Rendering& rendering;
    SavedTargetAndZState targetAndZState;
};

} // namespace

// The temporary specifics live until the other constructor has returned, so build can read them
// throughout.
SkyBoxRenderer::SkyBoxRenderer(const Coordinates& sector, const Seed& seed, bool withPlanets)
    : SkyBoxRenderer(SectorSpecifics(sector, seed), withPlanets)
{
}

SkyBoxRenderer::SkyBoxRenderer(const SectorSpecifics& specifics, bool withPlanets)
    : withPlanets(withPlanets), coordinates(specifics.coordinates)
{
    Rendering& rendering = requireRendering("SkyBoxRenderer::SkyBoxRenderer");
    // Must stand before the first state change, or the caller's depth state would be lost. If
    // build throws, the scope still restores the state and the members already made are released,
    // though the destructor of the renderer itself does not run.
    const SkyBuildingScope scope(rendering);
    // Every cube is painted from the same depth state, whatever the caller left.
    rendering.enableZBuffer();
    build(specifics);
}

SkyBoxRenderer::SkyBoxRenderer(const Coordinates& coordinates, const Color& mainColor, const Color& shiftedColor)
    : coordinates(coordinates), mainColor(mainColor), secondColor(mainColor), shiftedColor(shiftedColor)
{
}

// Defined here, where the owned types are complete; the header only declares them. The resets fix
// the order of release, which would otherwise be the reverse of the members' declaration.
SkyBoxRenderer::~SkyBoxRenderer()
{
    cubeMesh.reset();
    backgroundCube.reset();
    random.reset();
    skyTexture.reset();
    ambientTexture.reset();
    fogTexture.reset();
    sun.reset();
    objects.clear();
}

void SkyBoxRenderer::build(const SectorSpecifics& specifics)
{
    skyTexture = std::make_unique<CubeTexture>(skyTextureEdge, GL_RGBA);
    ambientTexture = std::make_unique<CubeTexture>(ambientTextureEdge, GL_RGBA);
    fogTexture = std::make_unique<CubeTexture>(fogTextureEdge, GL_RGBA);

    VertexData cube;
    cube.createCube(skyCubeEdge, skyCubeEdge, skyCubeEdge, skyCubeTextureScale);
    cubeMesh = createIndexedMesh<Vertex>(cube);
    const int backgroundEdge = backdropTextureEdge(
        fullBackgroundEdge, GraphicsTuning::instance().BackgroundResolutionFactor, "sky box background");
    backgroundCube = std::make_unique<CubeTexture>(backgroundEdge, GL_RGBA);

    random = std::make_unique<Random>(makeSkyBoxSeed(specifics));
    const float sunSize = drawColorsAndLight();
    applyDustLevel(specifics.dustyness);
    // A seed of its own lets the background passes be replayed with the same values for the fog
    // cube, without touching the main generator.
    backgroundSeed = random->createSeed();
    sun = std::make_unique<Sun>(sunSize);

    renderBackground();
    if (withPlanets)
        createPlanets(specifics);
    renderSkyTexture();
    renderAmbientTexture();
    renderFogTexture();

    // These pointers do not own the cubes, so a copy of the light setup must not be used after the
    // renderer is gone.
    lighting.skyTexture = skyTexture.get();
    lighting.ambientTexture = ambientTexture.get();
    lighting.fogTexture = fogTexture.get();
    releaseFrameBuffers();
}

float SkyBoxRenderer::drawColorsAndLight()
{
    const GraphicsTuning& tuning = GraphicsTuning::instance();
    const float hue = random->getFloat(tuning.BackgroundMinHue, tuning.BackgroundMaxHue);
    const float saturation = random->getFloat(tuning.BackgroundMinSaturation, tuning.BackgroundMaxSaturation);
    const float value = random->getFloat(tuning.BackgroundMinValue, tuning.BackgroundMaxValue);
    mainColor = ColorHSV(hue, saturation, value);
    secondColor = mainColor;
    const float hueShift = random->getFloat(-tuning.BackgroundHueVariation, tuning.BackgroundHueVariation);
    shiftedColor = ColorHSV(hue + hueShift, saturation, value);

    // One draw serves both the light colour and the sun size, so a stronger light comes with a
    // larger sun.
    const float intensity = random->getFloat(tuning.LightMinValue, tuning.LightMaxValue);
    lighting.makeDefault();
    lighting.lightColor = pickStarColor(*random).toVec3() * intensity;
    lighting.ambient = tuning.LightAmbient;
    // The sun stands against the direction in which its light travels.
    lighting.lightDir = random->getDirection();
    return sunSizeFor(intensity, tuning.LightMinValue, tuning.LightMaxValue);
}

void SkyBoxRenderer::applyDustLevel(int level)
{
    // A level of 7 becomes 3 and one of -2 becomes 0; the warning appears only when the value has
    // changed.
    dustLevel = std::clamp(level, 0, highestDustLevel);
    if (dustLevel != level)
        std::cout << "Warning: the sector's dust level " << level << " lies outside 0 to " << highestDustLevel
                  << "; using " << dustLevel << std::endl;

    const DustRow row = dustRowOf(dustLevel, GraphicsTuning::instance());
    lighting.maxFogginess = row.maxFogginess;
    lighting.maxViewDistance = row.maxViewDistance;
    overlayColor = dustLevel == 0 ? Color(0, 0, 0, 0) : mainColor;
    overlayColor.setAlpha(row.overlayAlpha);
    flareStrength = row.flareStrength;
    fogNebulas = float(row.fogNebulas);
    // The alpha is read back as a byte, so 51 gives 51 / 255 = 0.2 of the overlay colour. At level
    // 0 the result is black.
    lighting.fogColor = overlayColor.toVec3() * (float(overlayColor.a) / 255.0f);
}

void SkyBoxRenderer::createPlanets(const SectorSpecifics& specifics)
{
    for (const PlanetSpecifics& entry : specifics.planets)
    {
        std::unique_ptr<Planet> planet = createPlanet(entry);
        planet->setPosition(entry.position);
        // Taken before the move, which leaves the pointer empty; the planet itself stays where it
        // is on the heap, so the reference holds.
        Planet& placed = *planet;
        objects.push_back(std::move(planet));
        if (!entry.hasBelt)
            continue;
        // This seed is drawn only for planets with a belt, so giving one planet a belt changes the
        // seeds of all the planets after it.
        auto belt = std::make_unique<AsteroidBelt>(entry.size, random->createSeed());
        belt->setPosition(entry.position);
        placed.setBelt(std::move(belt));
    }
}

std::unique_ptr<Planet> SkyBoxRenderer::createPlanet(const PlanetSpecifics& entry)
{
    // A negative kind is refused as well as one above the last.
    if (entry.type < PlanetSpecifics::Terrestrial || entry.type > PlanetSpecifics::Volcanic)
        throw std::runtime_error("SkyBoxRenderer::SkyBoxRenderer(): unknown planet type: " +
                                 std::to_string(entry.type));
    // One seed is drawn whatever the kind, so changing a planet's kind leaves the seeds of the
    // later ones as they were.
    const Seed seed = random->createSeed();
    switch (entry.type)
    {
    case PlanetSpecifics::Terrestrial:
        return std::make_unique<TerrestrialPlanet>(entry.size, seed, mainColor);
    case PlanetSpecifics::Rocky:
        return std::make_unique<RockyPlanet>(entry.size, seed, mainColor);
    case PlanetSpecifics::GasGiant:
        return std::make_unique<GasGiant>(entry.size, seed, mainColor);
    case PlanetSpecifics::Smooth:
        return std::make_unique<SmoothPlanet>(entry.size, seed, mainColor);
    case PlanetSpecifics::Moon:
        return std::make_unique<Moon>(entry.size, seed);
    // Only Volcanic gets here, since the range check above has refused every other value without a
    // case.
    default:
        return std::make_unique<VolcanicPlanet>(entry.size, seed);
    }
}

// Called after the last painting pass; the textures themselves stay, as render and the light setup
// go on using them.
void SkyBoxRenderer::releaseFrameBuffers()
{
    backgroundCube->discardFrameBuffers();
    fogTexture->discardFrameBuffers();
    ambientTexture->discardFrameBuffers();
    skyTexture->discardFrameBuffers();
}

void SkyBoxRenderer::update(float dt)
{
    // The list holds the base type, so anything in it that is not a planet is passed over.
    for (const std::unique_ptr<BackgroundObject>& object : objects)
        if (auto* planet = dynamic_cast<Planet*>(object.get()))
            planet->update(dt);
}

float SkyBoxRenderer::getSunSize() const
{
    return sun ? sun->getSize() : 0.0f;
}

float SkyBoxRenderer::starDensity(const Coordinates& sector)
{
    // Converted before squaring, so large coordinates cannot overflow an int.
    const auto x = float(sector.x);
    const auto y = float(sector.y);
    const float g = std::sqrt(x * x + y * y) * 0.002f;
    // Sector (150, 200) is 250 from the centre: g = 0.5 and the density is 2.25, or 22500 stars.
    // From a distance of 500 on, it stays at 0.5.
    return 4.0f - 3.5f * std::clamp(g, 0.0f, 1.0f);
}

int SkyBoxRenderer::starCount(const Coordinates& sector)
{
    return int(10000.0f * starDensity(sector));
}

float SkyBoxRenderer::sunSizeFor(float intensity, float lightMinValue, float lightMaxValue)
{
    // Equal limits would divide by zero below.
    if (lightMinValue == lightMaxValue)
        return smallestSunSize;
    // An intensity of 1.5 in a range of 1 to 2 gives 0.5, and so a size of 0.015 + 0.035 x 0.5 =
    // 0.0325.
    const float brightness = (intensity - lightMinValue) / (lightMaxValue - lightMinValue);
    return smallestSunSize + sunSizeRange * std::clamp(brightness, 0.0f, 1.0f);
}
