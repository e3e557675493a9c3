/*
 * Gives an entity descriptor the client components that belong to the logic components it already
 * holds. Each rule tests for a logic component of one exact class and passes a list of ids to a
 * helper, which has the factory make each one and adds it to the descriptor. Ids that the factory
 * cannot make are reported and passed over, so decoration carries on without them. The rules are
 * independent, and one descriptor may match several.
 */
#include "EntityDecoration.h"

#include "Components/CargoBay.h"
#include "Components/Crew.h"
#include "Components/EnergySystem.h"
#include "Components/Engine.h"
#include "Components/EntityDescriptor.h"
#include "Components/EntityType.h"
#include "Components/Plan.h"
#include "Components/Shield.h"
#include "Components/StructuralIntegrity.h"
#include "Components/Turret.h"
#include "Components/Weapons.h"
#include "Ildermoor/SceneRendering/ClientComponentFactory.h"

#include <initializer_list>
#include <iostream>
#include <memory>
#include <mutex>
#include <set>
#include <typeinfo>

namespace cp
{

namespace
{

// Whether the component under T's id is a T itself, not a class derived
// from it or another class under the same id.
template <typename T> bool holdsExactly(const EntityDescriptor& descriptor)
{
    const auto& components = descriptor.getComponents();
    const auto found = components.find(int(T::componentType));
    // The end check comes first, so a missing id is never dereferenced. On the dereferenced object
    // typeid gives the dynamic class, which is what tells a derived class from T.
    return found != components.end() && typeid(*found->second) == typeid(T);
}

// One line per id and process: a descriptor is decorated for every entity.
void reportMissingClientComponent(ComponentType type)
{
    static std::mutex reportedLock;
    static std::set<ComponentType> reported;
    const std::lock_guard<std::mutex> lock(reportedLock);
    // insert reports false for an id already in the set. The lock is held until the function
    // returns, so it covers the output below as well.
    if (!reported.insert(type).second)
        return;
    std::cout << "Client component " << type << " (" << int(type) << ") cannot be made yet; entities go without it"
              << std::endl;
}

void addClientComponents(EntityDescriptor& descriptor, std::initializer_list<ComponentType> types)
{
    for (const ComponentType type : types)
    {
        // The made component is freed at the end of each pass; the descriptor keeps its own copy.
        const std::unique_ptr<BaseComponent> made(makeClientComponent(int(type)));
        if (made)
            descriptor.addComponent(*made);
        else
            reportMissingClientComponent(type);
    }
}

bool castsShadow(int entityType)
{
    constexpr int ship = 1;
    constexpr int station = 3;
    constexpr int wreckage = 6;
    return entityType == wreckage || entityType == ship || entityType == station;
}

} // namespace

void decorateEntityDescriptor(EntityDescriptor& descriptor)
{
    if (holdsExactly<Plan>(descriptor))
        addClientComponents(descriptor, {ComponentType::PlanMesh, ComponentType::HangarDoorMesh,
                                         ComponentType::BlockExplosions, ComponentType::PlacementSounds});
    if (holdsExactly<Engine>(descriptor))
        addClientComponents(descriptor, {ComponentType::EngineSound});
    // One condition for three classes: a descriptor that holds all of them has the notifier made
    // once, not three times.
    if (holdsExactly<Crew>(descriptor) || holdsExactly<CargoBay>(descriptor) || holdsExactly<EnergySystem>(descriptor))
        addClientComponents(descriptor, {ComponentType::UINotifier});
    if (holdsExactly<Turret>(descriptor))
        addClientComponents(descriptor, {ComponentType::TurretMesh});
    if (holdsExactly<Weapons>(descriptor))
        addClientComponents(descriptor,
                            {ComponentType::WeaponMesh, ComponentType::WeaponSound, ComponentType::WeaponFireGlow});
    if (holdsExactly<Shield>(descriptor))
        addClientComponents(descriptor, {ComponentType::ShieldMesh, ComponentType::ShieldAmbientSound});
    if (holdsExactly<StructuralIntegrity>(descriptor))
        addClientComponents(descriptor, {ComponentType::EffectNotifier});
    // The lookup throws when there is no entity type, and the tooltip below is then not added
    // either.
    if (castsShadow(descriptor.get<EntityType>().getEntityType()))
        addClientComponents(descriptor, {ComponentType::ShadowMap});
    addClientComponents(descriptor, {ComponentType::Tooltip});
}

} // namespace cp
