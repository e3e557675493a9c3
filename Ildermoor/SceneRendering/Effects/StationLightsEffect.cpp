/*
 * Adds glows to the scene for each station on every update: blinking markers at the hull's
 * extremes and running lights at the docks. Update first brings the records in line with the
 * scene's stations, then draws each from its record and advances its phase. That single phase
 * drives both the blinking and the running light, while the marker points are kept in the
 * station's frame and transformed anew each time.
 */
#include "StationLightsEffect.h"

#include "Components/BoundingSphere.h"
#include "Components/DockingPositions.h"
#include "Components/Entity.h"
#include "Components/Plan.h"
#include "Components/Position.h"
#include "Ildermoor/Rendering/Camera/Camera.h"
#include "Plans/BlockPlanItem.h"
#include "Plans/Sphere.h"
#include "Scene/IClientScene.h"
#include "Scene/Scene.h"
#include "Utilities/Color.h"
#include "Utilities/Matrix.h"
#include "Utilities/Random.h"
#include "Utilities/VectorMath.h"

#include <cstddef>
#include <glm/geometric.hpp>
#include <limits>

namespace
{

// Order of the marker points: the lowest reach per axis, then the highest.
constexpr std::size_t stationLowestMarker = 0;
// Adding the axis number to the first slot gives the point's index, so the highest y is point 4.
constexpr std::size_t stationHighestMarker = 3;
constexpr float stationMarkerPhase = 3.0f;
constexpr float stationMarkerSize = 2.0f;
constexpr float stationRunwaySpacing = 30.0f;
constexpr float stationRunwayStart = 10.0f;
constexpr float stationRunwayLightSize = 1.0f;
constexpr float stationRunwayChaserSize = 5.0f;

} // namespace

StationLightsEffect::StationLightsEffect(IClientScene* scene) : Effect(scene)
{
}

void StationLightsEffect::update(float dt)
{
    refreshStations();
    const Scene& world = scene->getScene();
    std::vector<int> departed;
    for (auto& [index, lights] : stations)
    {
        const Entity* station = world.getEntity(index);
        if (station == nullptr)
        {
            // Only noted here: erasing the entry inside the range-based loop would invalidate the
            // iterator the loop still has to advance.
            departed.push_back(index);
            continue;
        }
        drawStation(*station, lights);
        lights.phase += dt;
        // One subtraction brings the phase back into 0 to 6 as long as dt is at most 6. The
        // overshoot is kept, so 6.01 becomes 0.01 and the rhythm does not drift.
        if (lights.phase > cycle)
            lights.phase -= cycle;
    }
    for (const int index : departed)
        stations.erase(index);
}

void StationLightsEffect::refreshStations()
{
    const std::vector<Entity*> found =
        scene->getScene().getEntitiesWithComponent(int(cp::DockingPositions::componentType));
    for (const Entity* station : found)
    {
        const std::vector<BlockPlanItem>& items = station->get<cp::Plan>().getItems();
        const int blockCount = int(items.size());
        const auto known = stations.find(station->getIndex());
        if (known == stations.end())
        {
            StationLights& lights = stations[station->getIndex()];
            lights.phase = threadRandom().getFloat(0.0f, cycle);
            lights.markerPoints = computeMarkerPoints(items);
            lights.blockCount = blockCount;
        }
        else if (known->second.blockCount != blockCount)
        {
            // The phase is left alone, so a station that gains or loses blocks goes on blinking
            // without a jump.
            known->second.markerPoints = computeMarkerPoints(items);
            known->second.blockCount = blockCount;
        }
    }
}

void StationLightsEffect::drawStation(const Entity& station, const StationLights& lights)
{
    const Matrix& transform = station.get<cp::Position>().getCurrent().getTransform();
    const cp::DockingPositions& docks = station.get<cp::DockingPositions>();
    if (lights.phase > stationMarkerPhase)
        addMarkers(lights, transform);
    if (seesRunways(station.get<cp::BoundingSphere>().getSphere()))
        addRunways(docks, transform, lights.phase);
}

void StationLightsEffect::addMarkers(const StationLights& lights, const Matrix& transform)
{
    const Color red(1.0f, 0.0f, 0.0f);
    for (const glm::vec3& point : lights.markerPoints)
        scene->addGlow(transform.transformCoord(point), stationMarkerSize, red);
}

