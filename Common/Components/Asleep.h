// Whether an entity sleeps: while nothing happens to it, the scene stops
// updating those of its components that registered for the awake update
// (position, physics, thrusters and this one), which saves the cost of the
// many craft of a sector that do nothing. Components registered for the
// every-step update go on and may wake it.
//
// Counting: each update adds one update and its time step (seconds, summed in
// float) to the counters; when more than 6 seconds and more than 5 updates
// have passed without an event, both strictly, the entity falls asleep. At
// small steps the time decides, at large ones the count. Falling asleep
// leaves the counters as they are.
//
// Events: the component listens to the plan (change and combat receivers,
// when the entity has a plan) and to both receiver sets of the position,
// which it requires. A change of the plan, a destroyed block, a translation
// and an orientation change wake the entity, each with its handler's name as
// the reason; damage and healing of blocks do not. Components that start a
// motion call wakeUp with a reason of their own. Every wake-up, of an awake
// entity too, resets both counters, so a stream of events keeps an entity
// awake. Without a scene only the flag, the counters and the receivers change.
//
// Stored forms: the full form is asleep as one byte; the table form the bool
// column "asleep" (false when missing). Reading restores the flag and tells
// nobody, not even the scene: the entity's components are registered as
// usual and the counting puts it to sleep again. No update form.
//
// Threads: the scene's thread only; no lock.
#pragma once

#include "Components/BaseComponent.h"
#include "Components/Plan.h"
#include "Components/Position.h"

#include <set>
#include <string>

namespace cp
{

class Asleep final : public BaseComponent,
                     public Plan::ChangeCallbackReceiver,
                     public Plan::CombatCallbackReceiver,
                     public Position::CallbackReceiver
{
public:
    static constexpr ComponentType componentType = ComponentType::Asleep;

    class CallbackReceiver
    {
    public:
        virtual void onAsleep(Asleep& asleep) = 0;
        // At every wake-up, also of an entity that was awake.
        virtual void onAwake(Asleep& asleep) = 0;

    protected:
        ~CallbackReceiver() = default;
    };

    // Awake, both counters 0, no reason.
    explicit Asleep(Entity* owner = nullptr);

    // Throws the lookup error "Component Position not found" when the entity
    // has no position; the plan is optional.
    void initialize() override;
    void update(float timeStep) override;
    bool hasWeakUpdate() const override;
    void serialize(IOutDataStream& stream) const override;
    void deserialize(IInDataStream& stream) override;
    void saveToTable(DataTable& table) const override;
    void loadFromTable(const DataTable& table) override;
    // Flag, counters and reason; no receivers.
    BaseComponent* clone() const override;

    void onBlockDestroyed(Plan& plan, BlockPlanItem& item) override;
    void onBlockDamaged(Plan& plan, float amount, BlockPlanItem& item, int tag) override;
    void onBlockHealed(Plan& plan, float amount, BlockPlanItem& item, int tag) override;
    void onBlockPlanChanged(Plan& plan) override;
    void onAllBlocksChanged(Plan& plan) override;
    void onBlockChanged(Plan& plan, BlockPlanItem& item) override;
    void onTranslationChanged(const Position& position) override;
    void onOrientationChanged(const Position& position) override;

    // Records the reason, resets the counters, asks the scene to wake the
    // entity and tells the receivers onAwake, whether or not it slept.
    void wakeUp(const std::string& reason);
    // Asleep now: the scene stops the awake updates, the receivers hear
    // onAsleep; the counters stay.
    void fallAsleep();
    // Each tells the receivers without any change.
    void notifyAsleep();
    void notifyAwake();

    bool isAsleep() const { return asleep; }
    float getTimeWithoutEvent() const { return timeWithoutEvent; }
    int getUpdatesWithoutEvent() const { return updatesWithoutEvent; }
    const std::string& getReason() const { return reason; }

    // Not owned.
    std::set<CallbackReceiver*> sleepReceivers;

private:
    Asleep(const Asleep& other);

    bool asleep = false;
    float timeWithoutEvent = 0.0f;
    int updatesWithoutEvent = 0;
    std::string reason;
};

} // namespace cp
