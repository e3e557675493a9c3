/*
 * Reports a selected brush to the building inventory and finds which of three rotation rings
 * around a box the mouse is on. The rings are laid out in the craft's space, carried by its world
 * matrix into the scene and projected by the camera, so the mouse is compared with them in pixels.
 * Each ring is treated as a chain of short straight segments.
 */
#include "Brush.h"

#include "BuildingInventory.h"
#include "Components/Entity.h"
#include "Components/Position.h"
#include "Ildermoor/Rendering/Camera/Camera.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/UI/Input/GameInput.h"
#include "Plans/Box.h"
#include "PlayerBuildingState.h"
#include "Utilities/Matrix.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <vector>

namespace brushRings
{

constexpr int segmentCount = 30;
// 15 pixels, squared.
constexpr float pickRadius2 = 225.0f;

// The point of the ring (1 about x, 2 about y, 3 about z) at the angle.
glm::vec3 ringPoint(int ring, const glm::vec3& centre, float radius, float angle)
{
    const float c = radius * std::cos(angle);
    const float s = radius * std::sin(angle);
    switch (ring)
    {
    case 1:
        return centre + glm::vec3(0.0f, c, s);
    case 2:
        return centre + glm::vec3(c, 0.0f, s);
    default:
        return centre + glm::vec3(c, s, 0.0f);
    }
}

float distance2ToSegment(const glm::vec2& point, const glm::vec2& a, const glm::vec2& b)
{
    const glm::vec2 along = b - a;
    const float length2 = glm::dot(along, along);
    // Clamped so that a point beyond an end is measured to that end. A segment of no length, such
    // as a ring seen edge on can give, counts as the point a instead of dividing by zero.
    const float t = length2 > 0.0f ? std::clamp(glm::dot(point - a, along) / length2, 0.0f, 1.0f) : 0.0f;
    const glm::vec2 offset = point - (a + t * along);
    return glm::dot(offset, offset);
}

// Both distances are squared, which keeps their order and saves the roots: camera2 in world units,
// mouse2 in pixels.
struct RingCandidate
{
    int ring;
    float camera2;
    float mouse2;
};

} // namespace brushRings

Brush::Brush(Session* session, PlayerBuildingState* state) : session(session), state(state)
{
}

Brush::~Brush() = default;

void Brush::notify()
{
    state->getBuildingInventory().brushSelected(*this);
}

int Brush::pickRotationRing(const Box& box) const
{
    const Rendering* rendering = Rendering::getInstance();
    const Entity* craft = state->getEntity();
    if (rendering == nullptr || craft == nullptr)
        return 0;
    const Camera& camera = rendering->getCamera();
    const glm::vec2 screen = rendering->getRenderTargetSize();
    const glm::vec2 mouse = GameInput::instance().getMousePosition();
    const Matrix world = craft->get<cp::Position>().getCurrent().toMatrix();
    // Half the box's diagonal, so the rings enclose its corners: a 2 by 1 by 2 box has the
    // diagonal 3 and the radius 1.5.
    const float radius = 0.5f * glm::length(box.size);
    const float step = 2.0f * float(M_PI) / float(brushRings::segmentCount);
    std::vector<brushRings::RingCandidate> candidates;
    for (int segment = 0; segment < brushRings::segmentCount; ++segment)
    {
        for (int ring = 1; ring <= 3; ++ring)
        {
            const glm::vec3 a = world.transformCoord(brushRings::ringPoint(ring, box.position, radius, segment * step));
            const glm::vec3 b =
                world.transformCoord(brushRings::ringPoint(ring, box.position, radius, (segment + 1) * step));
            const glm::vec2 screenA(camera.project(a, screen));
            const glm::vec2 screenB(camera.project(b, screen));
            const float mouse2 = brushRings::distance2ToSegment(mouse, screenA, screenB);
            if (mouse2 >= brushRings::pickRadius2)
                continue;
            const glm::vec3 toMiddle = 0.5f * (a + b) - camera.getPosition();
            candidates.push_back({ring, glm::dot(toMiddle, toMiddle), mouse2});
        }
    }
    if (candidates.empty())
        return 0;
    // The segment nearest the mouse wins. Where rings cross at the same mouse distance, the one
    // nearer the camera does, because the second sort is stable and keeps the order made here.
    std::sort(candidates.begin(), candidates.end(),
              [](const auto& x, const auto& y) { return x.camera2 < y.camera2; });
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const auto& x, const auto& y) { return x.mouse2 < y.mouse2; });
    return candidates.front().ring;
}
