/*
 * Passes changes of an entity's structural integrity on to the scene's effect, which animates
 * them. It works only after initialize has registered it as a receiver.
 */
#include "EffectNotifier.h"

#include "Components/Entity.h"
#include "Ildermoor/SceneRendering/Effects/StructuralIntegrityEffect.h"
#include "Scene/IClientScene.h"
#include "Scene/Scene.h"

namespace cp
{

EffectNotifier::EffectNotifier(Entity* owner) : BaseComponent(owner, componentType)
{
}

void EffectNotifier::initialize()
{
    if (getEntity() == nullptr)
        return;
    if (auto* integrity = getEntity()->tryGet<StructuralIntegrity>())
        integrity->receivers.insert(this);
}

BaseComponent* EffectNotifier::clone() const
{
    // The copy is not registered; it needs its own initialize.
    return new EffectNotifier(getEntity());
}

void EffectNotifier::onIntegrityChanged(const StructuralIntegrity& integrity)
{
    // The cast yields null for a missing scene as well as for one that shows nothing.
    auto* scene = dynamic_cast<IClientScene*>(getScene());
    if (scene == nullptr)
        return;
    if (StructuralIntegrityEffect* effect = scene->getStructuralIntegrityEffect())
        effect->addAnimation(integrity);
}

} // namespace cp