bool StationLightsEffect::seesRunways(const Sphere& sphere) const
{
    // Without a camera the runways are left out, but the markers are still drawn.
    const Camera* camera = getPlayerCamera();
    return camera != nullptr && glm::distance(camera->getPosition(), sphere.center) < sphere.radius + runwayReach;
}

void StationLightsEffect::addRunways(const cp::DockingPositions& docks, const Matrix& transform, float phase)
{
    const Color light(1.5f, 1.3f, 0.8f);
    const int chaser = enlargedRunwayLight(phase);
    for (const cp::DockingPositions::Dock& dock : docks.getDocks())
    {
        const glm::vec3& v = dock.direction;
        // The offset is added in the station's frame, before the transform, so it turns with the
        // station. It is 10 units long only for a dock direction of unit length.
        const glm::vec3 start = transform.transformCoord(dock.position + stationRunwayStart * v);
        const glm::vec3 along = normalizeOrZero(transform.transformNormal(v));
        // The direction's horizontal part turned by a quarter about the y axis, so it is
        // perpendicular to v: the products -v.z * v.x and v.x * v.z cancel. A dock facing (0, 0,
        // 1) gets (-1, 0, 0) as its side.
        const glm::vec3 side = normalizeOrZero(transform.transformNormal(glm::vec3(-v.z, 0.0f, v.x)));
        for (const float sign : {1.0f, -1.0f})
        {
            const glm::vec3 runway = start + sign * stationRunwaySpacing * side;
            // Light 0 lies beside the start point and light 14 lies 420 units farther out.
            for (int i = 0; i < runwayLights; ++i)
                scene->addGlow(runway + float(i) * stationRunwaySpacing * along,
                               i == chaser ? stationRunwayChaserSize : stationRunwayLightSize, light);
        }
    }
}

int StationLightsEffect::enlargedRunwayLight(float phase)
{
    // Phase 0.2 gives int(14.5) = 14, the far end; phase 3 gives int(7.5) = 7; phase 6 gives 0,
    // the light nearest the dock. Phase 0 gives 15, which no light index reaches.
    return int((1.0f - phase / cycle) * float(runwayLights));
}

std::vector<glm::vec3> StationLightsEffect::computeMarkerPoints(const std::vector<BlockPlanItem>& items)
{
    if (items.empty())
        return {};
    const float infinity = std::numeric_limits<float>::infinity();
    std::vector<glm::vec3> points(6, glm::vec3(0.0f));
    for (int axis = 0; axis < 3; ++axis)
    {
        // Infinite starting values let the first block with finite coordinates win every axis. The
        // early return for an empty plan keeps them out of the result.
        points[stationLowestMarker + std::size_t(axis)][axis] = infinity;
        points[stationHighestMarker + std::size_t(axis)][axis] = -infinity;
    }
    for (const BlockPlanItem& item : items)
    {
        const glm::vec3& centre = item.block.box.position;
        const glm::vec3& size = item.block.box.size;
        for (int axis = 0; axis < 3; ++axis)
        {
            glm::vec3& lowest = points[stationLowestMarker + std::size_t(axis)];
            glm::vec3& highest = points[stationHighestMarker + std::size_t(axis)];
            // Strict comparisons: the first block wins a tie.
            if (centre[axis] - size[axis] < lowest[axis])
            {
                // The centre is copied first and the axis set afterwards; the other way round the
                // copy would wipe out the reach. A block at (4, 2, 0) of size (3, 1, 1) gives a
                // lowest x point of (1, 2, 0) and a highest x point of (7, 2, 0).
                lowest = centre;
                lowest[axis] = centre[axis] - size[axis];
            }
            if (centre[axis] + size[axis] > highest[axis])
            {
                highest = centre;
                highest[axis] = centre[axis] + size[axis];
            }
        }
    }
    // A little beyond the hull, so that the light is not buried in it.
    for (int axis = 0; axis < 3; ++axis)
    {
        // The factor scales the distance from the station's origin, not from the block: -200
        // becomes -202 and 200 becomes 202. The shift is outward when the lowest reach is negative
        // and the highest positive.
        points[stationLowestMarker + std::size_t(axis)][axis] *= 1.01f;
        points[stationHighestMarker + std::size_t(axis)][axis] *= 1.01f;
    }
    return points;
}
