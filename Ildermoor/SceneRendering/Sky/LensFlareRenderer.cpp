/*
 * Measures how much of the sun the camera can see and draws an additive glare of that strength
 * over the frame. The constructors funnel into the first one, which makes the cube and the noise
 * texture; the other two then add what can block the sun. render runs computeVisibility, which
 * counts blocked rays through isOccluded, and hands the result, dimmed by dust, to draw. The
 * random offsets are kept apart from the rays built from them, so that a new light direction can
 * re-aim the same samples.
 */
#include "LensFlareRenderer.h"

#include "Components/Entity.h"
#include "Components/Intersection.h"
#include "Generation/SectorSpecifics.h"
#include "Ildermoor/Rendering/Camera/Camera.h"
#include "Ildermoor/Rendering/Geometry/IndexedSubSet.h"
#include "Ildermoor/Rendering/Geometry/Mesh.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/Textures/PermutationTexture.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/GL/RequireRendering.h"
#include "Ildermoor/Rendering/Shaders/Shader.h"
#include "Ildermoor/Rendering/Geometry/Vertex.h"
#include "Ildermoor/Rendering/Geometry/VertexData.h"
#include "Plans/Sphere.h"
#include "Scene/Scene.h"
#include "Utilities/Coordinates.h"
#include "Utilities/Random.h"
#include "Utilities/Seed.h"
#include "Utilities/VectorMath.h"

#include <array>
#include <cstdint>
#include <stdexcept>

namespace
{

const float lensFlareCubeEdge = 5.0f;
const uint64_t lensFlarePermutationSeed = 1337;
// The sample cone's radius in sun sizes.
const float lensFlareSpread = 0.4f;
const std::array<float, 4> lensFlareDustFactors = {0.85f, 0.5f, 0.2f, 0.1f};

// Called within the argument list of the delegating constructor, so a null scene throws before
// getSector is called on it.
Scene* requireLensFlareScene(Scene* scene)
{
    if (scene == nullptr)
        throw std::invalid_argument("LensFlareRenderer: no scene to find occluders in");
    return scene;
}

} // namespace

LensFlareRenderer::LensFlareRenderer(float sunSize, const LightSetup& lighting, int dustLevel)
    : sunSize(sunSize), lighting(lighting), dustLevel(dustLevel)
{
    requireRendering("LensFlareRenderer::LensFlareRenderer");
    VertexData cube;
    cube.createCube(lensFlareCubeEdge, lensFlareCubeEdge, lensFlareCubeEdge, 1.0f);
    mesh = createIndexedMesh<Vertex>(cube);
    permTexture = std::make_shared<PermutationTexture>(Seed(lensFlarePermutationSeed));
}

LensFlareRenderer::LensFlareRenderer(Scene* scene, const Seed& galaxySeed, float sunSize, const LightSetup& lighting,
                                     int dustLevel)
    : LensFlareRenderer(requireLensFlareScene(scene)->getSector(), galaxySeed, sunSize, lighting, dustLevel)
{
    // Set in the body because a delegating constructor cannot initialise members as well; until
    // here the default null holds.
    this->scene = scene;
}

LensFlareRenderer::LensFlareRenderer(const Coordinates& sector, const Seed& seed, float sunSize,
                                     const LightSetup& lighting, int dustLevel)
    : LensFlareRenderer(sunSize, lighting, dustLevel)
{
    occluders = SectorSpecifics(sector, seed).planets;
}

LensFlareRenderer::~LensFlareRenderer() = default;

float LensFlareRenderer::dustFactor(int dustLevel)
{
    // Tested as a signed number, before the cast to size_t could turn a negative level into a huge
    // index.
    if (dustLevel < 0 || dustLevel >= int(lensFlareDustFactors.size()))
        return 1.0f;
    return lensFlareDustFactors[size_t(dustLevel)];
}

void LensFlareRenderer::setLighting(const LightSetup& newLighting)
{
    lighting = newLighting;
    // Before the first visibility test there are no offsets, so this leaves the rays empty and
    // computeVisibility aims them later with the new light.
    aimRays();
}

