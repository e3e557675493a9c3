// What lies under a screen point on an entity: the camera's ray through the
// point tested against the entity's blocks or its active shield, for the
// targeter, the turret and weapon aim of the local craft and the HUD's markers.
//
// The ray starts at the camera's position and ends where the point meets the
// far plane (Camera::unProject at depth 1), so it reaches as far as the
// camera sees. A pick hits only when the camera sees the entity's bounding
// sphere (the shield's for a shield) and the ray meets the blocks (the
// shield's shape); the hit point is then the world point where the ray
// enters. A miss reports false with the point on the ray as far from its
// start as the entity's position is (the start itself when the ray has no
// direction, as with a degenerate camera), so an aim still points towards it.
//
// Screen points are pixels of a screen of screenSize, origin at the top left,
// y downwards; points are in world coordinates.
//
// Errors: an entity without cp::BoundingSphere or cp::Intersection is never
// picked: false, and the outputs keep their values. An entity with those
// always has a cp::Position; a shield without one throws the component
// lookup's std::runtime_error. Threads: the scene's (main) thread only.
//
// The program installs pickShieldOrEntityPoint as the AimPicker's pick when
// it starts.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

class BlockPlanItem;
class Camera;
class Entity;

// On a hit, hitBlock is the block hit; on a miss it is null.
bool pickBlockAt(glm::vec3& hitPoint, const BlockPlanItem*& hitBlock, const glm::vec2& screenPoint,
                 const Entity& entity, const Camera& camera, const glm::vec2& screenSize);
bool pickEntityPoint(glm::vec3& hitPoint, const glm::vec2& screenPoint, const Entity& entity, const Camera& camera,
                     const glm::vec2& screenSize);
// An active shield (cp::Shield::isActive) covers the hull: the ray is tested
// against the shield alone. Without one, pickEntityPoint.
bool pickShieldOrEntityPoint(glm::vec3& hitPoint, const glm::vec2& screenPoint, const Entity& entity,
                             const Camera& camera, const glm::vec2& screenSize);

// Whether the point lies closer to the centre of the entity's bounding sphere
// than three times its radius (strictly); false for an entity without one.
bool isNearEntity(const glm::vec3& point, const Entity& entity);
