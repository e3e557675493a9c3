// A turret's geometry and aim: the block of the parent craft that carries it,
// its edge length, its group and its turning speed, the barrel's pitch and the
// turret's yaw, and the three matrices built from them. It holds the
// weapons of its entity: it tells them where they sit, whether their line of
// fire is free, whose shots they fire and whether the craft can pay for them.
//
// Units: radians, seconds, plan units. Negative pitch raises the barrel.
//
// Frame: the barrel pitches about its right axis, turns with the turret about
// its up axis, sits 0.6 x size above the mount point and follows the turret
// entity's position into the world.
//
// Updates: every step (registered in onSceneChanged), no weak update. An
// unmanned turret stops firing and does not turn; a manned one turns toward
// the aim point of its craft's control unit and fires while the craft asks for
// fire, its group is on, its line of fire is free and it points at the target.
//
// Stored forms: full form part (int32), size (float), turning speed (float),
// group (int32): 16 bytes; update form pitch, yaw (float), group (int32);
// table columns "part", "size", "turn_speed", "group", missing ones giving
// -1, 0.5, 1, 0. Reading leaves the matrices until setup or the next aim.
//
// Threads: the scene's thread only; no lock.
#pragma once

#include "Components/BaseComponent.h"
#include "Components/Weapons.h"
#include "Utilities/Matrix.h"

#include <set>

class Box;

namespace cp
{

class ControlUnit;

class Turret final : public BaseComponent, public Weapons::IWeaponsHolder
{
public:
    static constexpr ComponentType componentType = ComponentType::Turret;

    class DestroyedCallbackReceiver
    {
    public:
        // Told before the turret's entity is queued for deletion.
        virtual void onDestroyed(Turret& turret) = 0;

    protected:
        ~DestroyedCallbackReceiver() = default;
    };

    // Below this error (radians) the turn slows down in proportion, so that
    // the barrel settles instead of overshooting.
    static constexpr float settleAngle = 0.15f;
    // Straight up along the turret's up axis.
    static constexpr float highestPitch = -1.570795f;
    // At most this far below the plane of the mount.
    static constexpr float lowestPitch = 0.2f;
    // The barrel points within about 0.14 rad of the target.
    static constexpr double aimedCosine = 0.99;
    // The control unit action that asks turrets to fire.
    static constexpr int fireAction = 64;
    static constexpr float mountHeightFactor = 0.6f;

    explicit Turret(Entity* owner = nullptr);

    void serialize(IOutDataStream& stream) const override;
    void deserialize(IInDataStream& stream) override;
    void serializeUpdate(IOutDataStream& stream) const override;
    void deserializeUpdate(IInDataStream& stream) override;
    void saveToTable(DataTable& table) const override;
    void loadFromTable(const DataTable& table) override;

    void setup() override;
    void postInitialize() override;
    void onSceneChanged(Scene* previous, Scene* current) override;
    void update(float timeStep) override;
    // Every field; no receivers.
    BaseComponent* clone() const override;

    bool hasFreeLineOfFire() override;
    bool isLineOfFireFree(const Ray& ray) override;
    int getParentIndex() override;
    int getFactionIndex() override;
    Matrix getFrame() override;
    bool hasEnergy(double amount) override;
    void consumeEnergy(double amount) override;

    // Turns pitch and yaw by at most one step toward the aim point and
    // rebuilds their matrices; nothing without a parent with a control unit.
    void aim(float timeStep);
    bool isAimedAtTarget();

    Weapons& getWeapons();
    // In the parent's frame, from the local positioner's matrix.
    Box getLocalBoundingBox() const;
    void setGroup(int value);
    void notifyDestroyed();

    const Matrix& getPitchMatrix() const { return pitchMatrix; }
    const Matrix& getYawMatrix() const { return yawMatrix; }
    const Matrix& getMountMatrix() const { return mountMatrix; }

    // Not owned.
    std::set<DestroyedCallbackReceiver*> destroyedReceivers;
    int part = 0;
    int group = 0;
    float size = 0.0f;
    float turningSpeed = 1.0f;
    float pitch = 0.0f;
    float yaw = 0.0f;
    bool manned = false;
    bool groupActive = true;

private:
    Turret(const Turret& other);

    Entity* parentEntity();
    ControlUnit* parentControlUnit();
    bool shouldFire();
    void rebuildAimMatrices();

    Matrix pitchMatrix;
    Matrix yawMatrix;
    Matrix mountMatrix;
};

} // namespace cp
