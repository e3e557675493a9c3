#include "NearLightSources.h"

#include "Plans/Sphere.h"

#include <glm/geometric.hpp>

namespace
{

// Distances to boxes are rounded in single precision: a little more reach
// keeps a source that the exact reach would just hold.
constexpr float nearLightRoundingRoom = 0.01f;
constexpr float nearLightRelativeRoom = 1e-4f;

} // namespace

NearLightSources::NearLightSources(const BspTree<const BlockPlanItem*>& lights, float reach)
    : lights(lights), queryReach(reach + reuseDistance + nearLightRoundingRoom + reach * nearLightRelativeRoom)
{
}

const std::set<const BlockPlanItem*>& NearLightSources::around(const glm::vec3& point)
{
    // Whatever lies within the reach of the point lies within the reach plus
    // the reuse distance of the centre.
    if (!queried || !(glm::distance(point, centre) <= reuseDistance))
    {
        centre = point;
        sources = lights.query(Sphere(point, queryReach));
        queried = true;
    }
    return sources;
}
