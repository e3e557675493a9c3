// Turns a ship and strafes it: maximum yaw, pitch and roll rates and the brake
// thrusts along the right, up and look axes come from the thruster blocks; in
// every awake step the thrusters damp rotation about axes whose turning bits
// are released, add rotation for held turning bits and push sideways for
// held strafe bits of the entity's cp::ControlUnit. Turning and damping scale
// with the energy factor; strafing does not.
//
// Units: rates in radians per second (a held turn adds 3 x rate x factor to
// the angular speed per second, a released one loses 2 x rate x factor);
// brake thrusts in world units per second squared.
//
// Connects in initialize to the plan (required). A plan change sets the
// demand (thruster blocks, type 7) and, unless fixed, the rates and thrusts.
//
// Stored forms: full form priority (int32), fixed (1 byte), yaw, pitch, roll
// (double each), brakeThrusts (3 floats): 41 bytes. Update form: the priority.
// Table: "energy_consumer_priority", "fixed" (bool), "yaw", "pitch", "roll"
// (double), "thrust" (vec3 brake thrusts); missing columns read as false or 0,
// a column of another element type throws std::bad_cast.
//
// Threads: the scene's thread only; no lock.
#pragma once

#include "Components/EnergyConsumer.h"
#include "Components/Plan.h"

#include <glm/vec3.hpp>

class BlockStatistics;
class EntityPosition;

namespace cp
{

class Velocity;

class Thrusters final : public EnergyConsumer, public Plan::ChangeCallbackReceiver
{
public:
    static constexpr ComponentType componentType = ComponentType::Thrusters;
    static constexpr int thrusterBlockType = 7;

    explicit Thrusters(Entity* owner = nullptr);

    void serialize(IOutDataStream& stream) const override;
    void deserialize(IInDataStream& stream) override;
    void saveToTable(DataTable& table) const override;
    void loadFromTable(const DataTable& table) override;
    void initialize() override;
    void onSceneChanged(Scene* previous, Scene* current) override;
    void update(float timeStep) override;
    BaseComponent* clone() const override;

    double getRequiredEnergy() const override { return requiredEnergy; }
    std::string getName() const override { return "Thrusters"; }
    std::string getIcon() const override { return "data/textures/icons/thrusters.png"; }
    int getDefaultPriority() const override { return 5; }

    void onBlockPlanChanged(Plan& plan) override;

    double requiredEnergy = 0.0;
    bool fixed = false;
    double yaw = 0.0;
    double pitch = 0.0;
    double roll = 0.0;
    glm::vec3 brakeThrusts{0.0f};

private:
    Thrusters(const Thrusters& other);

    void dampRotation(Velocity& velocity, const EntityPosition& current, int bits, float energyFactor,
                      float timeStep) const;
    void turn(Velocity& velocity, const EntityPosition& current, int bits, const glm::vec3& factors, float energyFactor,
              float timeStep) const;
    void strafe(Velocity& velocity, const EntityPosition& current, int bits, float timeStep) const;
};

// The plan-derived values: each rate twice the statistics' value clamped into
// [0.01, 2]; the brake thrusts the thruster thrust divided by 1 + mass.
double calculateYaw(const BlockStatistics& statistics);
double calculatePitch(const BlockStatistics& statistics);
double calculateRoll(const BlockStatistics& statistics);
glm::vec3 calculateBrakeThrusts(const BlockStatistics& statistics);

} // namespace cp
