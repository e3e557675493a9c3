// Starts the flash of blocks that come under the entity's integrity field:
// every recomputed field list (cp::StructuralIntegrity tells its receivers)
// reaches the structural-integrity effect of the scene that shows the game
// (IClientScene), which animates the newly covered blocks. In any other
// scene, or where the scene has no such effect, nothing happens.
//
// Connection: initialize joins the receivers of the entity's
// cp::StructuralIntegrity once, when it has one. A clone keeps the entity
// reference and has no connection. No stored form.
//
// Threads: the scene's thread only.
#pragma once

#include "Components/BaseComponent.h"
#include "Components/StructuralIntegrity.h"

namespace cp
{

class EffectNotifier final : public BaseComponent, public StructuralIntegrity::CallbackReceiver
{
public:
    static constexpr ComponentType componentType = ComponentType::EffectNotifier;

    explicit EffectNotifier(Entity* owner = nullptr);

    void initialize() override;
    BaseComponent* clone() const override;

    void onIntegrityChanged(const StructuralIntegrity& integrity) override;
};

} // namespace cp
