// Shared helpers of the ambient-occlusion tests and benchmark: a plan's items
// with the occluder and light trees over them, a seeded solid hull, the
// brute-force any-hit loop, and the occlusion settings set for a test.
#pragma once

#include "Ildermoor/SceneRendering/Blocks/GameVertexData.h"
#include "Ildermoor/SceneRendering/Blocks/RayHitsBlock.h"
#include "Ildermoor/Settings/GraphicsTuning.h"
#include "Persistence/SettingsFolder.h"
#include "Plans/Block.h"
#include "Plans/BlockPlanItem.h"
#include "Plans/BspTree.h"
#include "Plans/BspTreeBuilders.h"
#include "Utilities/Random.h"
#include "Utilities/Seed.h"
#include "Utilities/tests/TemporaryFolder.h"

#include <cstddef>
#include <glm/vec3.hpp>
#include <vector>

namespace occlusionTesting
{

// Block type ids of the block type table.
constexpr int hull = 1;
constexpr int engine = 3;
constexpr int shieldGenerator = 50; // category 8; 50 to 54 are the five system blocks
constexpr int generator = 52;       // category 9
constexpr int wedge = 100;
constexpr int glow = 150;

// The categories the ambient-occlusion jobs put into the light tree: glow,
// engine, the five system blocks and hologram.
inline bool isLightSource(const Block::Block& block)
{
    const int category = block.getType().category;
    return category == 15 || category == 2 || (category >= 8 && category <= 12) || category == 20;
}

inline Block::Block cubeOf(int typeId, const glm::vec3& centre, const glm::vec3& size, Color color = Color(0xFFFFFFFFu))
{
    Block::Block block(typeId);
    block.box.position = centre;
    block.box.size = size;
    block.color = color;
    return block;
}

// The items of a plan (indexes 0, 1, ... in list order) with a tree over all
// of them and one over the light sources. The trees point into the items, so
// the scene is neither copied nor moved.
class OcclusionScene
{
public:
    explicit OcclusionScene(const std::vector<Block::Block>& blocks) : items(makeItems(blocks))
    {
        occluders = gut::constBspTree(items);
        std::vector<const BlockPlanItem*> sources;
        for (const BlockPlanItem& item : items)
            if (isLightSource(item.block))
                sources.push_back(&item);
        lights = gut::constBspTree(sources);
    }

    OcclusionScene(const OcclusionScene&) = delete;
    OcclusionScene& operator=(const OcclusionScene&) = delete;

    std::vector<const BlockPlanItem*> itemPointers() const
    {
        std::vector<const BlockPlanItem*> pointers;
        for (const BlockPlanItem& item : items)
            pointers.push_back(&item);
        return pointers;
    }

    // The geometry of every block, unshaded.
    GameVertexData mesh() const
    {
        GameVertexData data;
        data.reserveForBlocks(itemPointers());
        return data;
    }

    const std::vector<BlockPlanItem> items;
    BspTree<const BlockPlanItem*> occluders;
    BspTree<const BlockPlanItem*> lights;

private:
    static std::vector<BlockPlanItem> makeItems(const std::vector<Block::Block>& blocks)
    {
        std::vector<BlockPlanItem> made(blocks.size());
        for (std::size_t k = 0; k < blocks.size(); ++k)
        {
            made[k].index = int32_t(k);
            made[k].block = blocks[k];
        }
        return made;
    }
};

// A solid box of unit cubes, cells.x by cells.y by cells.z, x running
// fastest: per cube one getInt(99) for its kind (4 % glow, 3 % engines, 5 %
// system blocks of one of the five types by a getInt(4), the rest hull), then
// an opaque colour (1 raw value) and a material tier (getInt(6)).
inline std::vector<Block::Block> solidHull(uint64_t seed, const glm::ivec3& cells)
{
    Random random{Seed(seed)};
    std::vector<Block::Block> blocks;
    for (int z = 0; z < cells.z; ++z)
        for (int y = 0; y < cells.y; ++y)
            for (int x = 0; x < cells.x; ++x)
            {
                const int kind = random.getInt(99);
                int typeId = hull;
                if (kind < 4)
                    typeId = glow;
                else if (kind < 7)
                    typeId = engine;
                else if (kind < 12)
                    typeId = shieldGenerator + random.getInt(4);
                Block::Block block = cubeOf(typeId, glm::vec3(x, y, z), glm::vec3(1.0f));
                block.color = Color(uint32_t(random.next()) | 0xFF000000u);
                block.material = Material(random.getInt(6));
                blocks.push_back(block);
            }
    return blocks;
}

// The baseline of the tree walk: every item in list order, the same test per block.
inline bool rayHitsAnyItem(const std::vector<BlockPlanItem>& items, const Ray& ray, const BlockPlanItem* excluded)
{
    for (const BlockPlanItem& item : items)
        if (&item != excluded && rayHitsBlockBox(item.block.box, ray))
            return true;
    return false;
}

// Sets the occlusion settings of the process-wide graphics tuning for the
// object's lifetime (the defaults unless changed), and gives it a settings
// folder of its own should this be its first use.
class OcclusionTuningForTest
{
public:
    explicit OcclusionTuningForTest(unsigned threads = 1)
        : tuning((setSettingsFolder(folder.getPath()), GraphicsTuning::instance())),
          rayLength(tuning.OcclusionRayLength), brightRange(tuning.BrightLightRange),
          darkRange(tuning.DarkLightRange), threadCount(tuning.AOLightCalculatorThreads)
    {
        tuning.OcclusionRayLength = 15.0f;
        tuning.BrightLightRange = 7.5f;
        tuning.DarkLightRange = 4.5f;
        tuning.AOLightCalculatorThreads = threads;
    }

    ~OcclusionTuningForTest()
    {
        tuning.OcclusionRayLength = rayLength;
        tuning.BrightLightRange = brightRange;
        tuning.DarkLightRange = darkRange;
        tuning.AOLightCalculatorThreads = threadCount;
    }

    OcclusionTuningForTest(const OcclusionTuningForTest&) = delete;
    OcclusionTuningForTest& operator=(const OcclusionTuningForTest&) = delete;

    GraphicsTuning& settings() const { return tuning; }

private:
    // Declared first: the settings folder is set before the tuning is first made.
    TemporaryFolder folder;
    GraphicsTuning& tuning;
    float rayLength;
    float brightRange;
    float darkRange;
    unsigned threadCount;
};

} // namespace occlusionTesting
