/*
 * Maps component ids to newly allocated client objects and hands that mapping, together with the
 * descriptor decoration, to the hook registry. Control starts at the file-scope constant at the
 * bottom: its constructor runs during static initialisation and installs both functions, and
 * component creation later calls back into the switch.
 */
#include "ClientComponentFactory.h"

#include "Components/BlockExplosions.h"
#include "Components/ClientComponentMakers.h"
#include "Components/ClientHooks.h"
#include "Ildermoor/SceneRendering/ClientControlUnit.h"
#include "Ildermoor/SceneRendering/ClientScripts.h"
#include "Ildermoor/SceneRendering/Effects/EffectNotifier.h"
#include "Ildermoor/SceneRendering/EntityDecoration.h"
#include "Ildermoor/SceneRendering/Craft/HangarDoorMesh.h"
#include "Ildermoor/SceneRendering/Blocks/PlanMesh.h"
#include "Ildermoor/SceneRendering/Rotation.h"
#include "Ildermoor/SceneRendering/Shadows/ShadowMap.h"
#include "Ildermoor/SceneRendering/Craft/ShieldMesh.h"
#include "Ildermoor/SceneRendering/Tooltip.h"
#include "Ildermoor/SceneRendering/Craft/TurretMesh.h"
#include "Ildermoor/SceneRendering/UINotifier.h"
#include "Ildermoor/SceneRendering/Craft/WeaponFireGlow.h"
#include "Ildermoor/SceneRendering/Craft/WeaponMesh.h"

namespace cp
{

// A new component class needs a case here as well as its include; without the case its id ends in
// the default and gives null.
BaseComponent* makeClientComponent(int type)
{
    switch (ComponentType(type))
    {
    case ComponentType::Scripts:
        return new ClientScripts();
    case ComponentType::ControlUnit:
        return new ClientControlUnit();
    case ComponentType::PlanMesh:
        return new PlanMesh();
    case ComponentType::TurretMesh:
        return new TurretMesh();
    case ComponentType::ShieldMesh:
        return new ShieldMesh();
    case ComponentType::WeaponMesh:
        return new WeaponMesh();
    case ComponentType::HangarDoorMesh:
        return new HangarDoorMesh();
    case ComponentType::WeaponSound:
    case ComponentType::EngineSound:
    case ComponentType::ShieldAmbientSound:
    case ComponentType::PlacementSounds:
        // These ids go on as the plain number, and the answer is returned unchecked, so a null
        // from a maker reaches the caller as null.
        return makeWithClientComponentMaker(type);
    case ComponentType::BlockExplosions:
        return new BlockExplosions();
    case ComponentType::WeaponFireGlow:
        return new WeaponFireGlow();
    case ComponentType::Rotation:
        return new Rotation();
    case ComponentType::ShadowMap:
        return new ShadowMap();
    case ComponentType::EffectNotifier:
        return new EffectNotifier();
    case ComponentType::UINotifier:
        return new UINotifier();
    case ComponentType::Tooltip:
        return new Tooltip();
    default:
        return nullptr;
    }
}

namespace
{

// The client's part of every entity, from the first line of main on.
// Scripts need no hook of their own: the craft descriptors ask the factory
// for them.
class ClientHooksInstaller
{
public:
    ClientHooksInstaller()
    {
        ClientHooks hooks;
        hooks.createComponent = makeClientComponent;
        hooks.addClientComponents = decorateEntityDescriptor;
        installClientHooks(hooks);
    }
};

// Nothing reads this constant; it exists for its constructor, and removing it would leave the
// hooks uninstalled. The order of static initialisation across source files is unspecified, so
// static constructors elsewhere must not count on the hooks being there.
const ClientHooksInstaller clientHooksInstaller;

} // namespace

} // namespace cp
