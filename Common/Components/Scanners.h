// Five scanner reach queries, each a fixed base boosted by the scanner reach
// bonus of the entity's bonuses (the plain base without them).
//
// No fields, no stored form, no update. Threads: the scene's thread only.
#pragma once

#include "Components/BaseComponent.h"

namespace cp
{

class Scanners final : public BaseComponent
{
public:
    static constexpr ComponentType componentType = ComponentType::Scanners;

    explicit Scanners(Entity* owner = nullptr);

    BaseComponent* clone() const override;

    float getScannerReach1() const { return boosted(1000.0f); }
    float getScannerReach2() const { return boosted(500.0f); }
    float getScannerReach3() const { return boosted(500.0f); }
    float getScannerReach4() const { return boosted(500.0f); }
    float getScannerReach5() const { return boosted(50.0f); }

private:
    Scanners(const Scanners& other) = default;

    float boosted(float base) const;
};

} // namespace cp
