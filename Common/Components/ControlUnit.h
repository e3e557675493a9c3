// The command state of a controllable craft: the turning, firing, boosting
// and strafing actions held, the commanded speed, the aim point, the selected
// object and the active weapon groups. It moves nothing itself: the engine
// reads the speed and the boost bit, the thrusters the turning and strafing
// bits, the turrets the aim point, the fire bit and the groups. flyTo and
// strafeTo turn a world point into actions and a commanded speed.
//
// Units: world units, seconds; controlValue is a fraction of the engine's
// current velocity limit (1 full ahead, 0 stop, negative reverse).
//
// Updates: every step (registered in onSceneChanged) and in the scene's weak
// update. A changed unit hands itself, the position and the velocity to the
// replication hook; held movement actions or a speed wake a sleeping entity.
//
// Stored forms: no full and no table form. Update record, 50 bytes: target,
// desiredVelocity, rotationFactors (vec3, 12 each), actions (int32),
// controlValue (float), selectedObject (int32), weaponGroups (uint16; reading
// keeps the low 10 bits). A record that ends early throws the stream's
// std::out_of_range and leaves the unit unchanged.
//
// The client's control unit derives from this class and replaces
// onSceneChanged, update, clone and steeringFactor.
//
// Threads: the scene's thread only; no lock.
#pragma once

#include "Components/BaseComponent.h"

#include <glm/vec3.hpp>

namespace cp
{

class ControlUnit : public BaseComponent
{
public:
    static constexpr ComponentType componentType = ComponentType::ControlUnit;

    // Action bits.
    static constexpr int pitchUp = 0x1;
    static constexpr int pitchDown = 0x2;
    static constexpr int yawRight = 0x4;
    static constexpr int yawLeft = 0x8;
    static constexpr int rollNegative = 0x10;
    static constexpr int rollPositive = 0x20;
    static constexpr int fire = 0x40;
    static constexpr int boost = 0x100;
    static constexpr int strafeRight = 0x200;
    static constexpr int strafeLeft = 0x400;
    static constexpr int strafeUp = 0x800;
    static constexpr int strafeDown = 0x1000;
    static constexpr int movementActions = 0x3f;
    static constexpr int strafeActions = 0x1e00;
    static constexpr int allWeaponGroups = 0x3ff;

    explicit ControlUnit(Entity* owner = nullptr);

    void onSceneChanged(Scene* previous, Scene* current) override;
    // Replication and waking; the time step is not used.
    void update(float timeStep) override;
    void serializeUpdate(IOutDataStream& stream) const override;
    void deserializeUpdate(IInDataStream& stream) override;
    BaseComponent* clone() const override;
    bool hasWeakUpdate() const override { return true; }

    // 2 x acos(cosine) below an angle of 0.25, else 0.5.
    virtual float steeringFactor(float cosine);
    const glm::vec3& getRotationFactors() const { return rotationFactors; }

    // Each marks the unit changed when the word differs afterwards.
    void addActions(int bits);
    void removeActions(int bits);
    void setActions(int bits);
    // Clears the word without marking the unit changed.
    void clearActions();
    bool hasMovementActions() const { return (actions & movementActions) != 0; }
    bool hasStrafeActions() const { return (actions & strafeActions) != 0; }

    // A value that compares unordered (NaN) counts as equal.
    void setControlValue(float value);
    void setDesiredVelocity(const glm::vec3& value);
    void setRotationFactors(const glm::vec3& value);
    void setSelectedObject(int index);
    // The point the turrets aim at (desiredVelocity); target stays.
    void setAimedPosition(const glm::vec3& point);
    // The entity of the selected index in the scene; null without a scene or
    // when no entity has it.
    Entity* getSelectedObject() const;

    // Autopilot toward a world point: commands speed and adds turning bits.
    // Needs the position, and the bounding sphere when the point lies ahead.
    void flyTo(const glm::vec3& point);
    // Moves toward a world point with the thrusters, pulsing the strafe bits
    // and the speed against the fractional part of 3 x the time of day.
    void strafeTo(const glm::vec3& point);
    // The same at a given time of day in seconds.
    void strafeTo(const glm::vec3& point, double timeOfDay);
    // Whether to keep turning about the axis of mask (local frame) so that
    // look reaches direction; true without thrusters.
    bool keepTurning(const glm::vec3& mask, const glm::vec3& look, const glm::vec3& direction);
    // Clears actions and speed and aims at the current position, without
    // marking the unit changed.
    void stop();

    glm::vec3 desiredVelocity{0.0f};
    glm::vec3 rotationFactors{1.0f};
    glm::vec3 target{0.0f};
    int actions = 0;
    int selectedObject = -1;
    float controlValue = 0.0f;
    int weaponGroups = allWeaponGroups;
    bool changed = false;

protected:
    ControlUnit(const ControlUnit&) = default;

private:
    void setActionWord(int bits);
    void replicateChanges();
    void wakeForCommands();
    // The commanded speed of flyTo for a point ahead at the local offset.
    float approachSpeed(const glm::vec3& offset) const;
};

} // namespace cp
