// The turret's every-frame step: turning toward the craft's aim point and
// deciding whether to fire.
#include "Turret.h"

#include "Components/ControlUnit.h"
#include "Components/Entity.h"
#include "Components/ParentEntity.h"
#include "Utilities/Transforms.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace cp
{
namespace turret_aiming
{

// The angle between the look axis (0, 0, 1) and a vector of the plane
// through it, given its look component and its length in that plane. Rounding
// can push the ratio past 1, which would give NaN and a barrel that never
// turns again.
float angleToLook(float lookComponent, float planeLength)
{
    if (planeLength == 0.0f)
        return float(M_PI / 2.0);
    return std::acos(std::clamp(lookComponent / planeLength, -1.0f, 1.0f));
}

// Full speed until the last settle angle, then in proportion to the error.
float turnStep(float error, float speed)
{
    if (error < Turret::settleAngle)
        return speed * (error / Turret::settleAngle);
    return speed;
}

} // namespace turret_aiming

ControlUnit* Turret::parentControlUnit()
{
    Entity* parent = parentEntity();
    return parent ? parent->tryGet<ControlUnit>() : nullptr;
}

void Turret::update(float timeStep)
{
    Weapons& weapons = getWeapons();
    if (!manned)
    {
        weapons.setFiring(false);
        return;
    }
    aim(timeStep);
    weapons.setFiring(shouldFire());
}

bool Turret::shouldFire()
{
    const ControlUnit* unit = parentControlUnit();
    return unit && (unit->actions & fireAction) != 0 && groupActive && hasFreeLineOfFire() && isAimedAtTarget();
}

void Turret::aim(float timeStep)
{
    const ControlUnit* unit = parentControlUnit();
    if (!unit)
        return;
    const glm::vec3 local = getFrame().getInverse().transformCoord(unit->desiredVelocity);
    const float pitchError = turret_aiming::angleToLook(local.z, glm::length(glm::vec2(local.y, local.z)));
    const float yawError = turret_aiming::angleToLook(local.z, glm::length(glm::vec2(local.x, local.z)));
    const float speed = turningSpeed * timeStep;
    const float pitchStep = turret_aiming::turnStep(pitchError, speed);
    const float yawStep = turret_aiming::turnStep(yawError, speed);
    pitch += local.y > 0.0f ? -pitchStep : pitchStep;
    yaw += local.x < 0.0f ? -yawStep : yawStep;
    pitch = std::clamp(pitch, highestPitch, lowestPitch);
    rebuildAimMatrices();
}

bool Turret::isAimedAtTarget()
{
    const ControlUnit* unit = parentControlUnit();
    if (!unit)
        return false;
    const Matrix frame = getFrame();
    const glm::dvec3 look(frame.getLook());
    if (glm::length(look) == 0.0)
        return false;
    const glm::dvec3 toTarget = glm::dvec3(unit->desiredVelocity) - glm::dvec3(frame.getPosition());
    return glm::dot(glm::normalize(toTarget), glm::normalize(look)) > aimedCosine;
}

} // namespace cp
