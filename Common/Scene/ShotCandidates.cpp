#include "ShotCandidates.h"

#include <algorithm>
#include <glm/common.hpp>

namespace shotCandidateOrder
{
// Ten bits per axis: cells of about 10 units across the scene's cube, finer
// than the search spheres, so the order follows the tree down to its leaves.
constexpr int bitsPerAxis = 10;
constexpr float cellsPerAxis = float(1u << bitsPerAxis);

// The low ten bits of value, spread to every third bit.
uint32_t spreadBits(uint32_t value)
{
    value &= 0x3FFu;
    value = (value | value << 16) & 0x030000FFu;
    value = (value | value << 8) & 0x0300F00Fu;
    value = (value | value << 4) & 0x030C30C3u;
    value = (value | value << 2) & 0x09249249u;
    return value;
}

// The cell of a coordinate given as a fraction of the cube's edge; outside
// the cube and not-a-number fall into the border cells.
uint32_t cellOf(float fraction)
{
    const float cell = fraction * cellsPerAxis;
    if (!(cell > 0.0f))
        return 0;
    return uint32_t(std::min(cell, cellsPerAxis - 1.0f));
}
} // namespace shotCandidateOrder

void ShotCandidates::gather(std::vector<Searches> shotSearches)
{
    searches = std::move(shotSearches);
    lists.assign(searches.size(), Lists{});
    shieldCandidates.clear();
    hullCandidates.clear();
    for (const uint32_t shot : coherentOrder())
    {
        Lists& shotLists = lists[shot];
        shotLists.shield.begin = uint32_t(shieldCandidates.size());
        shotLists.hull.begin = uint32_t(hullCandidates.size());
        octree.query(searches[shot].shield, shieldCandidates, searches[shot].hull, hullCandidates);
        shotLists.shield.end = uint32_t(shieldCandidates.size());
        shotLists.hull.end = uint32_t(hullCandidates.size());
    }
    gatheredAt = octree.changeCount();
}

std::span<Entity* const> ShotCandidates::forShield(std::size_t shot)
{
    return listed(searches[shot].shield, shieldCandidates, lists[shot].shield);
}

std::span<Entity* const> ShotCandidates::forHull(std::size_t shot)
{
    return listed(searches[shot].hull, hullCandidates, lists[shot].hull);
}

std::vector<uint32_t> ShotCandidates::coherentOrder() const
{
    // Code in the high half, index in the low: one sort of plain integers.
    std::vector<uint64_t> keyed(searches.size());
    for (std::size_t shot = 0; shot < searches.size(); ++shot)
        keyed[shot] = uint64_t(mortonCode(searches[shot].hull.center)) << 32 | shot;
    std::sort(keyed.begin(), keyed.end());
    std::vector<uint32_t> order(keyed.size());
    std::transform(keyed.begin(), keyed.end(), order.begin(), [](uint64_t key) { return uint32_t(key); });
    return order;
}

uint32_t ShotCandidates::mortonCode(const glm::vec3& point) const
{
    const Box cube = octree.getBox();
    const glm::vec3 fraction = (point - cube.getLower()) / cube.size;
    using namespace shotCandidateOrder;
    return spreadBits(cellOf(fraction.x)) << 2 | spreadBits(cellOf(fraction.y)) << 1 | spreadBits(cellOf(fraction.z));
}

std::span<Entity* const> ShotCandidates::listed(const Sphere& sphere, const std::vector<Entity*>& gathered, Range range)
{
    if (stillCurrent())
        return std::span<Entity* const>(gathered).subspan(range.begin, range.end - range.begin);
    fresh.clear();
    octree.query(sphere, fresh);
    return fresh;
}
