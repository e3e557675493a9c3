#include "Components/TurretPositions.h"
#include "PlacementTesting.h"
#include "Utilities/Random.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

// The face, block and matrix of each place, to compare lists at once.
struct Place
{
    int face;
    int block;
    Matrix matrix;

    bool operator==(const Place&) const = default;
};

std::vector<Place> placesOf(const std::vector<gut::TurretPosition>& positions)
{
    std::vector<Place> places;
    for (const gut::TurretPosition& position : positions)
        places.push_back(Place{position.face.value, position.blockIndex, position.matrix});
    return places;
}

void PrintTo(const Place& place, std::ostream* out)
{
    *out << "face " << place.face << " block " << place.block << " at " << place.matrix.getPosition().x << ", "
         << place.matrix.getPosition().y << ", " << place.matrix.getPosition().z;
}

Matrix faceMatrixAt(int face, const glm::vec3& blockCentre)
{
    return mountOn(face, blockCentre + Direction(face).toVector() * 0.5f);
}

// One of the values left, the k-th of getInt(0, left - 1), taken out.
template <typename Value> Value drawOne(std::vector<Value>& left, Random& random)
{
    const int32_t k = random.getInt(0, int32_t(left.size()) - 1);
    const Value drawn = left[std::size_t(k)];
    left.erase(left.begin() + k);
    return drawn;
}

} // namespace

// Unit cubes 10 apart, so that every face of every block takes a turret: each
// candidate block gets the first face of its drawn order.
TEST(TurretPositions, DrawsTheBlocksAndTheirFacesFromTheSeed)
{
    BlockPlan plan;
    for (int i = 0; i < 6; ++i)
        addBlockAt(plan, {10.0f * float(i), 0, 0}, i == 0 ? -1 : 0);
    PlacementCraft craft(plan);
    const unsigned count = 4;

    Random twin(Seed(uint64_t(6) ^ uint64_t(count ^ uint32_t(craft.entity.getIndex()))));
    std::vector<int> blocks{0, 1, 2, 3, 4, 5};
    std::vector<int> candidates;
    while (!blocks.empty())
        candidates.push_back(drawOne(blocks, twin));
    std::vector<Place> expected;
    for (unsigned n = 0; n < count; ++n)
    {
        std::vector<int> faces{0, 1, 2, 3, 4, 5};
        std::vector<int> order;
        while (!faces.empty())
            order.push_back(drawOne(faces, twin));
        const int block = candidates[n];
        expected.push_back(Place{order[0], block, faceMatrixAt(order[0], {10.0f * float(block), 0, 0})});
    }

    const std::vector<gut::TurretPosition> found = gut::getTurretPositions(craft.entity, 0.5f, count);
    EXPECT_EQ(placesOf(found), expected);
    EXPECT_EQ(placesOf(gut::getTurretPositions(craft.entity, 0.5f, count)), expected);
}

// Block 0 is boxed in by thrusters on five sides, so only its upper face takes
// a turret; the block comes back after each place it gave.
TEST(TurretPositions, GivesABlockTheSameFaceAgain)
{
    BlockPlan plan;
    addBlockAt(plan, {0, 0, 0}, -1);
    for (const glm::vec3& side :
         {glm::vec3(-1, 0, 0), glm::vec3(1, 0, 0), glm::vec3(0, -1, 0), glm::vec3(0, 0, -1), glm::vec3(0, 0, 1)})
        addBlockAt(plan, side, 0, glm::vec3(1), thrusterType);
    PlacementCraft craft(plan);

    const Place top{3, 0, faceMatrixAt(3, glm::vec3(0))};
    EXPECT_EQ(placesOf(gut::getTurretPositions(craft.entity, 1.0f, 3)), (std::vector<Place>{top, top, top}));
    EXPECT_TRUE(gut::getTurretPositions(craft.entity, 1.0f, 0).empty());
}

TEST(TurretPositions, FindsNothingWithoutATurretFace)
{
    PlacementCraft thrusters(planOf({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, thrusterType));
    EXPECT_TRUE(gut::getTurretPositions(thrusters.entity, 1.0f, 5).empty());

    PlacementCraft planless(BlockPlan(), {.plan = false, .tree = false, .turrets = false});
    testing::internal::CaptureStdout();
    try
    {
        gut::getTurretPositions(planless.entity, 1.0f, 5);
        ADD_FAILURE() << "no error";
    }
    catch (const std::runtime_error& failure)
    {
        EXPECT_STREQ(failure.what(), "Component Plan not found");
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Component Plan not found\n");
}
