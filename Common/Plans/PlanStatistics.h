// The statistics of a whole plan: the sum of its blocks' statistics plus the
// values only a plan has (extents, centre of mass, mean block size, the base
// energy of every craft, moments of inertia, angular accelerations), and the
// plan's mass properties.
//
// Every block counts as eight equal point masses at the centres of its box's
// octants. Positions and sizes are in plan units; moments, lever arms and
// thruster values work in units ten times larger (coordinates x 10, squared
// distances x 100), except computeInertiaTensor, which stays in plan units.
// No lock: the caller keeps the items unchanged while a computation runs, which
// may be on any thread.
#pragma once

#include "Plans/BlockPlanItem.h"
#include "Plans/BlockStatistics.h"
#include "Plans/BlockStatisticsEntry.h"

#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>
#include <vector>

class Ray;

// The eight octant centres of a unit box, as offsets scaled by a block's size.
extern const std::vector<glm::vec3> inertiaSampleOffsets;

// Energy every plan generates and stores, whatever its blocks.
constexpr double basePlanEnergyGeneration = 500000000.0;
constexpr double basePlanEnergyStorage = 2000000000.0;

class PlanStatistics : public BlockStatistics
{
public:
    // One per block, in the order of the items given.
    std::vector<BlockStatisticsEntry> entries;

    // Recomputes the totals from the entries. Angular accelerations about an
    // axis without inertia (no blocks, or massless blocks only) are 0.
    void aggregate();

private:
    void addRotation(const BlockStatisticsEntry& entry);
};

PlanStatistics computePlanStatistics(const std::vector<BlockPlanItem>& items);
PlanStatistics computePlanStatistics(const std::vector<BlockPlanItem*>& items);
// For items of several plans that only the caller may change.
PlanStatistics computePlanStatistics(const std::vector<const BlockPlanItem*>& items);

// The moments of the entries about the lines through the centre of mass parallel to x, y and z.
glm::dvec3 computeAxisMoments(const PlanStatistics& statistics);
// The inertia tensor about the point, starting from the identity.
glm::dmat3 computeInertiaTensor(const std::vector<BlockPlanItem>& items, const glm::vec3& point);
// About the infinite line of the ray, which is given in the x 10 units.
double computeMomentAboutAxis(const std::vector<BlockPlanItem>& items, const Ray& axis);
