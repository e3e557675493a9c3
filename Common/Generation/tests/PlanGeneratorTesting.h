// Small styles for the plan generator tests: nodes and rules with fixed
// sizes and offsets (from equal to to), so that the geometry of a grown plan
// is known while the draws still happen.
#pragma once

#include "Generation/CraftStyle.h"
#include "Plans/BlockPlan.h"
#include "Utilities/Random.h"

#include <boost/filesystem/path.hpp>
#include <cstdint>
#include <glm/vec3.hpp>
#include <string>
#include <utility>
#include <vector>

// The fixture "mirrored-cruiser.xml" grown with scaling to this volume and
// block count gives these hashes of the plan's stream form (seed 0) for these
// seeds; they change only with a deliberate change of generated content.
constexpr float cruiserVolume = 2000.0f;
constexpr unsigned cruiserBlocks = 300;
inline const std::vector<std::pair<uint64_t, uint64_t>> cruiserHashes = {
    {1, 14561585236292552860u}, {2, 7172645247759526573u}, {3, 17779711249149068636u}};

inline boost::filesystem::path planGeneratorFixture(const std::string& name)
{
    return boost::filesystem::path(VANTREL_SOURCE_DIR) / "Common/Generation/tests/styles" / name;
}

// A node of the block type whose blocks always have the given size.
inline CraftStyleNode fixedNode(const std::string& name, int32_t index, int32_t type, const glm::vec3& size,
                                uint32_t maxChildren = 0)
{
    CraftStyleNode node;
    node.name = name;
    node.index = index;
    node.type = type;
    node.sizeFrom = size;
    node.sizeTo = size;
    node.maxChildren = maxChildren;
    return node;
}

// A rule that places its child at the parent's centre plus the offset.
inline AttachRule fixedRule(int32_t index, const glm::vec3& offset, uint32_t minNumber = 0, uint32_t maxNumber = 0)
{
    AttachRule rule;
    rule.index = index;
    rule.probability = 1;
    rule.minNumber = minNumber;
    rule.maxNumber = maxNumber;
    rule.directions = {{offset, offset}};
    return rule;
}

inline CraftStyle styleOf(std::vector<CraftStyleNode> nodes, bool createEngines = false, bool createDocks = false)
{
    CraftStyle style;
    style.nodes = std::move(nodes);
    style.createEngines = createEngines;
    style.createDocks = createDocks;
    return style;
}

// The number of raw values the random source consumed since it was seeded,
// found by stepping a twin of the same seed until both agree (at most limit).
inline int countDraws(Random& used, const Seed& seed, int limit = 100000)
{
    const uint64_t next = used.next();
    Random twin(seed);
    for (int draws = 0; draws < limit; ++draws)
        if (twin.next() == next)
            return draws;
    return -1;
}

inline int countBlocksOfType(const BlockPlan& plan, int type)
{
    return int(plan.getBlocksByType(type).size());
}
