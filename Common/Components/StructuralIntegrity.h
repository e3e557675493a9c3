// The field of the integrity field generators: every block whose box overlaps
// a generator's box grown 9.375 times is protected, and the plan's damage
// handling asks isProtected before it lowers a block's durability. The
// protection holds with a probability equal to the energy factor.
//
// The list is rebuilt on every plan change; receivers hear only of a list
// that changed. Stored forms: the consumer part only.
// Threads: the main thread; isProtected draws from the calling thread's engine.
#pragma once

#include "Components/EnergyConsumer.h"
#include "Components/Plan.h"

#include <set>
#include <vector>

namespace cp
{

class StructuralIntegrity final : public EnergyConsumer, public Plan::ChangeCallbackReceiver
{
public:
    static constexpr ComponentType componentType = ComponentType::StructuralIntegrity;
    static constexpr int generatorType = 53;
    static constexpr float fieldScale = 9.375f;

    class CallbackReceiver
    {
    public:
        virtual void onIntegrityChanged(const StructuralIntegrity& integrity) = 0;
    };

    explicit StructuralIntegrity(Entity* owner = nullptr);

    void initialize() override;
    BaseComponent* clone() const override;

    double getRequiredEnergy() const override { return requiredEnergy; }
    std::string getName() const override { return "Integrity"; }
    std::string getIcon() const override { return "data/textures/icons/integrity.png"; }
    int getDefaultPriority() const override { return 3; }

    void onBlockPlanChanged(Plan& plan) override;

    bool isProtected(int blockIndex) const;
    void notifyIntegrityChanged();

    std::set<CallbackReceiver*> receivers;
    // Ascending, without duplicates.
    std::vector<int> protectedBlocks;
    double requiredEnergy = 0.0;

private:
    StructuralIntegrity(const StructuralIntegrity& other);

    std::vector<int> findProtectedBlocks(const Plan& plan) const;
};

} // namespace cp
