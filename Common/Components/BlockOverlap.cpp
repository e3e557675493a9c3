#include "BlockOverlap.h"

#include "Plans/Box.h"
#include "Plans/IntersectionTests.h"
#include "Utilities/Matrix.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

namespace gut
{
namespace block_overlap
{

// Cells per axis of the sampling grid.
constexpr int gridCells = 8;

// The centres of the grid's cells over the box's extent.
std::vector<glm::vec3> cellCentresOf(const Box& box)
{
    const glm::vec3 lower = box.getLower();
    std::vector<glm::vec3> points;
    points.reserve(gridCells * gridCells * gridCells);
    const auto fraction = [](int n) { return 0.0625f + 0.125f * float(n); };
    for (int i = 0; i < gridCells; ++i)
        for (int j = 0; j < gridCells; ++j)
            for (int k = 0; k < gridCells; ++k)
                points.push_back(lower + glm::vec3(fraction(i), fraction(j), fraction(k)) * box.size);
    return points;
}

// More than the tolerance's share of the samples inside the sampled shape
// also lie inside the other shape.
bool samplesCoveredBy(const Box& sampled, const Box& other, float tolerance)
{
    const Matrix identity;
    const std::vector<glm::vec3> points = cellCentresOf(sampled);
    std::vector<uint32_t> insideOwn;
    const unsigned kept = countPointsInsideShape(sampled, identity, points, insideOwn);

    std::vector<glm::vec3> keptPoints;
    keptPoints.reserve(kept);
    for (std::size_t i = 0; i < points.size(); ++i)
        if (insideOwn[i / 32] & (1u << (i % 32)))
            keptPoints.push_back(points[i]);

    const unsigned covered = countPointsInsideShape(other, identity, keptPoints);
    return float(covered) > float(kept) * tolerance;
}

} // namespace block_overlap

bool blocksOverlap(const Box& a, const Box& b, float tolerance)
{
    if (!boxesIntersect(a, b))
        return false;
    return block_overlap::samplesCoveredBy(a, b, tolerance) || block_overlap::samplesCoveredBy(b, a, tolerance);
}

} // namespace gut
