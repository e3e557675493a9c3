/*
 * Joins an entity's component events to the client scene's notifications. The receivers are
 * registered in initialize and onSceneChanged; each crew or cargo event then asks
 * sceneOfPlayerCraft whether to pass the change on, so a switch of craft needs no new
 * registration.
 */
#include "UINotifier.h"

#include "Components/Entity.h"
#include "Ildermoor/SceneRendering/IClientPlayer.h"
#include "Scene/IClientScene.h"
#include "Scene/Scene.h"

namespace cp
{

UINotifier::UINotifier(Entity* owner) : BaseComponent(owner, componentType)
{
}

void UINotifier::initialize()
{
    Entity* entity = getEntity();
    if (entity == nullptr)
        return;
    if (auto* crew = entity->tryGet<Crew>())
        crew->receivers.insert(this);
    if (auto* plan = entity->tryGet<Plan>())
        plan->changeReceivers.insert(this);
    if (auto* cargoBay = entity->tryGet<CargoBay>())
        cargoBay->receivers.insert(this);
    if (auto* hangar = entity->tryGet<Hangar>())
        hangar->changedReceivers.insert(this);
    if (auto* shipSystem = entity->tryGet<ShipSystem>())
        shipSystem->receivers.insert(this);
    if (auto* scripts = entity->tryGet<Scripts>())
        scripts->receivers.insert(this);
}

void UINotifier::onSceneChanged(Scene*, Scene* current)
{
    // A null scene means the entity has left without entering another, so there is nothing to
    // register with.
    if (current == nullptr)
        return;
    current->registerEntityAddedReceiver(this);
    current->registerEntityRemovedReceiver(this);
}

BaseComponent* UINotifier::clone() const
{
    return new UINotifier();
}

void UINotifier::onCrewChanged(Crew&, int delta, int profession)
{
    // The event delivers the change before the profession, but the notification takes the
    // profession first.
    if (IClientScene* scene = sceneOfPlayerCraft())
        scene->addCrewNotification(profession, delta);
}

void UINotifier::onCrewReplaced(Crew&)
{
}

void UINotifier::onCargoChanged(CargoBay&, const TradingGood& good, int delta)
{
    if (IClientScene* scene = sceneOfPlayerCraft())
        scene->addCargoNotification(good, delta);
}

IClientScene* UINotifier::sceneOfPlayerCraft() const
{
    // The cast gives null both without a scene and for a scene that is no IClientScene, so one
    // test covers both.
    auto* scene = dynamic_cast<IClientScene*>(getScene());
    if (scene == nullptr)
        return nullptr;
    const IClientPlayer* player = scene->getPlayer();
    if (player == nullptr || player->getCraftIndex() != getEntity()->getIndex())
        return nullptr;
    return scene;
}

} // namespace cp
