/*
 * Draws entities into a caller's texture: the functions for templates, plans and blocks build a
 * temporary entity, work out an eye position that frames it and pass it on to one of two drawing
 * functions. Plans end in renderSceneToTexture, turrets in renderTurretEntityToTexture. Both look
 * up components and light first, then open an IconRenderScope, set camera and target, clear and
 * draw. Halos are added by the callers after the drawing has returned and the scope has been
 * popped.
 */
#include "IconRendering.h"

#include "Ildermoor/SceneRendering/Blocks/BlockIconPlan.h"
#include "Ildermoor/SceneRendering/Craft/HangarDoorMesh.h"
#include "IconLight.h"
#include "IconRenderScope.h"
#include "Ildermoor/SceneRendering/Blocks/PlanMesh.h"
#include "Ildermoor/SceneRendering/Blocks/PlanRenderer.h"
#include "Ildermoor/SceneRendering/Craft/TurretRenderer.h"
#include "Ildermoor/SceneRendering/Craft/WeaponMesh.h"

#include "Components/BoundingSphere.h"
#include "Components/Entity.h"
#include "Components/Plan.h"
#include "Components/Position.h"
#include "Components/Turret.h"
#include "Components/TurretDescriptor.h"
#include "Components/Turrets.h"
#include "Components/Weapons.h"
#include "Game/TurretTemplate.h"
#include "Game/Weapon.h"
#include "Ildermoor/Rendering/Camera/Camera.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/GL/RequireRendering.h"
#include "Ildermoor/Rendering/Textures/Texture.h"
#include "Plans/BlockPlan.h"
#include "Plans/Box.h"
#include "Plans/Material.h"
#include "Plans/Sphere.h"
#include "Utilities/Color.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <memory>

namespace
{

const glm::vec3 iconUp(0.0f, 1.0f, 0.0f);

float aspectOf(const Texture& texture)
{
    // Both sides are converted before dividing, since an integer quotient would turn 64 x 128 into
    // 0 instead of 0.5.
    return float(texture.getWidth()) / float(texture.getHeight());
}

// The eye that sees the centre from the distance against the direction; the
// centre itself for a zero direction.
glm::vec3 eyeBefore(const glm::vec3& center, const glm::vec3& direction, float distance)
{
    // Normalising a zero vector would divide by its zero length, so this case is answered first.
    if (direction == glm::vec3(0.0f))
        return center;
    // Only the way the direction points counts, not its length: centre (0, 0, 0), direction (0, 0,
    // 2) and distance 5 put the eye at (0, 0, -5).
    return center - glm::normalize(direction) * distance;
}

// A craft outside any scene that holds a copy of the plan, at the origin.
std::unique_ptr<Entity> makePlanIconEntity(const BlockPlan& plan)
{
    // Without a scene the entity gets the default light from makeIconLight.
    auto entity = std::make_unique<Entity>(nullptr);
    cp::Plan planComponent;
    planComponent.setPlan(plan);
    entity->addComponent(planComponent);
    entity->addComponent(cp::PlanMesh());
    entity->addComponent(cp::HangarDoorMesh());
    entity->addComponent(cp::Position());
    entity->addComponent(cp::BoundingSphere());
    entity->initializeComponents();
    return entity;
}

Material highestWeaponMaterial(const TurretTemplate& blueprint)
{
    // Starts from a default Material and copies nothing but the tier, so a template without
    // weapons yields the default material, and tiers 1, 3 and 2 yield 3 unless the default is
    // higher.
    Material highest;
    for (const Weapon& weapon : blueprint.getWeapons().getWeapons())
        highest.tier = std::max(highest.tier, weapon.material.tier);
    return highest;
}

// The union of the turret's local box and its weapons' box.
Box turretIconBox(const cp::Turret& turret, const cp::WeaponMesh& weaponMesh)
{
    const Box turretBox = turret.getLocalBoundingBox();
    const Box& weaponBox = weaponMesh.getBounds();
    Box both;
    // Taken per axis: a turret from -1 to 1 and weapons from 0 to 3 give -1 to 3.
    both.setCorners(glm::min(turretBox.getLower(), weaponBox.getLower()),
                    glm::max(turretBox.getUpper(), weaponBox.getUpper()));
    return both;
}

} // namespace

