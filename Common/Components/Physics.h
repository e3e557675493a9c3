// How a craft moves: each awake step integrates the entity's cp::Velocity
// into its cp::Position, damps both speeds and applies the timed forces still
// running. World units, seconds, radians; linear motion in double, angular in
// float. Mass properties come from the plan and are recomputed on every plan
// change, never per step.
//
// Siblings: the plan is required in initialize, where the change receiver
// joins it; position, velocity and sleep are cached in postInitialize (null
// when missing). The update needs position and velocity; applyForce and
// moveFromPrevious fail without either with the lookup error ("Component
// Position not found", "Component Velocity not found"), addWorldForce and a
// plan change without a position. Every motion wakes the entity through its
// sleep component with a reason: "linVel > 0", "move() Angle changed",
// "impulse" or "force".
//
// Mass properties: the centre of mass (plan frame) and mass from the plan's
// statistics, the inertia tensor about the centre of mass and its inverse;
// the position's centre of rotation moves to the centre of mass, so the
// craft turns about it without jumping. A plan without mass (an empty plan,
// kept until the next garbage collection) gets an inverse mass of 0, so that
// no force moves it.
//
// Stored forms: no full form and no table form, since the plan gives the mass
// properties back and running forces are not kept. Update form: one byte 0.
// A force record, handed to cp::sendComponentMessage as important, is one
// byte 1 and the force (33 bytes); deserializeUpdate appends the force of
// such a record (waking nobody, sending nothing) and stops at any other
// first byte. A record that ends early throws the stream's std::out_of_range
// and appends nothing.
//
// Threads: the scene's thread only; no lock.
#pragma once

#include "Components/BaseComponent.h"
#include "Components/Plan.h"

#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

class IInDataStream;
class IOutDataStream;

namespace cp
{

class Asleep;
class Position;
class Velocity;

class Physics final : public BaseComponent, public Plan::ChangeCallbackReceiver
{
public:
    static constexpr ComponentType componentType = ComponentType::Physics;

    // A push that lasts: 32 bytes in a stream, in this order.
    struct Force
    {
        // Where it acts, in the entity's own frame.
        glm::vec3 point{0.0f};
        // Its direction in the entity's own frame; the length scales it.
        glm::vec3 direction{0.0f};
        float strength = 0.0f;
        // Seconds left.
        float remaining = 0.0f;
    };

    explicit Physics(Entity* owner = nullptr);

    void initialize() override;
    void onSceneChanged(Scene* previous, Scene* current) override;
    void postInitialize() override;
    void update(float timeStep) override;
    void serializeUpdate(IOutDataStream& stream) const override;
    void deserializeUpdate(IInDataStream& stream) override;
    // Every value, the forces and the cached siblings.
    BaseComponent* clone() const override;

    // Recomputes the mass properties.
    void onBlockPlanChanged(Plan& plan) override;
    void onAllBlocksChanged(Plan& plan) override;
    void onBlockChanged(Plan& plan, BlockPlanItem& item) override;

    // An instant push by force (world frame) for time seconds at the world
    // point: the linear velocity changes by force x time / mass, the angular
    // one by the torque about the centre of mass through the inverse inertia
    // (taken in the plan's frame, not turned by the orientation).
    void applyForce(const glm::dvec3& worldPoint, const glm::vec3& force, double time);
    // A force in the entity's own frame for duration seconds, from the next
    // step on; nothing at all when strength or duration is 0.
    void addForce(const glm::vec3& localPoint, const glm::vec3& localDirection, float strength, float duration);
    // The same with point and direction in world terms, taken into the
    // entity's frame by its current transform.
    void addWorldForce(const glm::vec3& worldPoint, const glm::vec3& worldDirection, float strength, float duration);
    // Replays t seconds of the step from the position's previous state; with
    // 0 the entity is back where the step began. The rotation is replayed
    // only while the entity spins.
    void moveFromPrevious(float t);
    // 0 without a velocity.
    double getKineticEnergy() const;
    double getRotationalEnergy() const;
    // Writes the force record without adding the force.
    void sendForceRecord(const Force& force);

    const glm::vec3& getCenterOfMass() const { return centerOfMass; }
    double getMass() const { return mass; }
    double getInverseMass() const { return inverseMass; }
    const glm::dmat3& getInertia() const { return inertia; }
    const glm::dmat3& getInverseInertia() const { return inverseInertia; }
    const std::vector<Force>& getForces() const { return forces; }

private:
    Physics(const Physics&) = default;

    void moveLinear(float timeStep);
    void turn(float timeStep);
    void applyTimedForces(float timeStep);
    void wake(const std::string& reason);
    // The cached sibling, or the entity's own when none was cached yet.
    Position& requirePosition() const;
    Velocity& requireVelocity() const;
    Velocity* findVelocity() const;

    Position* position = nullptr;
    Velocity* velocity = nullptr;
    Asleep* asleep = nullptr;
    glm::vec3 centerOfMass{0.0f};
    double mass = 0.0;
    double inverseMass = 0.0;
    glm::dmat3 inertia{1.0};
    glm::dmat3 inverseInertia{1.0};
    std::vector<Force> forces;
};

IOutDataStream& operator<<(IOutDataStream& stream, const Physics::Force& force);
IInDataStream& operator>>(IInDataStream& stream, Physics::Force& force);

} // namespace cp
