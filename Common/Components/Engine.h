// Drives a ship along its look axis. The maximum velocity and acceleration
// come from the plan's engine thrust and mass, the crew's engineers and the
// stats bonuses (8 and 9); the brake thrusts are copied from the thrusters.
// In every step, asleep or not, the engine pushes the velocity toward the
// speed that the entity's cp::ControlUnit commands, brakes in proportion to
// the brake thrust along the motion (softer below 0.5), turns the motion
// toward the look axis and runs the boost.
//
// Boost: held by the control unit's boost bit; refused below 20 % of the
// store's capacity; while it runs the limit is 4 x maxVelocity, the
// acceleration 4 x and the demand grows by baseEnergy per second; it ends
// when the store holds nothing, and on an entity without an energy store.
// Afterwards the limit falls back by 0.5 % per update and the extra demand
// shrinks by baseEnergy per second until it would reach 3 x baseEnergy.
//
// Units: world units and seconds; energy per second.
//
// Connects in initialize to the plan (required) and, when present, to the
// crew and the stats bonuses; each of their changes recomputes the values.
//
// Stored forms: the energy-consumer part only; every value is recomputed.
//
// Threads: the scene's thread only; no lock.
#pragma once

#include "Components/Crew.h"
#include "Components/EnergyConsumer.h"
#include "Components/Plan.h"
#include "Components/StatsBonuses.h"

#include <glm/vec3.hpp>

class BlockStatistics;

namespace cp
{

class ControlUnit;
class Position;
class Velocity;

class Engine final : public EnergyConsumer,
                     public Plan::ChangeCallbackReceiver,
                     public Crew::ChangedCallbackReceiver,
                     public StatsBonuses::ChangeReceiver
{
public:
    static constexpr ComponentType componentType = ComponentType::Engine;
    static constexpr int engineBlockType = 3;

    explicit Engine(Entity* owner = nullptr);

    void initialize() override;
    void onSceneChanged(Scene* previous, Scene* current) override;
    void update(float timeStep) override;
    BaseComponent* clone() const override;

    double getRequiredEnergy() const override { return baseEnergy + boostEnergy; }
    std::string getName() const override { return "Engine"; }
    std::string getIcon() const override { return "data/textures/icons/lucifer-cannon.png"; }
    int getDefaultPriority() const override { return 2; }

    void onBlockPlanChanged(Plan& plan) override;
    void onCrewChanged(Crew& crew, int delta, int profession) override;
    void onCrewReplaced(Crew& crew) override;
    void onBonusesChanged(StatsBonuses& bonuses) override;

    // Recomputes maxVelocity, acceleration and brakeThrusts; needs the plan.
    void updateStats();
    void setBoosting(bool on);
    // The brake thrust along the look axis.
    double getBrakeThrust() const { return brakeThrusts.z; }

    double baseEnergy = 0.0;
    glm::dvec3 brakeThrusts{0.0};
    double acceleration = 0.0;
    double maxVelocity = 0.0;
    bool boosting = false;
    double velocityLimit = 0.0;
    double boostEnergy = 0.0;

private:
    Engine(const Engine& other);

    // Steps the boost and returns the acceleration of this update.
    double runBoost(float timeStep);
    bool storeRunsDry() const;
    glm::dvec3 stepVelocity(const Velocity& velocity, const ControlUnit& control, const Position& position,
                            double accelerationNow, float timeStep) const;
};

// sqrt((1 + crewFactor x thrust) / (1000 x mass)).
double computeAcceleration(const BlockStatistics& statistics, const float& crewFactor);
// (7.5 + 15 ln(1e-7 x thrust + 1)) x crewFactor, the logarithm only when positive.
double computeMaxVelocity(const BlockStatistics& statistics, const float& crewFactor);

} // namespace cp
