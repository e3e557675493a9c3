// Valid plans for the seed corpora of the plan fuzzers: an empty plan, one
// block, and a small tree of blocks of several shapes, materials, colours and
// orientations, with and without accumulated durability.
#pragma once

#include "Plans/BlockPlan.h"
#include "Utilities/Transforms.h"

#include <vector>

inline std::vector<BlockPlan> makeSeedPlans()
{
    std::vector<BlockPlan> plans;
    plans.emplace_back();
    plans.push_back(createSingleBlockPlan(1, Color(0xFF808080u)));

    BlockPlan tree;
    tree.accumulateHealth = true;
    struct Seed
    {
        int32_t parent;
        glm::vec3 position;
        glm::vec3 size;
        int blockTypeId;
        MaterialType material;
        uint32_t color;
        glm::vec3 look;
        glm::vec3 up;
    };
    const Seed seeds[] = {
        {-1, {0, 0, 0}, {2, 2, 2}, 3, MaterialType::Titanium, 0xFF204060u, {0, 0, 1}, {0, 1, 0}},
        {0, {1.5f, 0, 0}, {1, 1, 1}, 11, MaterialType::Vantrel, 0xFFFFFFFFu, {1, 0, 0}, {0, 0, -1}},
        {0, {-1.5f, 0, 0}, {1, 0.5f, 1}, 100, MaterialType::Iron, 0x80FF0000u, {0, -1, 0}, {1, 0, 0}},
        {1, {2.5f, 0, 0}, {1, 1, 1}, 190, MaterialType::Doredir, 0xFF00FF00u, {0, 0, -1}, {0, 1, 0}},
        {2, {-2.5f, 0.25f, 0}, {1, 1, 2}, 105, MaterialType::Divaroz, 0xFF0000FFu, {-1, 0, 0}, {0, -1, 0}},
    };
    for (const Seed& seed : seeds)
        tree.addBlock(seed.position, seed.size, seed.parent, -1, Color(seed.color), Material(seed.material),
                      MatrixLookUp(seed.look, seed.up), seed.blockTypeId);
    tree.getBlock(3)->damage(0.5f);
    plans.push_back(tree);

    BlockPlan sample = createSamplePlan();
    sample.resetDurability();
    plans.push_back(sample);
    return plans;
}
