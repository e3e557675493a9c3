// The emission points of one craft's thruster faces, computed once per
// (block, side) and kept while the craft's plan keeps its block count.
//
// The entity state in which the cache was made is remembered as well: a new
// entity at the address of a deleted one never matches it, so it never
// inherits emitters keyed by the old entity's freed blocks. A plain value.
#pragma once

#include "Components/HolderRevision.h"
#include "ThrusterEmitters.h"

#include <map>
#include <utility>

class BlockPlanItem;

struct ThrusterCache
{
    using Face = std::pair<const BlockPlanItem*, int>;

    // The plan's block count when the emitters were last valid.
    unsigned int blockCount = 0;
    // By block pointer, then side.
    std::map<Face, ThrusterEmitters> emitters;
    // The entity, with its component revision, that the cache belongs to.
    HolderRevision owner;
};
