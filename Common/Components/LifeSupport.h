// Keeps the crew alive while the craft powers it.
//
// An energy consumer whose demand is the life-support share of the hull and
// the crew quarters. Every 10 s (a deferred update) a fully powered craft
// refills its reserve by 2 s per second up to 120 s; otherwise the reserve
// drains in real time, and every 10 s of deficit beyond it is one death check
// that kills 1 % of the quarters (at least one) while the crew fills more of
// them than the energy factor covers.
//
// Stored forms: the consumer part only; the reserve starts full on every load.
// Threads: the main thread only.
#pragma once

#include "Components/EnergyConsumer.h"
#include "Components/Plan.h"

#include <set>

namespace cp
{

class LifeSupport final : public EnergyConsumer, public Plan::ChangeCallbackReceiver
{
public:
    static constexpr ComponentType componentType = ComponentType::LifeSupport;
    static constexpr double maximumReserve = 120.0;
    static constexpr double checkInterval = 10.0;

    class CallbackReceiver
    {
    public:
        virtual void onCrewDied(LifeSupport& lifeSupport, int count) = 0;
    };

    explicit LifeSupport(Entity* owner = nullptr);

    void initialize() override;
    void onSceneChanged(Scene* previous, Scene* current) override;
    void update(float timeStep) override;
    BaseComponent* clone() const override;
    bool hasWeakUpdate() const override { return true; }

    double getRequiredEnergy() const override { return requiredEnergy; }
    std::string getName() const override { return "Life Support"; }
    std::string getIcon() const override { return "data/textures/icons/health-normal.png"; }
    int getDefaultPriority() const override { return 25; }

    void onBlockPlanChanged(Plan& plan) override;

    void notifyCrewDied(int count);

    std::set<CallbackReceiver*> receivers;
    double requiredEnergy = 0.0;
    double reserve = maximumReserve;

private:
    LifeSupport(const LifeSupport& other);

    void checkForDeaths();
};

} // namespace cp
