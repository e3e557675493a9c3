/*
 * Holds what the planets share: a sphere, a halo that faces the camera, an optional belt and the
 * drawing of them in layers. A derived class prepares its shader and calls draw, which switches
 * the depth test off and so relies on painting from back to front: the belt beyond the planet, the
 * halo, the sphere, the belt before it. Matrices multiply with the left factor applied first, as
 * in world x view x projection, and orientation and position are kept apart so that turning never
 * moves the planet.
 */
#include "Planet.h"

#include "AsteroidBelt.h"
#include "LightSetup.h"

#include "Ildermoor/Rendering/Camera/Camera.h"
#include "Ildermoor/Rendering/Textures/CubeTexture.h"
#include "Ildermoor/Rendering/Geometry/IndexedSubSet.h"
#include "Ildermoor/Rendering/Geometry/Mesh.h"
#include "Ildermoor/Rendering/Geometry/NormalMappedVertex.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/GL/RequireRendering.h"
#include "Ildermoor/Rendering/Shaders/Shader.h"
#include "Ildermoor/Rendering/Geometry/Vertex.h"
#include "Ildermoor/Rendering/Geometry/VertexData.h"
#include "Plans/Sphere.h"
#include "Utilities/Transforms.h"
#include "Utilities/VectorMath.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <utility>

namespace
{

// The halo's rim lies just inside the planet's outline; its fading ring ends
// at 0.55 sizes, and the camera must see a sphere of 0.525 sizes to draw it.
const float haloInnerDivisor = 2.01f;
const float haloOuterFactor = 0.55f;
const float haloVisibilityFactor = 0.525f;

} // namespace

Planet::Planet(float size) : size(size)
{
    VertexData sphere;
    sphere.createSphere(size / 2.0f, sphereDivisions, sphereDivisions);
    sphereMesh = createIndexedMesh<NormalMappedVertex>(sphere);
    // Built for every planet, as hasAtmosphere is only looked at when drawing.
    atmosphereMesh = createIndexedMesh<Vertex>(haloData(size));
}

Planet::~Planet()
{
    surfaceTexture.reset();
    sphereMesh.reset();
    atmosphereMesh.reset();
    belt.reset();
}

VertexData Planet::haloData(float size)
{
    const Color white(255, 255, 255, 255);
    const Color transparent(0, 0, 0, 0);
    // For size 2.01 the rim lies at 1.0, within the sphere's radius of 1.005, and the ring fades
    // out at 1.1055.
    const float rim = size / haloInnerDivisor;
    VertexData halo;
    halo.createDoubleSidedRing(rim, haloOuterFactor * size, haloDivisions, white, transparent);
    VertexData disc;
    disc.createDoubleSidedRing(0.0f, rim, haloDivisions, white, white);
    halo.append(disc);
    // Bent half way up, so that the rim catches the light from the side.
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    // A vertex at the disc's centre has no direction; normalizeOrZero yields zero there and the
    // normal becomes plain up instead of NaN.
    for (FullVertex& vertex : halo.vertices)
        vertex.normal = glm::normalize(normalizeOrZero(vertex.position) + up);
    return halo;
}

void Planet::setPosition(const glm::vec3& newPosition)
{
    // Starts from the identity, so the call replaces the old position and does not add to it.
    position = translate(Matrix(), newPosition);
}

void Planet::setBelt(std::unique_ptr<AsteroidBelt> newBelt)
{
    belt = std::move(newBelt);
}

void Planet::update(float dt)
{
    // The new turn is the left factor and so acts before the kept orientation: the planet spins
    // about its own y axis, and a tilt already in the orientation stays.
    orientation = rotate(Matrix(), turnRate * dt, glm::vec3(0.0f, 1.0f, 0.0f)) * orientation;
}

void Planet::draw(Shader& shader, const LightSetup& light)
{
    Rendering& rendering = requireRendering("Planet::draw");
    rendering.pushZBufferState();
    rendering.disableZTest();
    if (belt)
        renderBeltHalf(light, false);
    // Comes before the sphere, which then paints over the middle of the halo and leaves the glow
    // around the outline.
    if (hasAtmosphere)
        renderAtmosphere(light, atmosphereColor);
    if (rendering.getCamera().isVisible(Sphere(position.getPosition(), size / 2.0f)))
        drawSphere(shader, light);
    if (belt)
        renderBeltHalf(light, true);
    rendering.popZBufferState();
}

