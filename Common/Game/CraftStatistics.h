// The 45 statistics of one craft (CraftStat.h) with their flags: a value per
// statistic, whether it deserves a warning or is critical (CraftStatRules.h),
// and a factor shown beside it. Thrust and maximum velocity carry the crew's
// engineer efficiency as their factor (0 on a craft without crew), every
// other statistic 1.
//
// A default object has four empty maps; after compute each map holds all 45
// statistics. The accessors insert a statistic they do not find, with 0 or
// false, and return that default: they change the object.
//
// Threads: no lock. compute reads the craft's components; its caller keeps
// the craft unchanged meanwhile. Building mode computes on its own worker
// thread into an object of its own.
#pragma once

#include "Game/CraftStat.h"

#include <map>

class Entity;

class CraftStatistics
{
public:
    CraftStatistics() = default;
    // Computes at once; throws as compute does.
    explicit CraftStatistics(const Entity& craft);

    // Replaces all four maps. A craft without a plan component throws the
    // component lookup's std::runtime_error "Component Plan not found" (also
    // written to the standard output) and the maps keep what they held.
    void compute(const Entity& craft);

    double value(CraftStat stat);
    float factor(CraftStat stat);
    bool isWarning(CraftStat stat);
    bool isCritical(CraftStat stat);

    std::map<CraftStat, double> values;
    std::map<CraftStat, bool> warnings;
    std::map<CraftStat, bool> criticals;
    std::map<CraftStat, float> factors;
};
