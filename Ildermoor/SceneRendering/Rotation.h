// Keeps an entity turning at constant rates: angularRates holds the yaw,
// pitch and roll rates (radians per second), at construction 2 x a random
// unit vector from threadRandom(); each update adds the step's turn (roll
// about z, then pitch about x, then yaw about y, by rate x time step) after
// the turns so far and jumps the entity's orientation there, without
// interpolation. The turning starts from the identity orientation, whatever
// the entity's orientation was.
//
// Updates every step once onSceneChanged has registered it. update throws
// "Component Position not found" (also written to the standard output) for
// an entity without cp::Position. A clone copies the entity reference, the
// rates and the turns so far. No stored form.
//
// Threads: the scene's thread only; construction draws from the calling
// thread's generator.
#pragma once

#include "Components/BaseComponent.h"
#include "Utilities/Matrix.h"

#include <glm/vec3.hpp>

namespace cp
{

class Rotation final : public BaseComponent
{
public:
    static constexpr ComponentType componentType = ComponentType::Rotation;
    // The length of the rate vector, radians per second.
    static constexpr float rateLength = 2.0f;

    explicit Rotation(Entity* owner = nullptr);

    void onSceneChanged(Scene* previous, Scene* current) override;
    void update(float timeStep) override;
    BaseComponent* clone() const override;

    // (yaw, pitch, roll), radians per second.
    glm::vec3 angularRates;
    Matrix accumulatedRotation;
};

} // namespace cp
