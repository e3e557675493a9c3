// The lights of stations: six red marker lights at the outermost points of
// every station's plan, lit during the second half of a six-second cycle,
// and, while the player's camera is near, two runways of chaser lights
// leading out of every dock.
//
// A station is an entity with cp::DockingPositions; cp::Plan, cp::Position
// and cp::BoundingSphere are required (std::runtime_error "Component <name>
// not found"). Each station has a record under its entity index: its marker
// points, computed when the station is first seen and again only when the
// plan's block count changes (a recoloured or moved block keeps the old
// points); its phase in seconds, drawn from threadRandom's getFloat(0, 6) at
// first sight so that stations do not blink in step; and that block count.
//
// Per frame (dt seconds): the records are refreshed (new stations get one),
// then each record in ascending index is drawn, a station seen for the first
// time in this same frame:
//   - markers: while phase > 3, a glow of size 2 in Color(1, 0, 0) at each
//     marker point taken into the world; a plan without blocks has none;
//   - runways: when the camera lies nearer to the sphere's centre than its
//     radius + 750, per dock (position q, direction v in the station's frame)
//     two rows of 15 glows 30 units apart along the dock's world direction f,
//     starting 10 units in front of the dock and 30 units to either side
//     along g (f and g the transformed v and (-v.z, 0, v.x), normalised; a
//     zero vector stays zero, so a dock along +-y gets both rows on one
//     line). Glow int((1 - phase / 6) x 15) is of size 5, the others of size
//     1, all Color(1.5, 1.3, 0.8) (255, 255, 204): the big one runs from the
//     far end toward the dock, a step every 0.4 s; at phase 0 none is big;
//   - phase += dt, less 6 once it exceeds 6 (exactly 6 stays 6).
// The record of a station that has left the scene goes after that walk.
//
// Units: world units and seconds. Threads: the main thread only.
#pragma once

#include "Effect.h"

#include <glm/vec3.hpp>
#include <map>
#include <vector>

class BlockPlanItem;
class Entity;
class Matrix;
class Sphere;

namespace cp
{
class DockingPositions;
}

class StationLightsEffect final : public Effect
{
public:
    static constexpr float cycle = 6.0f;
    static constexpr float runwayReach = 750.0f;
    static constexpr int runwayLights = 15;

    struct StationLights
    {
        // Lowest x, lowest y, lowest z, highest x, highest y, highest z, in
        // the station's frame; empty for a plan without blocks.
        std::vector<glm::vec3> markerPoints;
        // Seconds, 0 to 6.
        float phase = 0.0f;
        // The plan's block count when the points were computed.
        int blockCount = 0;
    };

    explicit StationLightsEffect(IClientScene* scene);

    void update(float dt) override;

    // The six marker points of a plan: per axis the block reaching lowest
    // (centre - full size) and highest (centre + full size), the first block
    // winning a tie, each point at that block's centre with its own axis
    // moved to the reach x 1.01. Empty for no blocks.
    static std::vector<glm::vec3> computeMarkerPoints(const std::vector<BlockPlanItem>& items);
    // The index of the enlarged runway glow at the phase; runwayLights (no
    // glow) at phase 0.
    static int enlargedRunwayLight(float phase);

    // By entity index.
    std::map<int, StationLights> stations;

private:
    void refreshStations();
    void drawStation(const Entity& station, const StationLights& lights);
    void addMarkers(const StationLights& lights, const Matrix& transform);
    void addRunways(const cp::DockingPositions& docks, const Matrix& transform, float phase);
    // Whether the player's camera is near enough to the station for its runways.
    bool seesRunways(const Sphere& sphere) const;
};
