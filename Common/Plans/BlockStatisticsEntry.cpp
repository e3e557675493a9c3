/*
 * Copies the statistics, box centre and full size out of a plan item.
 */
#include "Plans/BlockStatisticsEntry.h"

#include "Plans/BlockPlanItem.h"

BlockStatisticsEntry::BlockStatisticsEntry(const BlockPlanItem& item)
    : statistics(item.getStatistics()), center(item.block.box.position), size(item.block.box.size)
{
}
