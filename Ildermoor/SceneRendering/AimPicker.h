// The point of an entity under a screen point, at which the local player's
// craft aims its weapons: a hit on the entity's active shield or its block
// hull along the camera's ray through the screen point. The session
// installs the pick that tests shields and hulls; until then the default
// reports no hit and gives the entity's position (unchanged output when the
// entity has none).
//
// Screen points are pixels of a screen of screenSize, origin at the top
// left, y downwards; the hit point is in world coordinates.
//
// Threads: the main thread only; installing is not locked.
#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

class Camera;
class Entity;

class AimPicker
{
public:
    // True on a hit; hitPoint then holds it, else the point to aim at anyway.
    using Pick = std::function<bool(glm::vec3& hitPoint, const glm::vec2& screenPoint, const Entity& entity,
                                    const Camera& camera, const glm::vec2& screenSize)>;

    // Replaces the pick; an empty one puts the default back. Returns the pick
    // installed before (empty for the default).
    static Pick install(Pick pick);

    // The installed pick.
    static bool pickShieldOrEntityPoint(glm::vec3& hitPoint, const glm::vec2& screenPoint, const Entity& entity,
                                        const Camera& camera, const glm::vec2& screenSize);
};
