// Cost of turning blocks into triangle geometry on the CPU, against a naive
// mesher written here, in the same run.
//
// The fixture: 30,000 blocks drawn from a fixed seed: 64 % cubes (plain hull,
// oriented cubes, engines, thrusters, framework, generators, solar panels,
// docks), 20 % wedges, 5 % of each corner shape and 1 % hangar blocks, each
// with sizes from 0.5 to 4 per axis, one of the 24 orientations and a random
// colour and material, in groups of 250 as a craft's mesh groups hold them.
//
// gameVertexData: per group a new GameVertexData filled by reserveForBlocks
// (the reservation, per block the range record, the shape's faces with
// rotation, sizing, texture coordinates, colour mix, face directions and the
// cube category passes), then dropped; as the plan mesh builds its groups.
// naiveMesher: per group two new vectors reserved alike; per block the six
// faces of its box (24 vertices of position, normal and colour, 28 bytes, and
// 36 indices), turned by the block's orientation, no culling. Both count
// faces (items): the shapes' own faces for the first (about 172,000), six per
// block for the second (180,000). The program prints the first's time per
// face as a multiple of the second's.

#include "RatioReporter.h"

#include "Ildermoor/SceneRendering/GameVertexData.h"
#include "Plans/Block.h"
#include "Plans/BlockPlanItem.h"
#include "Plans/Direction.h"
#include "Plans/Material.h"
#include "Utilities/Color.h"
#include "Utilities/Matrix.h"
#include "Utilities/Random.h"
#include "Utilities/Seed.h"

#include <benchmark/benchmark.h>
#include <cstddef>
#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

namespace
{

constexpr int fixtureBlockCount = 30000;
constexpr std::size_t blocksPerGroup = 250;

struct FixtureShare
{
    int typeId;
    // Per thousand blocks.
    int perMille;
    // The faces its shape's generator appends.
    int64_t faces;
};

const FixtureShare fixtureShares[] = {
    {1, 350, 6},   // hull
    {61, 50, 6},   // light, an oriented cube
    {3, 50, 6},    // engine
    {7, 50, 6},    // thruster
    {9, 50, 6},    // framework
    {52, 50, 6},   // generator
    {60, 30, 6},   // solar panel
    {11, 10, 6},   // dock
    {100, 200, 5}, // edge
    {101, 50, 4},  // tetrahedron corner
    {102, 50, 7},  // inner corner
    {103, 50, 5},  // pyramid corner
    {10, 10, 10},  // hangar: four tunnel walls, two frames, four sides
};

struct MeshFixture
{
    std::vector<BlockPlanItem> items;
    std::vector<std::vector<const BlockPlanItem*>> groups;
    int64_t faces = 0;
};

const MeshFixture& meshFixture()
{
    static const MeshFixture fixture = [] {
        MeshFixture made;
        Random random(Seed(20240611));
        made.items.resize(fixtureBlockCount);
        for (int index = 0; index < fixtureBlockCount; ++index)
        {
            int share = random.getInt(999);
            const FixtureShare* kind = &fixtureShares[0];
            for (const FixtureShare& candidate : fixtureShares)
            {
                kind = &candidate;
                if (share < candidate.perMille)
                    break;
                share -= candidate.perMille;
            }
            Block::Block block(kind->typeId);
            block.box.position = random.getVector(-50.0f, 50.0f);
            block.box.size = random.getVector(0.5f, 4.0f);
            const Direction look(random.getInt(5));
            const std::vector<Direction> ups = look.getPerpendiculars();
            block.setOrientation(look, ups[std::size_t(random.getInt(3))]);
            block.material = Material(random.getInt(6));
            block.color = Color(uint32_t(random.next()));
            made.items[std::size_t(index)].index = index;
            made.items[std::size_t(index)].block = block;
            made.faces += kind->faces;
        }
        for (std::size_t first = 0; first < made.items.size(); first += blocksPerGroup)
        {
            std::vector<const BlockPlanItem*>& group = made.groups.emplace_back();
            for (std::size_t k = first; k < first + blocksPerGroup && k < made.items.size(); ++k)
                group.push_back(&made.items[k]);
        }
        return made;
    }();
    return fixture;
}

void gameVertexData(benchmark::State& state)
{
    const MeshFixture& fixture = meshFixture();
    for (auto _ : state)
        for (const std::vector<const BlockPlanItem*>& group : fixture.groups)
        {
            GameVertexData data;
            data.reserveForBlocks(group);
            benchmark::DoNotOptimize(data.vertices.data());
            benchmark::DoNotOptimize(data.indices.data());
            benchmark::ClobberMemory();
        }
    state.SetItemsProcessed(state.iterations() * fixture.faces);
    countItems(state, state.iterations() * fixture.faces);
}
BENCHMARK(gameVertexData)->Unit(benchmark::kMillisecond);

struct NaiveVertex
{
    glm::vec3 position;
    glm::vec3 normal;
    uint32_t color;
};

struct NaiveFace
{
    glm::vec3 normal;
    glm::vec3 corners[4];
};

const NaiveFace naiveFaces[6] = {
    {{1, 0, 0}, {{1, 1, -1}, {1, -1, -1}, {1, -1, 1}, {1, 1, 1}}},
    {{-1, 0, 0}, {{-1, -1, -1}, {-1, 1, -1}, {-1, 1, 1}, {-1, -1, 1}}},
    {{0, 1, 0}, {{-1, 1, 1}, {-1, 1, -1}, {1, 1, -1}, {1, 1, 1}}},
    {{0, -1, 0}, {{-1, -1, -1}, {-1, -1, 1}, {1, -1, 1}, {1, -1, -1}}},
    {{0, 0, 1}, {{-1, -1, 1}, {-1, 1, 1}, {1, 1, 1}, {1, -1, 1}}},
    {{0, 0, -1}, {{-1, 1, -1}, {-1, -1, -1}, {1, -1, -1}, {1, 1, -1}}},
};

void naiveBox(std::vector<NaiveVertex>& vertices, std::vector<uint32_t>& indices, const Block::Block& block)
{
    const Matrix orientation = block.getOrientation();
    const glm::vec3 half = block.box.size * 0.5f;
    const uint32_t color = block.color.toInt();
    for (const NaiveFace& face : naiveFaces)
    {
        const auto first = uint32_t(vertices.size());
        const glm::vec3 normal = orientation.transformNormal(face.normal);
        for (const glm::vec3& corner : face.corners)
            vertices.push_back({orientation.transformCoord(corner) * half + block.box.position, normal, color});
        for (const uint32_t offset : {0u, 2u, 1u, 0u, 3u, 2u})
            indices.push_back(first + offset);
    }
}

void naiveMesher(benchmark::State& state)
{
    const MeshFixture& fixture = meshFixture();
    const int64_t faces = int64_t(6) * fixtureBlockCount;
    for (auto _ : state)
        for (const std::vector<const BlockPlanItem*>& group : fixture.groups)
        {
            std::vector<NaiveVertex> vertices;
            std::vector<uint32_t> indices;
            vertices.reserve(24 * group.size());
            indices.reserve(36 * group.size());
            for (const BlockPlanItem* item : group)
                naiveBox(vertices, indices, item->block);
            benchmark::DoNotOptimize(vertices.data());
            benchmark::DoNotOptimize(indices.data());
            benchmark::ClobberMemory();
        }
    state.SetItemsProcessed(state.iterations() * faces);
    countItems(state, state.iterations() * faces);
}
BENCHMARK(naiveMesher)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter;
    reporter.compare("gameVertexData", "naiveMesher", RatioReporter::Per::Item);
    return runWithRatios(argc, argv, reporter);
}
