/*
 * Draws turrets in three passes over one list: the bases first, then the plain and the glowing
 * parts of their weapons. render filters the turrets of many ships by visibility and apparent
 * size, while renderTurrets and renderTurret draw what they are given without that test. All of
 * them end in renderPasses, which prepares a shader per pass and sets the matrices anew before
 * each turret's mesh. The cradle's frame is computed in one place for both the base and the
 * weapons, so the weapons follow the cradle.
 */
#include "TurretRenderer.h"

#include "Components/Entity.h"
#include "Components/Position.h"
#include "Components/Turret.h"
#include "Components/Turrets.h"
#include "Ildermoor/Rendering/Camera/Camera.h"
#include "Ildermoor/Rendering/Geometry/Mesh.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/GL/RequireRendering.h"
#include "Ildermoor/Rendering/Shaders/Shader.h"
#include "Ildermoor/Rendering/Textures/Texture.h"
#include "Ildermoor/SceneRendering/Sky/SkySamplers.h"
#include "Ildermoor/SceneRendering/Craft/TurretMesh.h"
#include "Ildermoor/SceneRendering/Craft/WeaponMesh.h"
#include "Plans/Sphere.h"
#include "Utilities/Matrix.h"

#include <array>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace
{

const Matrix& turretWorldOf(const cp::Turret& turret)
{
    return turret.getEntity()->get<cp::Position>().getCurrent().getTransform();
}

// The cradle's frame: pitched, turned, lifted onto the column, placed.
Matrix cradleWorldOf(const cp::Turret& turret)
{
    // Products apply from left to right, so the pitch acts first, about the cradle's own origin.
    // Lifting before pitching would swing the cradle around the foot of the turret.
    return turret.getPitchMatrix() * turret.getYawMatrix() * turret.getMountMatrix() * turretWorldOf(turret);
}

Matrix viewProjectionOf(const Rendering& rendering)
{
    return rendering.getViewMatrix() * rendering.getProjectionMatrix();
}

} // namespace

TurretRenderer::TurretRenderer(const LightSetup& lighting) : SceneRenderer(lighting)
{
}

void TurretRenderer::setupShader(Shader& shader)
{
    Rendering& rendering = requireRendering("TurretRenderer::setupShader");
    rendering.setBlendMode(Rendering::BlendMode::None);
    rendering.enableZBuffer();
    rendering.glEnable(GL_CULL_FACE);
    shader.setTexture("platingTexture", rendering.getTexture(platingTexturePath));
    SceneRenderer::setupShader(shader);
    parkMissingSkySamplers(shader, lighting);
}

void TurretRenderer::render(const std::vector<cp::Turrets*>& ships)
{
    const Camera& camera = requireRendering("TurretRenderer::render").getCamera();
    std::vector<const cp::Turret*> kept;
    for (const cp::Turrets* ship : ships)
    {
        // Null entries in the list of ships are allowed and skipped; the turrets inside a ship are
        // dereferenced without such a test.
        if (ship == nullptr)
            continue;
        for (const cp::Turret* turret : ship->getTurrets())
            if (isWorthDrawing(*turret, camera))
                kept.push_back(turret);
    }
    // With nothing kept, no shader is set up at all.
    if (!kept.empty())
        renderPasses(kept);
}

void TurretRenderer::renderTurrets(const cp::Turrets& ship)
{
    renderPasses(std::vector<const cp::Turret*>(ship.getTurrets().begin(), ship.getTurrets().end()));
}

void TurretRenderer::renderTurret(const cp::Turret& turret)
{
    renderPasses({&turret});
}

void TurretRenderer::setTurretMatrices(const cp::Turret& turret, Shader& shader) const
{
    const Matrix viewProjection = viewProjectionOf(requireRendering("TurretRenderer::setTurretMatrices"));
    const Matrix& world = turretWorldOf(turret);
    // The order must match the part numbers that TurretMesh writes into the index field: 0 the
    // plate, which stays with the mount, 1 the column, which only yaws, and 2 the cradle, which
    // also pitches.
    const std::array<Matrix, 3> worlds = {world, turret.getYawMatrix() * world, cradleWorldOf(turret)};
    std::array<glm::mat4, 3> worldArray;
    std::array<glm::mat4, 3> clipArray;
    for (std::size_t part = 0; part < worlds.size(); ++part)
    {
        worldArray[part] = worlds[part];
        clipArray[part] = worlds[part] * viewProjection;
    }
    shader.setMatrixArray("mWorld", worldArray.data(), int(worldArray.size()));
    shader.setMatrixArray("mWorldViewProjection", clipArray.data(), int(clipArray.size()));
}

void TurretRenderer::setWeaponMatrices(const cp::Turret& turret, Shader& shader) const
{
    const Matrix viewProjection = viewProjectionOf(requireRendering("TurretRenderer::setWeaponMatrices"));
    // Weapons move as one piece with the cradle, so a single matrix does where the base needs an
    // array of three.
    const Matrix world = cradleWorldOf(turret);
    shader.setMatrix("mWorld", world);
    shader.setMatrix("mWorldViewProjection", world * viewProjection);
}

bool TurretRenderer::isWorthDrawing(const cp::Turret& turret, const Camera& camera)
{
    const glm::vec3 position = turretWorldOf(turret).getPosition();
    if (!camera.isVisible(Sphere(position, turret.size)))
        return false;
    // The ratio is squared size over squared distance, which needs no root: size 2 at distance 100
    // gives 4 / 10000 = 0.0004, the same as size 1 at distance 50.
    const glm::vec3 fromCamera = position - camera.getPosition();
    // At the camera's own position the ratio is infinite: drawn.
    return turret.size * turret.size / glm::dot(fromCamera, fromCamera) > smallestVisibleRatio;
}

void TurretRenderer::renderPasses(const std::vector<const cp::Turret*>& turrets)
{
    {
        Shader body("turret", "turret");
        setupShader(body);
        body.bind();
        for (const cp::Turret* turret : turrets)
        {
            // The matrices belong to the shader, which all turrets of the pass share, so they must
            // be set before each mesh or a turret would appear in the pose of the one before it.
            setTurretMatrices(*turret, body);
            if (const Mesh* mesh = turret->getEntity()->get<cp::TurretMesh>().getMesh().get())
                mesh->render();
        }
        body.unbind();
    }
    struct WeaponPass
    {
        const char* fragment;
        int slot;
    };
    // Both passes draw the same weapon mesh with the same matrices; they differ in the fragment
    // shader and in the slot of the mesh that is rendered.
    const WeaponPass weaponPasses[] = {{"weapon", cp::WeaponMesh::plainSlot}, {"emissive", cp::WeaponMesh::glowSlot}};
    for (const WeaponPass& pass : weaponPasses)
    {
        Shader shader("basic3D", pass.fragment);
        setupShader(shader);
        shader.bind();
        for (const cp::Turret* turret : turrets)
        {
            setWeaponMatrices(*turret, shader);
            // A weapon mesh that is still null is skipped, but the component itself has to exist
            // on the turret's entity, since get is used to fetch it.
            if (const Mesh* mesh = turret->getEntity()->get<cp::WeaponMesh>().getMesh())
                mesh->render(pass.slot);
        }
        shader.unbind();
    }
}
