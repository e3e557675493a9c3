// The energy store of a craft: what its blocks generate per second goes in,
// and every step it serves the craft's energy consumers (cp::EnergyConsumer)
// in priority groups, lowest priority number first. Amounts are in energy,
// rates in energy per second, times in seconds.
//
// Values: generation per second, capacity and charge rate (the fraction of
// the capacity by which the store may grow per second) come from the plan's
// statistics, boosted by the entity's cp::StatsBonuses (stats 10, 11 and 12)
// when it has one; they start at 10, 100 and 1/30 until the first recompute.
// After every update and every setter 0 <= energy <= capacity (when the
// capacity is not negative); a recompute only cuts the energy to the
// capacity, and the stored forms set it as read.
//
// Update (every step, asleep or not, and in the scene's weak update): the
// step's generation is added first, so a craft whose generation covers its
// demand never starves, even with an empty store. Then each group in turn
// gets the same factor for all its members: 1 when what is left covers the
// group's demand (a group without demand included), else what is left over
// the demand, 0 once the store ran dry; what the group draws is taken out.
// Last, the store may grow by no more than capacity x charge rate x step from
// the balance of nominal generation and nominal demand; what the limit cuts
// off is held as surplus for that step, which consumeEnergy takes first.
//
// Consumers: activate collects the entity's consumers in ascending type id,
// fixes their default priorities and listens to their priority changes,
// which move a consumer to the group of its new priority and go to
// replication as a SetPriorityMessage. Each consumer sits in exactly one
// group; a group that becomes empty stays.
//
// Connects in initialize to the plan (required: "Component Plan not found"
// otherwise) as change receiver, and to the stats bonuses when present.
//
// Stored forms: full form double energy (8 bytes); update form an
// UpdateMessage with the energy; deserializeUpdate reads one record of either
// kind (UpdateMessage, SetPriorityMessage) by its first byte and reads
// nothing of any other kind. Table column "energy" (double; 0 when missing).
//
// Threads: the scene's thread only; no lock.
#pragma once

#include "Components/EnergyConsumer.h"
#include "Components/Plan.h"
#include "Components/StatsBonuses.h"
#include "Utilities/PointerSet.h"

#include <utility>
#include <vector>

class BlockStatistics;

namespace cp
{

namespace detail
{
class SetPriorityMessage;
class UpdateMessage;
} // namespace detail

class EnergySystem final : public BaseComponent,
                           public Plan::ChangeCallbackReceiver,
                           public StatsBonuses::ChangeReceiver,
                           public EnergyConsumer::CallbackReceiver
{
public:
    static constexpr ComponentType componentType = ComponentType::EnergySystem;

    // The members in address order.
    using Group = PointerSet<EnergyConsumer>;
    // Each priority once, ascending. The update walks them every step, so
    // they lie in one block rather than in the nodes of a tree.
    using Groups = std::vector<std::pair<int, Group>>;

    explicit EnergySystem(Entity* owner = nullptr);
    ~EnergySystem() override;

    void serialize(IOutDataStream& stream) const override;
    // The energy as read, not clamped.
    void deserialize(IInDataStream& stream) override;
    void initialize() override;
    void activate() override;
    void onSceneChanged(Scene* previous, Scene* current) override;
    void update(float timeStep) override;
    void serializeUpdate(IOutDataStream& stream) const override;
    void deserializeUpdate(IInDataStream& stream) override;
    void saveToTable(DataTable& table) const override;
    void loadFromTable(const DataTable& table) override;
    // The five values; no consumers, groups or registrations: the copy
    // collects its own consumers when its entity is activated.
    BaseComponent* clone() const override;
    bool hasWeakUpdate() const override;

    void onBlockPlanChanged(Plan& plan) override;
    void onBonusesChanged(StatsBonuses& bonuses) override;
    void onPriorityChanged(EnergyConsumer& consumer, int priority) override;

    // Appends the consumer, fixes its priority (getPriority, before the store
    // listens, so the store is not told), files it in that group and listens.
    void addConsumer(EnergyConsumer* consumer);
    // The demand per second of all consumers.
    double getConsumption() const;
    // Takes the amount from the surplus first, then from the store (not below 0).
    void consumeEnergy(double amount);
    // Clamped into 0 and the capacity.
    void setEnergy(double value);
    void addEnergy(double amount);
    void setGeneratedEnergy(double value);
    // Cuts the energy to the new capacity.
    void setStorableEnergy(double value);
    // The recompute from the plan's statistics and, when given, the bonuses.
    void updateValues(Plan& plan, StatsBonuses* bonuses);

    // energy = the record's, not clamped.
    void applyEnergyRecord(const detail::UpdateMessage& record);
    // setPriority on the entity's component of the record's type when that
    // is a consumer; else nothing.
    void applyPriorityMessage(const detail::SetPriorityMessage& record);
    // Hands a SetPriorityMessage to replication.
    void sendPriority(int type, int priority);

    // The energy all block types require per second, what the blocks
    // generate per second, and what they store.
    static double calculateRequiredEnergy(const BlockStatistics& statistics);
    static double calculateGeneratedEnergy(const BlockStatistics& statistics);
    static double calculateStorableEnergy(const BlockStatistics& statistics);

    double getGeneratedEnergy() const { return generatedEnergy; }
    double getStorableEnergy() const { return storableEnergy; }
    double getChargeRate() const { return chargeRate; }
    double getEnergy() const { return energy; }
    double getSurplusEnergy() const { return surplusEnergy; }
    // In the order they were added.
    const std::vector<EnergyConsumer*>& getConsumers() const { return consumers; }
    const Groups& getPriorityGroups() const { return priorityGroups; }

private:
    EnergySystem(const EnergySystem& other);

    // Keeps the energy within 0 and the capacity.
    void clampEnergy();
    // The group of the priority, made when missing.
    Group& groupOf(int priority);

    double generatedEnergy = 10.0;
    double storableEnergy = 100.0;
    double chargeRate = 1.0 / 30.0;
    double energy = 0.0;
    double surplusEnergy = 0.0;
    std::vector<EnergyConsumer*> consumers;
    Groups priorityGroups;
};

} // namespace cp
