// The light sources near the vertices of a mesh, found with one tree query
// for a group of nearby vertices instead of one per vertex.
//
// around(point) gives a set that holds every source whose box lies within
// the reach of the point by the rule of the tree's sphere query (squared
// distance to the box at most the squared reach), in the set order of that
// query; it may hold sources beyond the reach too, so callers hold each
// source to its own range by the same rule. The set comes from a query with
// a slightly larger reach around an earlier point, and serves every later
// point within reuseDistance of that one; neighbouring vertices of a block
// thus share a query. Plan units.
//
// Threads: one object per thread; the tree is only read.
#pragma once

#include "Plans/BspTree.h"

#include <glm/vec3.hpp>
#include <set>

class BlockPlanItem;

class NearLightSources
{
public:
    // How far a point may lie from the centre of the last query to share it.
    static constexpr float reuseDistance = 1.0f;

    NearLightSources(const BspTree<const BlockPlanItem*>& lights, float reach);

    const std::set<const BlockPlanItem*>& around(const glm::vec3& point);

private:
    const BspTree<const BlockPlanItem*>& lights;
    // The reach of each query: the asked reach, the reuse distance and room
    // for rounding.
    float queryReach;
    bool queried = false;
    glm::vec3 centre = glm::vec3(0.0f);
    std::set<const BlockPlanItem*> sources;
};