// The flag names the clipping plane that is moved to the planet's distance, not the half drawn:
// true cuts off everything beyond the planet and leaves the near half, false leaves the half
// behind it. The camera is pushed and popped so that halo and sphere are drawn uncut.
void Planet::renderBeltHalf(const LightSetup& light, bool far)
{
    Rendering& rendering = requireRendering("Planet::draw");
    rendering.pushCamera();
    Camera cut = rendering.getCamera();
    const float distance = glm::distance(cut.getPosition(), position.getPosition());
    if (far)
        cut.setFarPlane(distance);
    else
        cut.setNearPlane(distance);
    rendering.setCamera(cut);
    belt->render(light);
    rendering.popCamera();
}

void Planet::drawSphere(Shader& shader, const LightSetup& light)
{
    Rendering& rendering = requireRendering("Planet::draw");
    rendering.setBlendMode(Rendering::BlendMode::None);
    const Matrix world = orientation * position;
    // The world matrix without its translation, for turning directions, which must not be moved.
    Matrix turn = world;
    turn.setPosition(glm::vec3(0.0f));
    shader.setMatrix("mWorldViewProjection", world * rendering.getViewMatrix() * rendering.getProjectionMatrix());
    shader.setMatrix("mWorld", world);
    shader.setMatrix("mOrientation", turn);
    shader.setVector("lightDir", light.lightDir);
    shader.setVector("lightColor", light.lightColor);
    shader.setVector("ambientColor", light.lightColor);
    shader.setVector("eye", rendering.getCamera().getPosition());
    shader.setTexture("surfaceTexture", surfaceTexture.get());
    shader.bind();
    sphereMesh->render();
    shader.unbind();
}

std::optional<Matrix> Planet::haloTransform(const glm::vec3& cameraPosition, const glm::vec3& planetPosition,
                                            float size)
{
    const float r = size / 2.0f;
    const float g = glm::distance(cameraPosition, planetPosition);
    // On or inside the sphere the camera sees no outline to put a rim on.
    if (!(g > r))
        return std::nullopt;
    // The radius of the circle the camera sees as the sphere's outline, which lies nearer than the
    // centre. k enlarges the halo, standing at the centre, to cover that outline: for r = 1 and g
    // = 2, a is 0.866, the circle lies 0.5 before the centre, and k = 0.866 x 2 / 1.5 = 1.155.
    const float a = std::sqrt(g * g - r * r) * r / g;
    // R^2 - a^2 = R^4 / g^2 is positive, but rounding can take it below zero
    // for a far camera, where k tends to 1.
    const float k = a * g / (g - std::sqrt(std::max(0.0f, r * r - a * a))) / r;

    const glm::vec3 n = normalizeOrZero(cameraPosition - planetPosition);
    Matrix halo;
    // The ring's axis points at the camera and the other two axes span the plane across it, each
    // of length k. For n = (0, 0, 1) look is (-1, 0, 0) and right (0, 1, 0), both times k.
    halo.setUp(k * n);
    halo.setLook(k * normalizeOrZero(glm::vec3(-n.z, 0.0f, n.x)));
    halo.setRight(k * normalizeOrZero(glm::vec3(-n.x * n.y, n.x * n.x + n.z * n.z, -n.z * n.y)));
    halo.setPosition(planetPosition);
    return halo;
}

void Planet::renderAtmosphere(const LightSetup& light, const Color& color)
{
    Rendering& rendering = requireRendering("Planet::renderAtmosphere");
    const Camera& camera = rendering.getCamera();
    // Tests a sphere wider than the planet's own, so the glow can still show when the planet is
    // just out of view.
    if (!camera.isVisible(Sphere(position.getPosition(), haloVisibilityFactor * size)))
        return;
    const std::optional<Matrix> halo = haloTransform(camera.getPosition(), position.getPosition(), size);
    if (!halo)
        return;
    rendering.setBlendMode(Rendering::BlendMode::Additive);
    Shader shader("basic3D", "atmosphere");
    shader.setMatrix("mWorldViewProjection", *halo * rendering.getViewMatrix() * rendering.getProjectionMatrix());
    shader.setMatrix("mWorld", *halo);
    shader.setVector("lightDir", light.lightDir);
    shader.setVector("atmosphereColor", color.toVec3());
    shader.bind();
    atmosphereMesh->render();
    shader.unbind();
}
