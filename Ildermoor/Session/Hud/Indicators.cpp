/*
 * Computes markers by projecting a world point with the render camera and then adjusting the
 * result for what is marked. Entities and points are projected and then pulled inside the border,
 * while a sector is first turned into a distant point in its direction and left where it projects.
 * The session serves only the choice of an entity's colour. Nothing is kept between calls, so a
 * marker is right only for the camera and resolution it was made with.
 */
#include "Indicators.h"

#include "Components/BoundingSphere.h"
#include "Components/Entity.h"
#include "Components/Owner.h"
#include "Components/Position.h"
#include "Game/RelationLevel.h"
#include "Ildermoor/Rendering/Camera/Camera.h"
#include "Ildermoor/Rendering/GL/RequireRendering.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Session/Player/ClientPlayer.h"
#include "Ildermoor/Session/Session.h"
#include "Plans/Sphere.h"
#include "Utilities/Coordinates.h"

#include <algorithm>
#include <glm/geometric.hpp>

Indicator Indicators::forEntity(Entity& entity) const
{
    const Rendering& rendering = requireRendering("Indicators::forEntity");
    glm::vec3 centre(0.0f);
    float radius = 0.0f;
    if (const auto* bounds = entity.tryGet<cp::BoundingSphere>())
    {
        centre = bounds->getSphere().center;
        radius = bounds->getSphere().radius;
    }
    else
    {
        // Without a bounding sphere the radius stays 0, so sizeOnScreen gives the minimum size.
        centre = glm::vec3(entity.get<cp::Position>().getCurrent().getTranslation());
    }
    const Camera& camera = rendering.getCamera();
    const glm::vec2 screen = rendering.getResolution();
    Indicator indicator = projected(centre, camera, screen);
    // The flags were set by the projection and are not touched here, so onScreen still tells
    // whether the point itself was in view after its marker has moved to the border.
    keepInsideScreen(indicator, screen);
    // The size comes from the world-space centre, not from the marker's position, so moving the
    // marker does not change it.
    indicator.size = sizeOnScreen(centre, radius, camera, screen);
    indicator.color = colorOf(entity);
    return indicator;
}

Indicator Indicators::forPoint(const glm::vec3& point) const
{
    const Rendering& rendering = requireRendering("Indicators::forPoint");
    Indicator indicator = projected(point, rendering.getCamera(), rendering.getResolution());
    keepInsideScreen(indicator, rendering.getResolution());
    indicator.color = Color(0.0f, 0.0f, 0.0f);
    return indicator;
}

Indicator Indicators::forSector(const Coordinates& current, const Coordinates& target) const
{
    const Rendering& rendering = requireRendering("Indicators::forSector");
    // The constructor keeps each part of the offset within the sector range.
    const Coordinates offset(target.x - current.x, target.y - current.y);
    glm::vec2 direction(float(offset.x), float(offset.y));
    // Normalizing a zero vector would divide by zero, so equal sectors keep a zero direction.
    // Otherwise only the direction counts: an offset of (3, 4) becomes (0.6, 0.8) and the point
    // lies 6000 along x and 8000 along z from the camera.
    if (direction != glm::vec2(0.0f))
        direction = glm::normalize(direction);
    const Camera& camera = rendering.getCamera();
    const glm::vec3 point =
        camera.getPosition() + glm::vec3(direction.x, 0.0f, direction.y) * sectorMarkerDistance;
    Indicator indicator = projected(point, camera, rendering.getResolution());
    indicator.color = sectorBlue();
    // The point merely stands for a direction, so its artificial distance must not make the sector
    // count as too far away.
    indicator.withinFarDistance = true;
    return indicator;
}

Color Indicators::colorOf(Entity& entity) const
{
    const auto* owner = entity.tryGet<cp::Owner>();
    // Faction index 0 means no owner. The session and player tests also guard the dereference
    // below.
    if (owner == nullptr || owner->getFactionIndex() == 0 || session == nullptr || session->getPlayer() == nullptr)
        return ownerlessGrey();
    const ClientPlayer& player = *session->getPlayer();
    if (owner->getFactionIndex() == player.getIndex())
        return ownFactionGreen();
    return relationColor(player.getRelation(owner->getFactionIndex()));
}

Indicator Indicators::projected(const glm::vec3& point, const Camera& camera, const glm::vec2& screen)
{
    Indicator indicator;
    // The camera fills in the position and both flags through its reference parameters.
    camera.projectToScreen(point, screen, indicator.position, indicator.onScreen, indicator.withinFarDistance);
    indicator.size = minimumSize;
    return indicator;
}

// Clamps each axis on its own. On a screen 1920 wide, x = 2500 becomes 1907 and x = -40 becomes
// 13.
void Indicators::keepInsideScreen(Indicator& indicator, const glm::vec2& screen)
{
    glm::vec2& p = indicator.position;
    p.x = std::max(p.x, borderInset);
    p.y = std::max(p.y, borderInset);
    p.x = std::min(p.x, screen.x - borderInset);
    p.y = std::min(p.y, screen.y - borderInset);
}

int Indicators::sizeOnScreen(const glm::vec3& centre, float radius, const Camera& camera, const glm::vec2& screen)
{
    if (!camera.isVisible(centre))
        return minimumSize;
    // Radius 20 at distance 400 on a screen 1080 high gives 54; at distance 100 it gives 216,
    // which is cut to 100.
    const float size = radius * screen.y / glm::distance(camera.getPosition(), centre);
    if (size > float(minimumSize))
        return std::min(int(size), maximumSize);
    return minimumSize;
}
