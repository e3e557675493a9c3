// The light sources near the vertices of a mesh, found with one tree query
// for a group of nearby vertices instead of one per vertex.
//
// around(point) gives a list that holds every source whose box lies within
// the reach of the point by the rule of the tree's sphere query (squared
// distance to the box at most the squared reach), in the set order of that
// query (by address); it may hold sources beyond the reach too, so callers
// hold each source to its own range by the same rule. The list comes from a
// query with a slightly larger reach around an earlier point, and serves
// every later point within reuseDistance of that one; neighbouring vertices
// of a block thus share a query. Each source comes with the corners of its
// box and its category, read once per query instead of once per vertex.
// Plan units.
//
// Threads: one object per thread; the tree is only read.
#pragma once

#include "Plans/BspTree.h"

#include <glm/vec3.hpp>
#include <vector>

class BlockPlanItem;

class NearLightSources
{
public:
    struct Source
    {
        const BlockPlanItem* item;
        // Box::getLower and getUpper of the block's box.
        glm::vec3 lower;
        glm::vec3 upper;
        // Of the block's type.
        int category;
    };

    // How far a point may lie from the centre of the last query to share it:
    // far enough for the vertices of a unit cube and its neighbours to share
    // one query; further would hand each vertex more sources to sort out.
    static constexpr float reuseDistance = 2.0f;

    NearLightSources(const BspTree<const BlockPlanItem*>& lights, float reach);

    const std::vector<Source>& around(const glm::vec3& point);

private:
    const BspTree<const BlockPlanItem*>& lights;
    // The reach of each query: the asked reach, the reuse distance and room
    // for rounding.
    float queryReach;
    bool queried = false;
    glm::vec3 centre = glm::vec3(0.0f);
    // The query's result, kept for its memory.
    std::vector<const BlockPlanItem*> found;
    std::vector<Source> sources;
};