namespace ui
{

void renderSceneToTexture(Texture& texture, Entity& entity, const glm::vec3& eye, const glm::vec3& target,
                          const glm::vec3& up)
{
    Rendering& rendering = requireRendering("ui::renderSceneToTexture");
    Camera camera;
    camera.setAspectRatio(aspectOf(texture));
    camera.lookAt(eye, target, up);
    cp::Plan* plan = entity.tryGet<cp::Plan>();
    const cp::Turrets* turrets = entity.tryGet<cp::Turrets>();
    // The light is a copy made before the scope opens, so an error up to here has no render state
    // to undo.
    const LightSetup light = makeIconLight(entity);

    const IconRenderScope scope(rendering, IconRenderScope::ZBuffer::Saved);
    rendering.enableZBuffer();
    rendering.setCamera(camera);
    rendering.setRenderTarget(&texture);
    // The clear must follow setRenderTarget, or it would wipe the previous target instead of the
    // texture.
    rendering.clear(Color(0u));
    if (plan != nullptr)
        PlanRenderer(light).renderEntityPlans(plan);
    if (turrets != nullptr)
        TurretRenderer(light).renderTurrets(*turrets);
}

void renderPlanEntityToTexture(Texture& texture, Entity& entity, const glm::vec3& direction, const glm::vec3& up,
                               const glm::vec3& center, float zoom)
{
    // Half the diagonal is the radius of the sphere around the box: size (2, 3, 6) has the
    // diagonal 7 and so the radius 3.5.
    const float radius = glm::length(entity.get<cp::Plan>().getBoundingBox().size) * 0.5f;
    if (radius == 0.0f)
        return;
    const Camera standard;
    // Dividing by the sine places the eye where the view cone just touches the sphere. With the
    // default field of view the sine is 0.5, so radius 3.5 gives 7 at zoom 1 and about 7.8 at zoom
    // 0.9; zoom must not be 0. The minimum of two near planes keeps tiny plans from being clipped.
    // The values come from a default Camera because renderSceneToTexture draws with one; a change
    // of either there must be matched here.
    const float distance =
        std::max(radius / (std::sin(standard.getFov() / 2.0f) * zoom), 2.0f * standard.getNearPlane());
    renderSceneToTexture(texture, entity, eyeBefore(center, direction, distance), center, up);
}

void renderTurretEntityToTexture(Texture& texture, Entity& entity, const glm::vec3& direction, const glm::vec3& up)
{
    Rendering& rendering = requireRendering("ui::renderTurretEntityToTexture");
    const cp::Turret& turret = entity.get<cp::Turret>();
    const cp::WeaponMesh& weaponMesh = entity.get<cp::WeaponMesh>();
    const Matrix& transform = entity.get<cp::Position>().getCurrent().getTransform();

    Camera camera;
    camera.setAspectRatio(aspectOf(texture));
    camera.setNearPlane(0.01f);
    camera.setFarPlane(100.0f);
    camera.setFov(0.314159f);
    const Box box = turretIconBox(turret, weaponMesh);
    // The lift is added before the transform, so it follows the turret's own y axis when the
    // turret is tilted. The viewing direction is not transformed and is therefore in world space.
    const glm::vec3 target =
        transform.transformCoord(box.position + glm::vec3(0.0f, turret.size * 0.5f, 0.0f));
    // Half of 18 degrees has the sine 0.156, so a box with half diagonal 1 is seen from about 6.4
    // units away.
    const float distance = glm::length(box.size) * 0.5f / std::sin(camera.getFov() / 2.0f);
    camera.lookAt(eyeBefore(target, direction, distance), target, up);
    const LightSetup light = makeIconLight(entity);

    const IconRenderScope scope(rendering, IconRenderScope::ZBuffer::Kept);
    rendering.setCamera(camera);
    rendering.setRenderTarget(&texture);
    rendering.enableZBuffer();
    // Depth writing has to be on by now, because OpenGL leaves the depth buffer alone in a clear
    // while its write mask is off.
    rendering.clearZBuffer();
    rendering.clear(Color(0u));
    TurretRenderer(light).renderTurret(turret);
}

void renderEntityToTexture(Texture& texture, Entity& entity, const glm::vec3& direction, const glm::vec3& up,
                           float zoom)
{
    // The sphere is looked up only for an entity with a plan. An entity with both components ends
    // up showing the turret alone, because the turret form clears the texture again.
    if (entity.tryGet<cp::Plan>() != nullptr)
        renderPlanEntityToTexture(texture, entity, direction, up,
                                  entity.get<cp::BoundingSphere>().getSphere().center, zoom);
    if (entity.tryGet<cp::Turret>() != nullptr)
        renderTurretEntityToTexture(texture, entity, direction, up);
}

void renderEntityToTexture(Texture& texture, Entity& entity, const glm::vec3& direction, const glm::vec3& up,
                           const glm::vec3& center, float zoom)
{
    if (entity.tryGet<cp::Plan>() != nullptr)
        renderPlanEntityToTexture(texture, entity, direction, up, center, zoom);
    if (entity.tryGet<cp::Turret>() != nullptr)
        renderTurretEntityToTexture(texture, entity, direction, up);
}

void renderTurretTemplateToTexture(Texture& texture, const TurretTemplate& blueprint)
{
    const TurretDescriptor descriptor(blueprint);
    const auto entity = std::make_unique<Entity>(nullptr);
    entity->createComponents(descriptor);
    renderTurretEntityToTexture(texture, *entity, glm::vec3(1.0f, -1.0f, -1.0f), iconUp);
    const Color color = highestWeaponMaterial(blueprint).getColor();
    // Color takes alpha first. Alpha is halved along with the colour channels, so an opaque 255
    // becomes 127 and the halo is fainter as well as darker.
    texture.createVariant(Color(color.a / 2, color.r / 2, color.g / 2, color.b / 2));
}

void renderBlockPlanToTexture(Texture& texture, const BlockPlan& plan, const glm::vec3& direction)
{
    const std::unique_ptr<Entity> entity = makePlanIconEntity(plan);
    renderPlanEntityToTexture(texture, *entity, direction, iconUp, plan.boundingSphere.center, 1.0f);
}

void renderBlockToTexture(Texture& texture, int blockTypeId, const Material& material)
{
    const std::unique_ptr<Entity> entity = makePlanIconEntity(makeBlockIconPlan(blockTypeId, material));
    // The plan form returns without touching the texture when the plan has no extent; clearing
    // here keeps an old picture from showing through and from getting the new halo.
    texture.clear(Color(0u));
    renderEntityToTexture(texture, *entity, glm::vec3(1.0f, -1.0f, 1.0f), iconUp, 0.9f);
    texture.createVariant(material.getColor());
}

} // namespace ui