void LensFlareRenderer::aimRays()
{
    rays.clear();
    // The origin is only a placeholder: computeVisibility takes the direction alone and starts
    // each ray at the current eye.
    for (const glm::vec3& offset : rayOffsets)
        rays.emplace_back(glm::vec3(0.0f), (offset - lighting.lightDir) * rayLength);
}

void LensFlareRenderer::render()
{
    draw(computeVisibility() * dustFactor(dustLevel));
}

float LensFlareRenderer::computeVisibility()
{
    const glm::vec3 eye = requireRendering("LensFlareRenderer::computeVisibility").getCamera().getPosition();
    // Emptiness marks the first call; the offsets are never cleared, so the draws happen once per
    // renderer.
    if (rayOffsets.empty())
    {
        Random& random = threadRandom();
        for (int i = 0; i < sampleCount; ++i)
            rayOffsets.push_back(random.getDirection() * lensFlareSpread * sunSize);
        aimRays();
    }
    int hits = 0;
    for (const Ray& ray : rays)
        if (isOccluded(Ray(eye, ray.direction)))
            ++hits;
    if (isOccluded(Ray(eye, -lighting.lightDir * rayLength)))
        hits += centralWeight;
    // With 5 samples and the central ray blocked this is 1 - 15 / 35 = 0.57; with the 5 samples
    // alone, 1 - 5 / 35 = 0.86. The central weight also keeps the divisor above zero.
    return 1.0f - float(hits) / float(rays.size() + centralWeight);
}

bool LensFlareRenderer::isOccluded(const Ray& ray) const
{
    // The scene test demands both outputs, but only its yes or no counts here.
    glm::vec3 point(0.0f);
    Entity* hit = nullptr;
    if (scene != nullptr && scene->intersectRay(ray, point, hit))
        return true;
    if (occludingEntity != nullptr)
        if (const auto* hull = occludingEntity->tryGet<cp::Intersection>(); hull && hull->intersectRay(ray))
            return true;
    // An occluder at a position of length 1 stands 100000 units from the origin, ten times a ray's
    // length, so its sphere is tested against the whole line and not the segment.
    for (const PlanetSpecifics& planet : occluders)
        if (Sphere(planet.position * occluderDistanceScale, planet.size * occluderRadiusScale).intersectsLine(ray))
            return true;
    return false;
}

void LensFlareRenderer::draw(float haloIntensity)
{
    Rendering& rendering = requireRendering("LensFlareRenderer::draw");
    rendering.pushCamera();
    rendering.pushZBufferState();
    rendering.pushGlState(GL_CULL_FACE);
    rendering.pushGlState(GL_DEPTH_TEST);

    // The cube around the origin surrounds the viewer like a sky box.
    Camera centred = rendering.getCamera();
    // The arguments are evaluated before lookAt changes the copy, so target minus position is
    // still the old viewing direction.
    centred.lookAt(glm::vec3(0.0f), centred.getTarget() - centred.getPosition(), centred.getUp());
    rendering.setCamera(centred);
    rendering.setBlendMode(Rendering::BlendMode::Additive);
    rendering.disableZBuffer();
    rendering.glDisable(GL_CULL_FACE);
    rendering.glDisable(GL_DEPTH_TEST);

    Shader shader("basic3D", "lensflare");
    shader.setVector("lightDir", lighting.lightDir);
    shader.setVector("lightColor", normalizeOrZero(lighting.lightColor));
    shader.setFloat("haloIntensity", haloIntensity);
    shader.setMatrix("mWorld", Matrix());
    shader.setTexture("permTexture", permTexture.get());
    shader.setMatrix("mWorldViewProjection", rendering.getViewMatrix() * rendering.getProjectionMatrix());
    shader.bind();
    mesh->render();
    shader.unbind();

    // Each push above has its pop here; leaving in between would pass the centred camera and the
    // disabled states on to whatever draws next.
    rendering.popGlState(GL_CULL_FACE);
    rendering.popGlState(GL_DEPTH_TEST);
    rendering.popZBufferState();
    rendering.popCamera();
}
