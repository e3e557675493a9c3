#include "Ildermoor/SceneRendering/Effects/SurroundingParticles.h"

#include <climits>
#include <cmath>
#include <glm/common.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <tuple>
#include <vector>

namespace
{

// Density 1.5 in cells of 10 units, two cells on each side: 5 x 5 x 5.
class SurroundingPoints final : public SurroundingParticles<glm::vec3>
{
public:
    SurroundingPoints() : SurroundingParticles<glm::vec3>(1.5f, 10.0f, 2) {}
    glm::vec3 makeParticle(const glm::vec3& position) override { return position; }
};

using SurroundingCellKey = std::tuple<int, int, int>;

// How many particles lie in each cell (cell c spans 10 c to 10 (c + 1)).
std::map<SurroundingCellKey, int> surroundingCellCounts(const std::vector<glm::vec3>& particles)
{
    std::map<SurroundingCellKey, int> counts;
    for (const glm::vec3& p : particles)
    {
        const glm::vec3 cell = glm::floor(p / 10.0f);
        ++counts[SurroundingCellKey(int(cell.x), int(cell.y), int(cell.z))];
    }
    return counts;
}

// Every cell of the cube around the centre holds one or two particles and
// no particle lies outside it; both counts occur.
void expectCubeFilledAround(const std::map<SurroundingCellKey, int>& counts, const glm::ivec3& centre)
{
    EXPECT_EQ(counts.size(), 125u);
    int ones = 0;
    for (const auto& [cell, count] : counts)
    {
        const auto [x, y, z] = cell;
        EXPECT_LE(std::abs(x - centre.x), 2);
        EXPECT_LE(std::abs(y - centre.y), 2);
        EXPECT_LE(std::abs(z - centre.z), 2);
        EXPECT_TRUE(count == 1 || count == 2) << count;
        ones += count == 1 ? 1 : 0;
    }
    EXPECT_GT(ones, 0);
    EXPECT_LT(ones, 125);
}

} // namespace

TEST(SurroundingParticles, TheFirstUpdateFillsEveryCellOfTheCubeWithOneOrTwoAtDensityOnePointFive)
{
    SurroundingPoints points;
    EXPECT_FALSE(points.hasCell());
    // Below -1: "no cell yet" must not be a number subtracted from it.
    points.update({-5, -5, -5});
    EXPECT_TRUE(points.hasCell());
    expectCubeFilledAround(surroundingCellCounts(points.getParticles()), {-5, -5, -5});
}

TEST(SurroundingParticles, AOneCellMoveFillsTheNewLayerOnlyAndDropsTheOppositeOne)
{
    SurroundingPoints points;
    points.update({-5, -5, -5});
    const std::map<SurroundingCellKey, int> before = surroundingCellCounts(points.getParticles());

    points.update({-4, -5, -5});
    const std::map<SurroundingCellKey, int> after = surroundingCellCounts(points.getParticles());
    expectCubeFilledAround(after, {-4, -5, -5});
    // The layer x = -7 is gone and x = -2 filled; the 4 x 25 cells that
    // both cubes share keep what they held.
    for (const auto& [cell, count] : after)
    {
        if (std::get<0>(cell) != -2)
        {
            EXPECT_EQ(count, before.at(cell));
        }
    }
}

TEST(SurroundingParticles, AJumpFarAwayRefillsTheWholeCube)
{
    SurroundingPoints points;
    points.update({-5, -5, -5});
    points.update({1000, -1000, 5});
    expectCubeFilledAround(surroundingCellCounts(points.getParticles()), {1000, -1000, 5});
}

TEST(SurroundingParticles, CellsOfPositionsAreTruncatedTowardZero)
{
    struct Case
    {
        float coordinate;
        int cell;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {0.0f, 0},        {9.99f, 0},        {-9.99f, 0}, // -10 to +10 is all cell 0
        {10.0f, 1},       {-10.0f, -1},      {-25.0f, -2}, {29.9f, 2},
        {1e30f, INT_MAX}, {-1e30f, INT_MIN}, {nan, 0}, // beyond int: the nearer end
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.coordinate);
        EXPECT_EQ(SurroundingPoints::cellOf(glm::vec3(c.coordinate), 10.0f), glm::ivec3(c.cell));
    }
}
