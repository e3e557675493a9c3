// Turns the crew and cargo changes of the local player's craft into HUD
// notifications: while the entity is in a scene that shows the game
// (IClientScene) and is the craft that the scene's player flies (compared by
// entity index on every event, nothing kept), a crew change reaches
// IClientScene::addCrewNotification (profession, delta) and a cargo change
// addCargoNotification (good, amount). Anywhere else nothing happens.
//
// Connection: initialize joins the receivers of the entity's cp::Crew,
// cp::Plan, cp::CargoBay, cp::Hangar, cp::ShipSystem and cp::Scripts, in that
// order, skipping those the entity lacks; only the crew and cargo events do
// anything. onSceneChanged registers for the scene's entity-added and
// entity-removed notices, which do nothing here (the scene's
// std::runtime_error when the entity is not in that scene).
//
// A clone is a fresh component without entity or connection. No stored form.
//
// Threads: the scene's thread only.
#pragma once

#include "Components/BaseComponent.h"
#include "Components/CargoBay.h"
#include "Components/Crew.h"
#include "Components/Hangar.h"
#include "Components/Plan.h"
#include "Components/Scripts.h"
#include "Components/ShipSystem.h"

class IClientScene;

namespace cp
{

class UINotifier final : public BaseComponent,
                         public Crew::ChangedCallbackReceiver,
                         public Plan::ChangeCallbackReceiver,
                         public CargoBay::CallbackReceiver,
                         public Hangar::ChangedCallbackReceiver,
                         public ShipSystem::CallbackReceiver,
                         public Scripts::CallbackReceiver
{
public:
    static constexpr ComponentType componentType = ComponentType::UINotifier;

    explicit UINotifier(Entity* owner = nullptr);

    void initialize() override;
    void onSceneChanged(Scene* previous, Scene* current) override;
    BaseComponent* clone() const override;

    void onCrewChanged(Crew& crew, int delta, int profession) override;
    void onCrewReplaced(Crew& crew) override;
    void onCargoChanged(CargoBay& bay, const TradingGood& good, int delta) override;

private:
    // The scene that shows the game when the entity is the craft of its
    // player; null otherwise.
    IClientScene* sceneOfPlayerCraft() const;
};

} // namespace cp
