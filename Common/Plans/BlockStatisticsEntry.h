// One block's statistics with its box centre and size (plan units), the input
// of a plan's statistics. A plain value.
#pragma once

#include "Plans/BlockStatistics.h"

#include <glm/vec3.hpp>

class BlockPlanItem;

struct BlockStatisticsEntry
{
    BlockStatistics statistics;
    glm::vec3 center{0.0f};
    glm::vec3 size{0.0f};

    BlockStatisticsEntry() = default;
    explicit BlockStatisticsEntry(const BlockPlanItem& item);
};
