// The shading key of block geometry: the block type's category and the
// material tier, as getBlockGroupKey gives them for a block. Blocks of one
// shading share their meshes and their ambient-occlusion results; maps keyed
// by it run by category, then by material.
//
// Threads: a plain value; any thread.
#pragma once

#include <compare>
#include <map>
#include <memory>
#include <utility>

class GameVertexData;

struct BlockShading
{
    int category = 0;
    int material = 0;

    BlockShading() = default;
    BlockShading(int category, int material) : category(category), material(material) {}
    // From getBlockGroupKey's (category, material) pair.
    explicit BlockShading(const std::pair<int, int>& groupKey) : category(groupKey.first), material(groupKey.second) {}

    auto operator<=>(const BlockShading&) const = default;
};

// Vertex data per shading: the results of an ambient-occlusion job.
using ShadingVertexDataMap = std::map<BlockShading, std::shared_ptr<GameVertexData>>;
