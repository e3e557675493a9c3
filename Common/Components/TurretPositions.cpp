#include "TurretPositions.h"

#include "Components/Entity.h"
#include "Components/Plan.h"
#include "Components/TurretPlacement.h"
#include "Plans/BlockPlanItem.h"
#include "Plans/PlanHelpers.h"
#include "Utilities/Random.h"

#include <array>
#include <cstdint>
#include <deque>
#include <limits>
#include <string>

namespace gut
{
namespace turret_positions
{

// The indices 0 to n - 1 in the order drawn: each draw, getInt(0, left - 1),
// takes the k-th of the indices left in ascending order. A counting tree over
// the indices (bit-indexed, counts of those left) finds it in log n steps,
// where erasing from a list would cost a plan of many blocks n^2 / 2 moves.
// The steps of the search go without branches, which a random k would
// mispredict half of the time: the tree is padded up to a power of two with
// counts no k reaches.
std::vector<std::size_t> drawnOrder(std::size_t n, Random& random)
{
    std::size_t highestStep = 1;
    while (highestStep * 2 <= n)
        highestStep *= 2;
    std::vector<int32_t> left(highestStep * 2, std::numeric_limits<int32_t>::max());
    for (std::size_t i = 1; i <= n; ++i)
        left[i] = 1;
    for (std::size_t i = 1; i <= n; ++i)
        if (const std::size_t up = i + (i & (~i + 1)); up <= n)
            left[up] += left[i];

    std::vector<std::size_t> order;
    order.reserve(n);
    for (std::size_t remaining = n; remaining > 0; --remaining)
    {
        int32_t k = random.getInt(0, int32_t(remaining) - 1);
        // The last position whose count of indices left up to it is at most k.
        std::size_t position = 0;
        for (std::size_t step = highestStep; step > 0; step /= 2)
        {
            const int32_t below = left[position + step];
            const bool passed = below <= k;
            position += passed ? step : 0;
            k -= passed ? below : 0;
        }
        order.push_back(position);
        for (std::size_t i = position + 1; i <= n; i += i & (~i + 1))
            left[i] -= 1;
    }
    return order;
}

// The plan's items in a drawn order.
std::deque<const BlockPlanItem*> shuffledItems(const cp::Plan& plan, Random& random)
{
    const std::vector<BlockPlanItem>& items = plan.getItems();
    std::deque<const BlockPlanItem*> shuffled;
    for (const std::size_t index : drawnOrder(items.size(), random))
        shuffled.push_back(&items[index]);
    return shuffled;
}

// The place on the face's centre with the face's orientation.
Matrix placementOn(const BlockPlanItem& block, const Matrix& faceMatrix)
{
    Matrix placement = faceMatrix;
    const Box& box = block.block.box;
    placement.setPosition(box.position + faceMatrix.getUp() * box.size * 0.5f);
    return placement;
}

// The first face in drawn order that takes the turret, appended to found.
bool placeOnBlock(const Entity& entity, const BlockPlanItem& block, float size, Random& random,
                  std::vector<TurretPosition>& found)
{
    static const std::array<Matrix, 6> faceMatrices = {
        getDirectionMatrix(Direction(0)), getDirectionMatrix(Direction(1)), getDirectionMatrix(Direction(2)),
        getDirectionMatrix(Direction(3)), getDirectionMatrix(Direction(4)), getDirectionMatrix(Direction(5))};
    std::string error;
    for (const std::size_t face : drawnOrder(faceMatrices.size(), random))
    {
        const Matrix placement = placementOn(block, faceMatrices[face]);
        const Direction direction{int32_t(face)};
        if (checkTurretPlacement(entity, placement.getPosition(), size, direction, block, error) == TurretPlaceable)
        {
            found.push_back(TurretPosition{placement, direction, block.index});
            return true;
        }
    }
    return false;
}

} // namespace turret_positions

std::vector<TurretPosition> getTurretPositions(const Entity& entity, float size, unsigned count)
{
    using namespace turret_positions;
    const cp::Plan& plan = entity.get<cp::Plan>();
    const uint64_t seed = uint64_t(plan.getItems().size()) ^ uint64_t(count ^ uint32_t(entity.getIndex()));
    Random random{Seed(seed)};

    std::deque<const BlockPlanItem*> candidates = shuffledItems(plan, random);
    std::vector<TurretPosition> found;
    while (found.size() < count && !candidates.empty())
    {
        const BlockPlanItem* block = candidates.front();
        candidates.pop_front();
        if (placeOnBlock(entity, *block, size, random, found))
            candidates.push_back(block);
    }
    return found;
}

} // namespace gut
