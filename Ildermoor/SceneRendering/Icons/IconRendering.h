// Pictures of craft, turrets, blocks, templates, boxes and colours rendered
// into an existing texture, for the interface's icons and previews. The
// caller owns the texture (RGBA, any size) and keeps the picture; nothing is
// cached here. Every clear is to transparent black unless said otherwise.
//
// Cameras: the default camera (field of view 1.0471967 rad, near 0.25, far
// 2000) with the texture's aspect, unless a function says otherwise. Light:
// makeIconLight (IconLight.h). Halo: Texture::createVariant in a colour.
//
// - renderSceneToTexture: the entity's plan (cp::Plan) and then its turrets
//   (cp::Turrets) seen from eye towards target, with z test and write on.
// - renderPlanEntityToTexture: frames the plan's bounding box: r is half its
//   diagonal, the eye stands r / (sin(fov / 2) x zoom), but at least 0.5,
//   from the centre against the direction (on the centre for a zero
//   direction). A plan without extent leaves the texture untouched.
// - renderTurretEntityToTexture: frames the union of the turret's local box
//   and its weapon mesh's box (camera: 18 degrees, near 0.01, far 100),
//   looking at that box's centre lifted by half the turret's size, in world
//   space; leaves z test and write on.
// - renderEntityToTexture: the plan form for an entity with cp::Plan
//   (centred on its cp::BoundingSphere unless a centre is given), then the
//   turret form for one with cp::Turret (which ignores zoom); an entity with
//   neither is not drawn.
// - renderTurretTemplateToTexture: a turret entity built from the template,
//   seen along (1, -1, -1), with a halo in half the display colour of the
//   highest material among its weapons.
// - renderBlockPlanToTexture: a craft entity holding a copy of the plan,
//   framed at zoom 1 around the plan's bounding sphere.
// - renderBlockPlanTemplateToTexture: the blocks as green (0, 204, 0) solids
//   with their white edges on top, seen from 2.4 x the bounding radius along
//   (1, 1, -1) (45 degrees, near 0.1, far 100), with a white halo; a plan
//   without blocks clears the texture to opaque black and gets no halo.
// - renderBlockToTexture: the plan of makeBlockIconPlan (BlockIconPlan.h),
//   seen along (1, -1, 1) at zoom 0.9, with a halo in the material's colour.
// - renderBoxToTexture: the box in solid green with white edges, seen from
//   the distance along (1, 1, -1) (45 degrees, near 0.1, far 100), white halo.
// - renderColorToTexture: the colour with a cloud pattern of a fresh seed
//   (so no two swatches match) and a dark rim; no halo.
//
// Render state: each function pushes the render target and the camera and
// pops them before it returns, also when a step throws; the scene form and
// the colour form also push and pop the z-buffer pair. Blend modes set here
// are left set. Temporary entities die before the function returns, also on
// an error.
//
// Errors: a missing component of the entity (cp::Plan for the plan form,
// cp::Turret, cp::WeaponMesh, cp::Position for the turret form,
// cp::BoundingSphere for the centred entity form) throws the component
// lookup's std::runtime_error "Component <name> not found" before anything
// is pushed; a renderer that fails later (a turret without cp::Position or
// cp::TurretMesh) throws through, with the state popped. No reachable
// Rendering throws std::runtime_error before any GL call.
//
// Threads: the thread of the GL context only; the cloud seed comes from the
// calling thread's random generator.
#pragma once

#include <glm/vec3.hpp>

class BlockPlan;
class Box;
class Color;
class Entity;
class Material;
class Texture;
class TurretTemplate;

namespace ui
{

void renderSceneToTexture(Texture& texture, Entity& entity, const glm::vec3& eye, const glm::vec3& target,
                          const glm::vec3& up);
void renderPlanEntityToTexture(Texture& texture, Entity& entity, const glm::vec3& direction, const glm::vec3& up,
                               const glm::vec3& center, float zoom);
void renderTurretEntityToTexture(Texture& texture, Entity& entity, const glm::vec3& direction, const glm::vec3& up);
void renderEntityToTexture(Texture& texture, Entity& entity, const glm::vec3& direction, const glm::vec3& up,
                           float zoom);
void renderEntityToTexture(Texture& texture, Entity& entity, const glm::vec3& direction, const glm::vec3& up,
                           const glm::vec3& center, float zoom);
void renderTurretTemplateToTexture(Texture& texture, const TurretTemplate& blueprint);
void renderBlockPlanToTexture(Texture& texture, const BlockPlan& plan, const glm::vec3& direction);
void renderBlockPlanTemplateToTexture(Texture& texture, const BlockPlan& plan);
void renderBlockToTexture(Texture& texture, int blockTypeId, const Material& material);
void renderBoxToTexture(Texture& texture, const Box& box, float distance);
void renderColorToTexture(Texture& texture, const Color& color);

} // namespace ui
