/*
 * Keeps a clock and two poses and blends between them: start sets them, advance moves the clock,
 * and rotation reads the result without changing anything.
 */
#include "QuarterTurnAnimation.h"

#include "Plans/Direction.h"
#include "Utilities/Transforms.h"

#include <cmath>
#include <glm/geometric.hpp>

glm::vec3 QuarterTurnAnimation::unitAxisOf(Direction axis)
{
    glm::vec3 unitAxis = axis.getAxis();
    // Normalises only when the length is off by more than 0.001, so a unit axis passes through
    // unchanged.
    if (std::fabs(glm::length(unitAxis) - 1.0f) > 0.001f)
        unitAxis = glm::normalize(unitAxis);
    return unitAxis;
}

void QuarterTurnAnimation::start(const glm::quat& startPose, const glm::quat& endPose)
{
    from = startPose;
    to = endPose;
    elapsed = 0.0f;
    running = true;
}

void QuarterTurnAnimation::advance(float dt)
{
    if (!running)
        return;
    elapsed += dt;
    // Stopping here keeps elapsed / duration below 1 whenever rotation blends.
    if (elapsed >= duration)
        running = false;
}

Matrix QuarterTurnAnimation::rotation() const
{
    if (!running)
        return Matrix();
    // Along the shorter arc, linear where the two are nearly equal.
    return toMatrix(glm::slerp(from, to, elapsed / duration));
}
