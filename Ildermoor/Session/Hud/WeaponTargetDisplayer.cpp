/*
 * Works out where the lines of fire of the craft's turrets end and draws a pulsing circle at each
 * such point. findMarkers makes the scene queries and returns plain values, taking each colour
 * from markerColor; renderOverlay then draws them all with the one circle mesh built by the
 * constructor. The time is read once per overlay pass, so all circles pulse in step.
 */
#include "WeaponTargetDisplayer.h"

#include "Components/ControlUnit.h"
#include "Components/Entity.h"
#include "Components/Turret.h"
#include "Components/Turrets.h"
#include "Components/Weapons.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/GL/RequireRendering.h"
#include "Ildermoor/Rendering/Geometry/LineSubSet.h"
#include "Ildermoor/Rendering/Geometry/Mesh.h"
#include "Ildermoor/Rendering/Geometry/VertexData.h"
#include "Ildermoor/Rendering/Shaders/Shader.h"
#include "Ildermoor/Session/ClientScene.h"
#include "Ildermoor/Session/Player/ClientPlayer.h"
#include "Ildermoor/Session/Session.h"
#include "Plans/Direction.h"
#include "Utilities/Clock.h"
#include "Utilities/Ray.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

WeaponTargetDisplayer::WeaponTargetDisplayer(Session* session) : session(session)
{
    VertexData circle;
    circle.createCircle(1.0f, 15, Direction(DirectionType::PositiveZ));
    circleMesh = createLineMesh(circle);
}

// Defined here, where Mesh is a complete type, because the unique_ptr must be able to delete it
// and the header only declares it.
WeaponTargetDisplayer::~WeaponTargetDisplayer() = default;

glm::vec4 WeaponTargetDisplayer::markerColor(bool hit, bool aimed, double now)
{
    // Swings between 0.1 and 0.7 about every 0.42 s, moving the colour between strong and pale
    // while the full channels stay at 1.
    const float a = 0.4f + 0.3f * std::sin(15.0f * float(now));
    if (hit && aimed)
        return glm::vec4(a, 1.0f, a, 1.0f);
    // Both true was handled above, so exactly one of the two holds here.
    if (hit || aimed)
        return glm::vec4(a, a, 1.0f, 1.0f);
    return glm::vec4(1.0f, a, a, 1.0f);
}

std::vector<WeaponTargetDisplayer::AimMarker> WeaponTargetDisplayer::findMarkers(double now) const
{
    std::vector<AimMarker> markers;
    const ClientPlayer* player = session->getPlayer();
    Entity* craft = player != nullptr ? player->getCraft() : nullptr;
    const ClientScene* scene = session->getScene();
    if (craft == nullptr || scene == nullptr || craft->tryGet<cp::ControlUnit>() == nullptr)
        return markers;
    auto* turrets = craft->tryGet<cp::Turrets>();
    if (turrets == nullptr)
        return markers;
    for (cp::Turret* turret : turrets->getTurrets())
    {
        if (!turret->manned || !turret->groupActive)
            continue;
        const Matrix frame = turret->getFrame();
        const glm::vec3 look = frame.getLook();
        const glm::vec3 origin = frame.getPosition();
        const cp::Weapons& weapons = turret->getWeapons();
        const float reach = weapons.getReach();
        // The vector handed to the ray is as long as the reach, assuming look has unit length.
        const Ray ray(origin, look * reach);
        glm::vec3 point(0.0f);
        Entity* hitEntity = nullptr;
        // Infinity stands for no hit: it fails the comparison with the reach below, so the zero
        // point is never used as a position.
        float distance = std::numeric_limits<float>::infinity();
        if (scene->intersectRay(craft->getIndex(), ray, point, hitEntity))
            distance = glm::distance(origin, point);
        if (!weapons.isLineOfFireFree(ray))
            continue;
        // The comparison is strict. With a reach of 500, something met at 320 puts the marker
        // there, while something met at exactly 500 counts as no hit and the marker sits at the
        // end of the line.
        const bool hit = distance < reach;
        AimMarker marker;
        marker.world = frame;
        marker.world.setPosition(hit ? point : origin + look * reach);
        marker.color = markerColor(hit, turret->isAimedAtTarget(), now);
        markers.push_back(marker);
    }
    return markers;
}

void WeaponTargetDisplayer::renderOverlay()
{
    const std::vector<AimMarker> markers = findMarkers(getCurrentTime());
    // Returning here avoids setting up a shader when there is nothing to draw.
    if (markers.empty())
        return;
    const Rendering& rendering = requireRendering("WeaponTargetDisplayer::renderOverlay");
    // Products read left to right in the order they apply: world, then view, then projection. The
    // last two are the same for every marker and are multiplied once.
    const Matrix viewProjection = rendering.getViewMatrix() * rendering.getProjectionMatrix();
    Shader shader("colored3D", "monocolor");
    shader.bind();
    for (const AimMarker& marker : markers)
    {
        shader.setVector("in_color", marker.color);
        shader.setMatrix("mWorldViewProjection", marker.world * viewProjection);
        circleMesh->render();
    }
    shader.unbind();
}
