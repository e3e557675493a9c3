#include "NearLightSources.h"

#include "Plans/Block.h"
#include "Plans/BlockPlanItem.h"
#include "Plans/BlockType.h"
#include "Plans/Sphere.h"

#include <algorithm>
#include <functional>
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

const std::vector<NearLightSources::Source>& NearLightSources::around(const glm::vec3& point)
{
    // Whatever lies within the reach of the point lies within the reach plus
    // the reuse distance of the centre.
    if (queried && glm::distance(point, centre) <= reuseDistance)
        return sources;

    centre = point;
    queried = true;
    found.clear();
    lights.query(Sphere(point, queryReach), found);
    std::sort(found.begin(), found.end(), std::less<const BlockPlanItem*>());
    sources.clear();
    for (const BlockPlanItem* item : found)
    {
        const Box& box = item->block.box;
        sources.push_back(Source{item, box.getLower(), box.getUpper(), item->block.getType().category});
    }
    return sources;
}
