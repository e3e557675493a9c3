#include "BlockOverlap.h"

#include "Plans/Box.h"
#include "Plans/IntersectionTests.h"
#include "Utilities/Matrix.h"

#include <cstdint>
#include <glm/common.hpp>
#include <glm/vec3.hpp>
#include <glm/vector_relational.hpp>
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

// Whether the samples' span reaches the other box's extent on every axis,
// give or take a tenth of the half cell that keeps the samples off the
// sampled box's faces. A shape never leaves its box, so samples beyond that
// cannot lie in the other shape: blocks that share only a face, the usual
// neighbours of a placement, are answered without sampling, and rounding,
// far below the margin, cannot tell otherwise.
bool samplesReach(const Box& sampled, const Box& other)
{
    const glm::vec3 lower = sampled.getLower();
    const glm::vec3 first = lower + sampled.size * 0.0625f;
    const glm::vec3 last = lower + sampled.size * 0.9375f;
    const glm::vec3 margin = glm::abs(sampled.size) * 0.00625f;
    const glm::vec3 otherLower = glm::min(other.getLower(), other.getUpper()) - margin;
    const glm::vec3 otherUpper = glm::max(other.getLower(), other.getUpper()) + margin;
    return glm::all(glm::lessThanEqual(glm::min(first, last), otherUpper)) &&
           glm::all(glm::greaterThanEqual(glm::max(first, last), otherLower));
}

// More than the tolerance's share of the samples inside the sampled shape
// also lie inside the other shape.
bool samplesCoveredBy(const Box& sampled, const Box& other, float tolerance)
{
    // None covered is never more than a share of zero or more.
    if (tolerance >= 0.0f && !samplesReach(sampled, other))
        return false;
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
