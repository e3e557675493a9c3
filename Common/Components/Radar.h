// The radar's reach: the base of 14 boosted by the radar reach bonus, and a
// secondary reach that only bonuses give. Both are 0 until the entity's
// bonuses first report; users read the fields directly.
//
// No stored form, no update. Threads: the scene's thread only.
#pragma once

#include "Components/BaseComponent.h"
#include "Components/StatsBonuses.h"

namespace cp
{

class Radar final : public BaseComponent, public StatsBonuses::ChangeReceiver
{
public:
    static constexpr ComponentType componentType = ComponentType::Radar;

    explicit Radar(Entity* owner = nullptr);

    void initialize() override;
    BaseComponent* clone() const override;
    void onBonusesChanged(StatsBonuses& bonuses) override;

    double getBaseReach() const { return baseReach; }

    float baseReach = 14.0f;
    float reach = 0.0f;
    float secondaryReach = 0.0f;

private:
    Radar(const Radar& other);
};

} // namespace cp
