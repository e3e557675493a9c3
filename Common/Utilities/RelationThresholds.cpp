/*
 * Compares relation levels with fixed limits; -15000 is neither enemy nor neutral.
 */
#include "RelationThresholds.h"

bool relationIsEnemy(int32_t level)
{
    return level < -20000;
}

bool relationIsHateful(int32_t level)
{
    return level < -40000;
}

bool relationIsNeutralOrBetter(int32_t level)
{
    return level >= -9999;
}
