/*
 * Turns a list of blocks into plan-wide totals, mass properties and angular accelerations. The
 * computePlanStatistics overloads build one entry per block and call aggregate, which sums the
 * entries, finds the centre of mass, takes the moments about it and finally divides thruster
 * torques by those moments. Each stage reads what the one before stored, so their order is fixed.
 * computeInertiaTensor and computeMomentAboutAxis read the items directly and share only the
 * sample offsets with that path.
 */
#include "Plans/PlanStatistics.h"

#include "Utilities/Ray.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

// A block of size 4 centred at 0 is sampled at -1 and 1 on each axis. The weights of one eighth
// elsewhere rely on there being exactly eight offsets.
const std::vector<glm::vec3> inertiaSampleOffsets = {
    {0.25f, 0.25f, 0.25f},  {0.25f, 0.25f, -0.25f},  {0.25f, -0.25f, 0.25f},  {0.25f, -0.25f, -0.25f},
    {-0.25f, 0.25f, 0.25f}, {-0.25f, 0.25f, -0.25f}, {-0.25f, -0.25f, 0.25f}, {-0.25f, -0.25f, -0.25f},
};

namespace
{
const glm::vec3 xAxis(1.0f, 0.0f, 0.0f);
const glm::vec3 yAxis(0.0f, 1.0f, 0.0f);
const glm::vec3 zAxis(0.0f, 0.0f, 1.0f);

// An acceleration about an axis without inertia has nothing to turn: 0, not a division by zero.
double perInertia(double torque, float inertia)
{
    return inertia == 0.0f ? 0.0 : torque / inertia;
}

// The unit lever direction of point p about the axis, and the lever length; false when p lies on the axis.
bool leverAbout(const Ray& axis, const glm::vec3& point, glm::vec3& normal, float& distance)
{
    const glm::vec3 offset = point - axis.closestPoint(point);
    // The cross product is perpendicular to both lever and axis, so it gives the direction in
    // which the point moves when it turns about the axis.
    const glm::vec3 cross = glm::cross(offset, axis.direction);
    // A zero vector has no direction; dividing by its length would put not-a-number into the
    // torque sums.
    if (cross == glm::vec3(0.0f))
        return false;
    normal = cross / glm::length(cross);
    distance = glm::length(offset);
    return true;
}

// The access function yields a block plan item from an element, so lists of values and lists of
// pointers share one loop.
template <typename Items, typename Access> PlanStatistics computeFromItems(const Items& items, Access access)
{
    PlanStatistics result;
    result.entries.reserve(items.size());
    for (const auto& item : items)
        result.entries.emplace_back(access(item));
    result.aggregate();
    return result;
}
} // namespace

void PlanStatistics::aggregate()
{
    // Assigns only the base part, so the totals start afresh while the entries stay. Without it a
    // second call would add to the old totals and count the base energy twice.
    static_cast<BlockStatistics&>(*this) = BlockStatistics();
    glm::vec3 massCenterSum(0.0f);
    glm::vec3 sizeSum(0.0f);
    // Opposite infinities let the first entry set both corners, wherever it lies.
    glm::vec3 lower(std::numeric_limits<float>::infinity());
    glm::vec3 upper(-std::numeric_limits<float>::infinity());
    for (const BlockStatisticsEntry& entry : entries)
    {
        *this += entry.statistics;
        massCenterSum += entry.center * static_cast<float>(entry.statistics.mass);
        sizeSum += entry.size;
        lower = glm::min(lower, entry.center - entry.size * 0.5f);
        upper = glm::max(upper, entry.center + entry.size * 0.5f);
    }
    // Masses 1 and 3 at x = 0 and x = 4 sum to 12, and 12 / 4 puts the centre at x = 3. Without
    // mass the centre keeps its value from the reset.
    if (mass != 0.0)
        centerOfMass = massCenterSum * (1.0f / static_cast<float>(mass));
    // Without entries the sum is zero and is used as it is, which avoids a division by zero.
    averageBlockSize = entries.empty() ? sizeSum : sizeSum * (1.0f / static_cast<float>(entries.size()));
    extentY = upper.y - lower.y;
    extentX = upper.x - lower.x;
    extentZ = upper.z - lower.z;
    energyGeneration += basePlanEnergyGeneration;
    energyStorage += basePlanEnergyStorage;
    // Needs the centre of mass from above, because the axes run through it.
    inertia = glm::vec3(computeAxisMoments(*this));

    // From here until the divisions below the three fields hold torque sums, not accelerations.
    yaw = pitch = roll = 0.0;
    for (const BlockStatisticsEntry& entry : entries)
        addRotation(entry);
    yaw = perInertia(yaw, inertia.y);
    pitch = perInertia(pitch, inertia.x);
    roll = perInertia(roll, inertia.z);
}

