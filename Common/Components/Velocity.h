// How fast an entity moves and turns: passive data that physics integrates
// into the position, engines, thrusters and scripts write, and nothing in
// here acts on.
//
// velocity: world units per second, double. rotationAxis: the axis of the
// angular velocity in world terms (not normalised by setAngularVelocity);
// angularSpeed: radians per second about it. All zero at construction.
//
// Full and update form, 40 bytes: velocity (dvec3), rotationAxis (vec3),
// angularSpeed (float). Table form: "linear_velocity" (dvec3, (0,0,0) when
// missing), "axis" (vec3, (0,0,1) when missing), "angle" (float, the angular
// speed; 0 when missing). No receivers, no update.
//
// Threads: the scene's thread only; no lock.
#pragma once

#include "Components/BaseComponent.h"

#include <glm/vec3.hpp>

namespace cp
{

class Velocity final : public BaseComponent
{
public:
    static constexpr ComponentType componentType = ComponentType::Velocity;

    explicit Velocity(Entity* owner = nullptr);

    void serialize(IOutDataStream& stream) const override;
    void deserialize(IInDataStream& stream) override;
    void serializeUpdate(IOutDataStream& stream) const override;
    void deserializeUpdate(IInDataStream& stream) override;
    void saveToTable(DataTable& table) const override;
    void loadFromTable(const DataTable& table) override;
    BaseComponent* clone() const override;

    // Component-wise in double.
    void addVelocity(const glm::vec3& change);
    void addVelocity(const glm::dvec3& change);
    void setVelocity(const glm::vec3& value);
    void setVelocity(const glm::dvec3& value);
    // Stored as given; a zero axis becomes (0,0,1).
    void setAngularVelocity(const glm::vec3& axis, float speed);
    // Adds axis * amount to the angular velocity in float and splits the sum
    // into speed and unit axis; a sum of zero leaves speed 0 about (0,0,1).
    void addRotation(const glm::vec3& axis, float amount);

    double getSpeed() const;
    double getSpeedSquared() const;
    // The angular velocity in the entity's own frame (axis times speed).
    // Needs the entity's position: without one the lookup writes and throws
    // std::runtime_error "Component Position not found".
    glm::vec3 getAngularVelocity() const;

    const glm::dvec3& getVelocity() const { return velocity; }
    const glm::vec3& getRotationAxis() const { return rotationAxis; }
    float getAngularSpeed() const { return angularSpeed; }

private:
    Velocity(const Velocity&) = default;

    glm::dvec3 velocity{0.0};
    glm::vec3 rotationAxis{0.0f};
    float angularSpeed = 0.0f;
};

} // namespace cp
