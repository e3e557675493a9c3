// When a craft statistic is critical or deserves a warning, judged on the
// values of all statistics of the craft (CraftStatistics computes them).
//
// Critical: thrust and brake thrust at most 1.5; yaw, pitch and roll at most
// 0.05; fewer crew quarters than required gunners, miners, engineers and
// mechanics together; less generated than required energy (both marked); no
// docks; fewer gunners, miners, engineers or mechanics than required (the
// count and its requirement both marked). Pilots have no rule.
//
// Warning: every critical statistic, and thrust or brake thrust at most 5,
// a maximum velocity below 100, yaw, pitch and roll at most 0.15, required
// and generated energy less than 1 apart, a single dock; thrust and maximum
// velocity also whenever the crew runs the engine below full efficiency.
//
// A statistic missing from the values counts as 0. Pure: any thread.
#pragma once

#include "Game/CraftStat.h"

#include <map>

using CraftStatValues = std::map<CraftStat, double>;

bool isCraftStatCritical(CraftStat stat, const CraftStatValues& values);
// The critical flag, or else the statistic's own warning rule.
bool isCraftStatWarning(CraftStat stat, const CraftStatValues& values, bool crewBelowFullEfficiency);
