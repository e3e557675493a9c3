// The energy shield of a ship or station: a pool of shield points in front of
// the hull, a maximum taken from the craft's shield generator blocks, a
// regeneration that follows the energy factor the store hands it, and a shape
// of boxes around the craft's occupied regions that shots, picking and
// scripts test against.
//
// Regeneration: below an energy factor of 0.5 the shield drains (its whole
// maximum in one recharge time at 0), from 0.5 to below 1 it holds, at 1 and
// above it charges (its whole maximum in one recharge time at 1). A change is
// applied only after 10 s without a hit, or 20 s while the shield is at 0.
// Every fall of the durability restarts the hit timer, so a drain takes one
// step and then waits again; a charge goes on every frame.
//
// Shape: one box per occupied leaf of the entity's block tree (cp::BspTree),
// each 2 larger than its leaf, else one box around the plan's (or the
// bounding box component's) extent; no box while the maximum is 0. A tree of
// int items (indexes into the box list) answers point and ray tests. A clone
// has no shape until its own plan changes.
//
// Receivers: public sets, ordered by address, never emptied by the shield.
//
// Stored forms, each after the energy-consumer part: full form durability
// (double), timeSinceLastHit (float), read back directly; update form
// timeSinceLastHit (float), durability (double), base maximum (double), read
// back through setDurability then setMaxDurability so every event fires and
// the durability is first clamped to the old maximum; table columns
// "durability" (double) and "time_since_last_hit" (float), 0 when missing,
// std::bad_cast when of another element type.
//
// Threads: the scene's thread only; no lock.
#pragma once

#include "Components/EnergyConsumer.h"
#include "Components/Plan.h"
#include "Components/StatsBonuses.h"
#include "Plans/Box.h"
#include "Plans/Sphere.h"

#include <glm/vec3.hpp>
#include <memory>
#include <set>
#include <vector>

template <typename T> class BspTree;
class Ray;

namespace cp
{

class Shield final : public EnergyConsumer, public Plan::ChangeCallbackReceiver, public StatsBonuses::ChangeReceiver
{
public:
    static constexpr ComponentType componentType = ComponentType::Shield;
    using Shape = ::BspTree<int>;

    class CallbackReceiver
    {
    public:
        // The durability fell by amount through damage; tag is the caller's.
        virtual void onShieldDamaged(Shield& shield, float amount, int tag) = 0;
        // The durability rose by amount.
        virtual void onShieldHealed(Shield& shield, float amount) = 0;

    protected:
        ~CallbackReceiver() = default;
    };

    class ActivationCallbackReceiver
    {
    public:
        // The durability rose from exactly 0.
        virtual void onShieldActivate(Shield& shield) = 0;

    protected:
        ~ActivationCallbackReceiver() = default;
    };

    class DeactivationCallbackReceiver
    {
    public:
        // The durability fell to exactly 0 from above 0.
        virtual void onShieldDeactivate(Shield& shield) = 0;

    protected:
        ~DeactivationCallbackReceiver() = default;
    };

    class FormChangedCallbackReceiver
    {
    public:
        // The box list and the shape were rebuilt.
        virtual void onShieldFormChanged(Shield& shield) = 0;

    protected:
        ~FormChangedCallbackReceiver() = default;
    };

    static constexpr float initialTimeSinceLastHit = 60.0f;
    static constexpr float defaultRechargeTime = 180.0f;
    static constexpr float waitWhileUp = 10.0f;
    static constexpr float waitWhileDown = 20.0f;
    static constexpr int generatorBlockType = 50;

    explicit Shield(Entity* owner = nullptr);
    ~Shield() override;

    void serialize(IOutDataStream& stream) const override;
    void deserialize(IInDataStream& stream) override;
    void serializeUpdate(IOutDataStream& stream) const override;
    void deserializeUpdate(IInDataStream& stream) override;
    void saveToTable(DataTable& table) const override;
    void loadFromTable(const DataTable& table) override;

    void initialize() override;
    void onSceneChanged(Scene* previous, Scene* current) override;
    void update(float timeStep) override;
    bool hasWeakUpdate() const override;
    // Values, bounding box and sphere; no receivers, no shape, no boxes.
    BaseComponent* clone() const override;

    void onBlockPlanChanged(Plan& plan) override;
    void onBonusesChanged(StatsBonuses& bonuses) override;

    double getRequiredEnergy() const override;
    std::string getName() const override;
    std::string getIcon() const override;
    int getDefaultPriority() const override;

    // Clamped to 0 .. maximum; tells activation or deactivation, then heal
    // receivers on a rise; a fall restarts the hit timer.
    void setDurability(double value);
    // A negative amount lowers the shield without a damage event.
    void heal(double amount);
    // Restarts the hit timer even when nothing was lost; tells the damage
    // receivers the amount actually lost.
    void damage(double amount, int tag);
    // Never raises the durability; clamps it silently.
    void setMaxDurability(double value);

    float getDurabilityRatio() const;
    bool isActive() const;
    float getRechargeTime() const;

    void updateShape();
    void updateBounds();

    // The point in the entity's frame lies in one of the boxes.
    bool isInside(const glm::vec3& localPoint) const;
    // The nearest entry point of the segment origin .. origin + direction.
    // hitPoint is untouched on a miss.
    bool intersectLocalRay(const Ray& localRay, glm::vec3& hitPoint) const;
    // The same for a world ray through the entity's position; throws without one.
    bool intersectRay(const Ray& worldRay, glm::vec3& hitPoint) const;
    Sphere getWorldBoundingSphere() const;

    double getDurability() const { return durability; }
    double getMaxDurability() const { return maxDurability; }
    double getBaseMaxDurability() const { return baseMaxDurability; }
    float getTimeSinceLastHit() const { return timeSinceLastHit; }
    const std::vector<Box>& getBoxes() const { return boxes; }
    const std::shared_ptr<Shape>& getShape() const { return shape; }
    const Box& getBoundingBox() const { return boundingBox; }
    const Sphere& getBoundingSphere() const { return boundingSphere; }

    // Not owned.
    std::set<CallbackReceiver*> healReceivers;
    std::set<CallbackReceiver*> damageReceivers;
    std::set<ActivationCallbackReceiver*> activationReceivers;
    std::set<DeactivationCallbackReceiver*> deactivationReceivers;
    std::set<FormChangedCallbackReceiver*> formChangedReceivers;

private:
    Shield(const Shield& other);

    double boostedMaximum(double base) const;
    float regenerationRate() const;
    bool leftAloneLongEnough() const;
    Box fallbackBox() const;
    void collectLeafBoxes();
    void buildShape();

    std::shared_ptr<Shape> shape;
    std::vector<Box> boxes;
    Box boundingBox;
    Sphere boundingSphere;
    double durability = 0.0;
    double baseMaxDurability = 0.0;
    double maxDurability = 0.0;
    float timeSinceLastHit = initialTimeSinceLastHit;
    double requiredEnergy = 0.0;
};

} // namespace cp
