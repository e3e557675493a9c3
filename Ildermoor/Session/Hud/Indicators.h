// Makes the HUD's screen markers (Indicator) of entities, world points and
// sectors from the render camera and the screen size that the Rendering
// object holds, and the colour in which an entity is marked.
//
// - forEntity: the centre of the entity's bounding sphere (else its
//   position's translation, radius 0) projected to the screen and kept
//   13 px inside it; a point off screen or behind the camera comes back on
//   the border. Size: radius x screen height / distance to the camera,
//   truncated, between 25 and 100; 25 when the camera does not see the
//   centre. Colour: colorOf.
// - forPoint: the same placement for a world point; size 25, opaque black.
// - forSector: a point 10000 units from the camera towards the target
//   sector (x of the offset along world x, y along world z), not kept
//   inside the screen and always counted as within the far distance; size
//   25, in sector blue.
// - colorOf: green for the player's own faction, the relation colour of the
//   player's level for another owner, grey 0.6 without an owner (or owner 0).
//
// Errors: an entity with neither bounding sphere nor position throws the
// component lookup's std::runtime_error; every operation but colorOf throws
// std::runtime_error without a Rendering. Threads: the main thread only.
#pragma once

#include "Ildermoor/Session/Hud/Indicator.h"

#include <glm/vec3.hpp>

class Camera;
class Coordinates;
class Entity;
class Session;

class Indicators
{
public:
    static constexpr int minimumSize = 25;
    static constexpr int maximumSize = 100;
    // How far inside the screen's edges a marker is kept.
    static constexpr float borderInset = 13.0f;
    // How far ahead of the camera a sector's marker stands.
    static constexpr float sectorMarkerDistance = 10000.0f;

    static Color sectorBlue() { return Color(255, 85, 85, 255); }
    static Color ownFactionGreen() { return Color(0.0f, 1.0f, 0.0f); }
    static Color ownerlessGrey() { return Color(0.6f, 0.6f, 0.6f); }

    explicit Indicators(Session* session) : session(session) {}

    Indicator forEntity(Entity& entity) const;
    Indicator forPoint(const glm::vec3& point) const;
    Indicator forSector(const Coordinates& current, const Coordinates& target) const;
    Color colorOf(Entity& entity) const;

private:
    // Not owned; may be null, which leaves every entity ownerless grey.
    Session* session;

    // The projection with its two flags, not yet kept inside the screen.
    static Indicator projected(const glm::vec3& point, const Camera& camera, const glm::vec2& screen);
    static void keepInsideScreen(Indicator& indicator, const glm::vec2& screen);
    static int sizeOnScreen(const glm::vec3& centre, float radius, const Camera& camera, const glm::vec2& screen);
};
