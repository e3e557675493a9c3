// The sounds of building: a block added to the entity's plan plays "place"
// at the block's centre in the world (heard within 200 units, volume 1); a
// turret added to its turrets plays a random member of
// "interface/place_turret1" to "3" at the turret's position (the group's
// range 200 and volume 0.5). Removals make no sound.
//
// initialize joins the build receivers of the entity's cp::Plan and the
// added receivers of its cp::Turrets, each when the entity has it; the
// receivers stay joined for the component's life, which is the entity's.
// Every sound needs the entity's cp::Position ("Component Position not
// found" and std::runtime_error otherwise); without a sound system (before
// the client made it) they are skipped. No update, no stored form; a clone
// has no entity.
//
// Threads: the scene's thread, which is the main thread.
#pragma once

#include "Components/BaseComponent.h"
#include "Components/Plan.h"
#include "Components/Turrets.h"

namespace cp
{

class PlacementSounds final : public BaseComponent,
                              public Plan::BuildCallbackReceiver,
                              public Turrets::AddedCallbackReceiver
{
public:
    static constexpr ComponentType componentType = ComponentType::PlacementSounds;

    static constexpr float placeRange = 200.0f;

    explicit PlacementSounds(Entity* owner = nullptr);

    void initialize() override;
    BaseComponent* clone() const override;

    void onBlockAdded(Plan& plan, BlockPlanItem& item) override;
    void onTurretAdded(Turrets& turrets, Turret& turret) override;
};

} // namespace cp