// Adds the entry's thruster torques about the three axes through the centre of mass.
void PlanStatistics::addRotation(const BlockStatisticsEntry& entry)
{
    const BlockStatistics& block = entry.statistics;
    // Blocks without thrust add no torque, so the lever work is skipped for them.
    if (block.thrustX == 0.0f && block.thrustY == 0.0f && block.thrustZ == 0.0f)
        return;
    const glm::vec3 point = entry.center * 10.0f;
    glm::vec3 normal;
    float distance = 0.0f;
    // Only thrust along the turning direction counts. A block displaced from the y axis along x
    // alone has the normal along z, so its yaw comes from thrustZ only; thrustY runs along the
    // axis and has no part in it. Absolute values let thrusters on opposite sides add up instead
    // of cancelling.
    if (leverAbout(Ray(centerOfMass, yAxis), point, normal, distance))
        yaw += (std::abs(normal.x) * block.thrustX + std::abs(normal.z) * block.thrustZ) * 10.0f * distance;
    if (leverAbout(Ray(centerOfMass, xAxis), point, normal, distance))
        pitch += (std::abs(normal.y) * block.thrustY + std::abs(normal.z) * block.thrustZ) * 10.0f * distance;
    if (leverAbout(Ray(centerOfMass, zAxis), point, normal, distance))
        roll += (std::abs(normal.x) * block.thrustX + std::abs(normal.y) * block.thrustY) * 10.0f * distance;
}

PlanStatistics computePlanStatistics(const std::vector<BlockPlanItem>& items)
{
    // The explicit reference return type matters: a plain lambda would return a copy of each item.
    return computeFromItems(items, [](const BlockPlanItem& item) -> const BlockPlanItem& { return item; });
}

PlanStatistics computePlanStatistics(const std::vector<BlockPlanItem*>& items)
{
    // Each pointer is dereferenced unchecked, so the list must not hold null.
    return computeFromItems(items, [](const BlockPlanItem* item) -> const BlockPlanItem& { return *item; });
}

PlanStatistics computePlanStatistics(const std::vector<const BlockPlanItem*>& items)
{
    return computeFromItems(items, [](const BlockPlanItem* item) -> const BlockPlanItem& { return *item; });
}

glm::dvec3 computeAxisMoments(const PlanStatistics& statistics)
{
    const Ray axes[3] = {Ray(statistics.centerOfMass, xAxis), Ray(statistics.centerOfMass, yAxis),
                         Ray(statistics.centerOfMass, zAxis)};
    glm::dvec3 moments(0.0);
    for (const BlockStatisticsEntry& entry : statistics.entries)
    {
        // One eighth of the mass per sample, times 100 for the squared x 10 units.
        const double weight = entry.statistics.mass * 12.5;
        for (int axis = 0; axis < 3; ++axis)
        {
            // A block of mass 8 and size 0 at distance 2 from an axis has weight 100, and eight
            // samples of 4 * 100 give 3200, which equals 8 * 20 * 20.
            for (const glm::vec3& offset : inertiaSampleOffsets)
                moments[axis] += axes[axis].squaredDistance(offset * entry.size + entry.center) * weight;
        }
    }
    return moments;
}

glm::dmat3 computeInertiaTensor(const std::vector<BlockPlanItem>& items, const glm::vec3& point)
{
    // The identity keeps the matrix invertible even for an empty list or massless blocks.
    glm::dmat3 tensor(1.0);
    for (const BlockPlanItem& item : items)
    {
        // No factor of 100 here, because the distances stay in plan units.
        const double weight = item.block.getStatistics().mass * 0.125;
        const glm::vec3 fromPoint = item.block.box.position - point;
        for (const glm::vec3& offset : inertiaSampleOffsets)
        {
            const glm::vec3 r = item.block.box.size * offset + fromPoint;
            tensor[0][0] += (r.y * r.y + r.z * r.z) * weight;
            tensor[1][1] += (r.x * r.x + r.z * r.z) * weight;
            tensor[2][2] += (r.x * r.x + r.y * r.y) * weight;
            // The products of inertia are written in mirrored pairs, which keeps the tensor
            // symmetric. For r = (1, 2, 0) and weight 1 the diagonal gains 4, 1 and 5, and both xy
            // entries lose 2.
            tensor[0][1] += -r.x * r.y * weight;
            tensor[1][0] += -r.x * r.y * weight;
            tensor[0][2] += -r.x * r.z * weight;
            tensor[2][0] += -r.x * r.z * weight;
            tensor[1][2] += -r.y * r.z * weight;
            tensor[2][1] += -r.y * r.z * weight;
        }
    }
    return tensor;
}

double computeMomentAboutAxis(const std::vector<BlockPlanItem>& items, const Ray& axis)
{
    double moment = 0.0;
    for (const BlockPlanItem& item : items)
    {
        const double weight = item.block.getStatistics().mass * 0.125;
        // The sample points themselves are scaled by 10 to match the axis, so the weight carries
        // no factor of 100.
        for (const glm::vec3& offset : inertiaSampleOffsets)
            moment += weight * axis.squaredDistance(10.0f * (item.block.box.position + item.block.box.size * offset));
    }
    return moment;
}
