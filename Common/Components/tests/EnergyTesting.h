// Helpers of the stats bonus and energy tests: a consumer that stands for
// the real ones under any consumer id, and receivers that write what they
// are told into one shared log ("onPriorityChanged 303 4", "onBonusesChanged").
#pragma once

#include "Components/EnergyConsumer.h"
#include "Components/StatsBonuses.h"

#include <string>
#include <vector>

// Demands a fixed amount per second; named after its id.
template <cp::ComponentType Type> class TestConsumer final : public cp::EnergyConsumer
{
public:
    static constexpr cp::ComponentType componentType = Type;

    explicit TestConsumer(double demand = 0.0, int defaultPriority = 1)
        : EnergyConsumer(nullptr, Type), demand(demand), defaultPriority(defaultPriority)
    {
    }

    double getRequiredEnergy() const override { return demand; }
    std::string getName() const override { return "Consumer " + std::to_string(int(Type)); }
    std::string getIcon() const override { return "data/textures/icons/consumer.png"; }
    int getDefaultPriority() const override { return defaultPriority; }
    cp::BaseComponent* clone() const override { return new TestConsumer(*this); }

    double demand;
    int defaultPriority;
};

using TestEngine = TestConsumer<cp::ComponentType::Engine>;
using TestShield = TestConsumer<cp::ComponentType::Shield>;

class RecordingPriorityReceiver final : public cp::EnergyConsumer::CallbackReceiver
{
public:
    explicit RecordingPriorityReceiver(std::vector<std::string>& log) : log(log) {}

    void onPriorityChanged(cp::EnergyConsumer& consumer, int priority) override
    {
        log.push_back("onPriorityChanged " + std::to_string(consumer.getType()) + " " + std::to_string(priority));
    }

private:
    std::vector<std::string>& log;
};

class RecordingBonusesReceiver final : public cp::StatsBonuses::ChangeReceiver
{
public:
    explicit RecordingBonusesReceiver(std::vector<std::string>& log) : log(log) {}

    void onBonusesChanged(cp::StatsBonuses&) override { log.push_back("onBonusesChanged"); }

private:
    std::vector<std::string>& log;
};
