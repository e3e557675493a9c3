// A ship's jump drive between sectors: how far a jump reaches (sector
// units), how long the drive cools down after one (seconds), what that
// recharge costs (energy), the cooldown still running and a time during
// which jumps are blocked.
//
// Values: reach 2.5, cooldown time sqrt(0.1 x mass + 2) + 15 and recharge
// energy 6,000,000 x mass, passed through the stats bonuses 3, 4 and 5;
// recomputed on every plan and bonus change, which never touches a running
// cooldown or block.
//
// Energy: while a cooldown runs the drive asks for the recharge energy spread
// over the cooldown time, and the cooldown runs down only as fast as the
// energy factor lets it; the block always runs down in real time. Updated
// every step and in the scene's weak update.
//
// jump and canJump answer 0 (possible; jump has started it), 1 (cooling
// down), 2 (beyond the reach; exactly the reach is allowed), 3 (the ship
// does not face the target sector within acos 0.99) or 4 (blocked). Both
// need the entity's scene, for its sector (std::runtime_error otherwise),
// and its position.
//
// Connects in initialize to the plan (required) and the bonuses when present.
//
// Stored forms, full and update alike: priority (int32), cooldown (float),
// blockCooldown (float): 12 bytes. Table: "energy_consumer_priority",
// "cooldown" and "blockCooldown" (float; 0 when missing, std::bad_cast when
// of another element type).
//
// Threads: the scene's thread only; no lock.
#pragma once

#include "Components/EnergyConsumer.h"
#include "Components/Plan.h"
#include "Components/StatsBonuses.h"

class BlockStatistics;
class Coordinates;

namespace cp
{

class HyperspaceEngine final : public EnergyConsumer,
                               public Plan::ChangeCallbackReceiver,
                               public StatsBonuses::ChangeReceiver
{
public:
    static constexpr ComponentType componentType = ComponentType::HyperspaceEngine;

    enum JumpResult : int
    {
        Possible = 0,
        CoolingDown = 1,
        OutOfReach = 2,
        NotFacingTarget = 3,
        Blocked = 4,
    };

    explicit HyperspaceEngine(Entity* owner = nullptr);

    void serialize(IOutDataStream& stream) const override;
    void deserialize(IInDataStream& stream) override;
    void serializeUpdate(IOutDataStream& stream) const override;
    void deserializeUpdate(IInDataStream& stream) override;
    void saveToTable(DataTable& table) const override;
    void loadFromTable(const DataTable& table) override;
    void initialize() override;
    void onSceneChanged(Scene* previous, Scene* current) override;
    void update(float timeStep) override;
    BaseComponent* clone() const override;
    bool hasWeakUpdate() const override { return true; }

    double getRequiredEnergy() const override;
    std::string getName() const override { return "Hyperspace Engine"; }
    std::string getIcon() const override { return "data/textures/icons/vortex.png"; }
    int getDefaultPriority() const override { return 1; }

    void onBlockPlanChanged(Plan& plan) override;
    void onBonusesChanged(StatsBonuses& bonuses) override;

    int jump(const Coordinates& target);
    int canJump(const Coordinates& target) const;
    // Clamped into [0, cooldownTime]; a change goes to replication.
    void setCooldown(float seconds);
    void blockHyperspace(float seconds);
    // A full cooldown, announced as a jump toward the target.
    void startCooldown(const Coordinates& target);
    // Keeps the running cooldown within the new time.
    void setCooldownTime(float seconds);
    void updateValues(const Plan& plan, const StatsBonuses* bonuses);

    static float getBaseReach() { return 2.5f; }
    static float computeCooldownTime(const BlockStatistics& statistics);
    static double computeRechargeEnergy(const BlockStatistics& statistics);

    double rechargeEnergy = 0.0;
    float cooldown = 0.0f;
    float cooldownTime = 0.0f;
    float reach = 0.0f;
    float blockCooldown = 0.0f;

private:
    HyperspaceEngine(const HyperspaceEngine& other);
};

} // namespace cp
