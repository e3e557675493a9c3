/*
 * Spins an entity at constant rates drawn at random on construction: each update adds one step to
 * the accumulated rotation and hands the total to the sibling Position.
 */
#include "Rotation.h"

#include "Components/Position.h"
#include "Components/SiblingLookup.h"
#include "Utilities/Random.h"
#include "Utilities/Transforms.h"

namespace cp
{

Rotation::Rotation(Entity* owner)
    : BaseComponent(owner, componentType), angularRates(rateLength * threadRandom().getDirection())
{
}

void Rotation::onSceneChanged(Scene*, Scene*)
{
    registerForUpdate();
}

void Rotation::update(float timeStep)
{
    Position& position = requireSibling<Position>(*this);
    const glm::vec3 angles = angularRates * timeStep;
    // Angles are rate times time, so a step twice as long turns twice as far.
    accumulatedRotation = accumulatedRotation * rotateYawPitchRoll(Matrix(), angles.x, angles.y, angles.z);
    position.jumpRotation(accumulatedRotation);
}

BaseComponent* Rotation::clone() const
{
    // The constructor draws new random rates, so they are overwritten to make the copy spin like
    // the original.
    auto* copy = new Rotation(getEntity());
    copy->angularRates = angularRates;
    copy->accumulatedRotation = accumulatedRotation;
    return copy;
}

} // namespace cp
