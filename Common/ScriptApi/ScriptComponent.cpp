#include "ScriptComponent.h"

#include "Components/ComponentType.h"
#include "Components/Entity.h"
#include "Scene/Scene.h"
#include "ScriptApi/ScriptEngineComponent.h"
#include "ScriptApi/ScriptVelocityComponent.h"
#include "Scripting/ConstructorGuard.h"
#include "Scripting/EnumLookup.h"
#include "Scripting/GameScript.h"
#include "Scripting/NumberArguments.h"
#include "Scripting/PropertyDispatch.h"
#include "Scripting/ScriptAPIContents.h"
#include "Scripting/ScriptConstructorRegistrar.h"
#include "Scripting/ScriptGetterRegistrar.h"
#include "Scripting/ScriptIndex.h"
#include "Scripting/ScriptMethodRegistrar.h"
#include "Scripting/ScriptSetterRegistrar.h"
#include "Scripting/UserObjectMaker.h"

#include <lua.hpp>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Scripting;

namespace
{

// The scene of the script when it is a game script that has one.
Scene* sceneOfComponentScript(Script* script)
{
    const auto* gameScript = dynamic_cast<GameScript*>(script);
    if (gameScript == nullptr || gameScript->scene == nullptr)
        throw std::runtime_error("component can only be created in context of a scene");
    return gameScript->scene;
}

} // namespace

ScriptComponent::ScriptComponent()
{
    throw std::runtime_error("invalid usage of entity");
}

ScriptComponent::ScriptComponent(Script* script, int index, int componentType)
    : index(index), componentType(componentType), scene(sceneOfComponentScript(script))
{
    if (scene->getEntity(index) == nullptr)
        throw std::runtime_error("entity with index " + std::to_string(index) + " doesn't exist");
}

void ScriptComponent::setScript(Script* script)
{
    scene = sceneOfComponentScript(script);
}

Entity* ScriptComponent::getEntity() const
{
    return scene != nullptr ? scene->getEntity(index) : nullptr;
}

namespace
{

// The constructor of both handle types: Velocity(i) and Velocity:new(i) give
// the index at position 2; Velocity.new(i) gives it at 1 and so has none.
template <typename Handle> int newComponentHandle(lua_State* state)
{
    if (lua_gettop(state) < 2)
        throw std::runtime_error("invalid usage of entity, index required");
    const int index = getInt(state, 2);
    pushUserObject(state, std::make_unique<Handle>(ScriptIndex::getScript(state), index), *scriptTypeInfo<Handle>(),
                   PlacedBy::luaConstructor);
    return 1;
}

// Velocity

ScriptTypeInfo velocityInfo("Velocity", "Vantrel.ScriptVelocityComponent", sizeof(ScriptVelocityComponent),
                            {"", guardedConstructor<ScriptVelocityComponent>},
                            {"", collectUserObject<ScriptVelocityComponent>});
UserObjectMaker<ScriptVelocityComponent> velocityMaker;

const auto velocityIndex = indexProperty<ScriptVelocityComponent, velocityHandle::readProperty>;
const auto velocityNewIndex = newIndexProperty<ScriptVelocityComponent, velocityHandle::writeProperty>;

ScriptConstructorRegistrar
    velocityConstructor(velocityInfo,
                        {"", guardedConstructor<ScriptVelocityComponent, newComponentHandle<ScriptVelocityComponent>>});
ScriptMethodRegistrar velocityAddVelocity(velocityInfo, {"addVelocity", velocityHandle::addVelocity});
ScriptMethodRegistrar velocityAddRotation(velocityInfo, {"addRotation", velocityHandle::addRotation});
ScriptMethodRegistrar velocitySetAngularVelocity(velocityInfo,
                                                 {"setAngularVelocity", velocityHandle::setAngularVelocity});
ScriptGetterRegistrar velocityGetter(velocityInfo, {"__index", velocityIndex}, velocityIndex);
ScriptSetterRegistrar velocitySetter(velocityInfo, {"__newindex", velocityNewIndex}, velocityNewIndex);
ScriptMethodRegistrar velocityEnd(velocityInfo, scriptMethodsEnd);

// Engine

ScriptTypeInfo engineInfo("Engine", "Vantrel.ScriptEngineComponent", sizeof(ScriptEngineComponent),
                          {"", guardedConstructor<ScriptEngineComponent>},
                          {"", collectUserObject<ScriptEngineComponent>});
UserObjectMaker<ScriptEngineComponent> engineMaker;

const auto engineIndex = indexProperty<ScriptEngineComponent, engineHandle::readProperty>;
const auto engineNewIndex = newIndexProperty<ScriptEngineComponent, engineHandle::writeProperty>;

ScriptConstructorRegistrar
    engineConstructor(engineInfo,
                      {"", guardedConstructor<ScriptEngineComponent, newComponentHandle<ScriptEngineComponent>>});
ScriptGetterRegistrar engineGetter(engineInfo, {"__index", engineIndex}, engineIndex);
ScriptSetterRegistrar engineSetter(engineInfo, {"__newindex", engineNewIndex}, engineNewIndex);
ScriptMethodRegistrar engineEnd(engineInfo, scriptMethodsEnd);

// ComponentType: every named component type id but RecoilApplyer (504) and
// PlayerNotifier (20102), under the id's own name.

ScriptTypeInfo componentTypeInfo("ComponentType", "Vantrel.ScriptComponentType", 1);

using cp::ComponentType;
constexpr ComponentType scriptedComponentTypes[] = {
    ComponentType::EntityType,
    ComponentType::Position,
    ComponentType::Plan,
    ComponentType::Asleep,
    ComponentType::BoundingSphere,
    ComponentType::BoundingBox,
    ComponentType::Velocity,
    ComponentType::Physics,
    ComponentType::Owner,
    ComponentType::Scripts,
    ComponentType::ScriptCallback,
    ComponentType::Children,
    ComponentType::Intersection,
    ComponentType::BspTree,
    ComponentType::CargoBay,
    ComponentType::Name,
    ComponentType::Crew,
    ComponentType::Durability,
    ComponentType::PlanMaxDurability,
    ComponentType::Title,
    ComponentType::Turrets,
    ComponentType::ControlUnit,
    ComponentType::ShipSystem,
    ComponentType::DockingPositions,
    ComponentType::Hangar,
    ComponentType::StatsBonuses,
    ComponentType::EnergySystem,
    ComponentType::Shield,
    ComponentType::LifeSupport,
    ComponentType::Engine,
    ComponentType::Thrusters,
    ComponentType::HyperspaceEngine,
    ComponentType::Radar,
    ComponentType::Scanners,
    ComponentType::StructuralIntegrity,
    ComponentType::Turret,
    ComponentType::LocalPositioner,
    ComponentType::Weapons,
    ComponentType::ParentEntity,
    ComponentType::PlanMesh,
    ComponentType::TurretMesh,
    ComponentType::ShieldMesh,
    ComponentType::WeaponMesh,
    ComponentType::HangarDoorMesh,
    ComponentType::LootCollectionSound,
    ComponentType::WeaponSound,
    ComponentType::EngineSound,
    ComponentType::ShieldAmbientSound,
    ComponentType::PlacementSounds,
    ComponentType::BlockExplosions,
    ComponentType::TurretExplosions,
    ComponentType::PlanSparks,
    ComponentType::LootParticles,
    ComponentType::WeaponFireGlow,
    ComponentType::Rotation,
    ComponentType::FlickerLights,
    ComponentType::ShadowMap,
    ComponentType::EffectNotifier,
    ComponentType::InstancingNotifier,
    ComponentType::ScannerData,
    ComponentType::UINotifier,
    ComponentType::ScriptUI,
    ComponentType::Tooltip,
    ComponentType::CraftDecay,
    ComponentType::WreckageCreator,
    ComponentType::DroneDeleter,
    ComponentType::EntityTransferrer,
    ComponentType::UnpaidCrewRemover,
    ComponentType::LootCollector,
    ComponentType::DestroyedItemReturner,
    ComponentType::ShipInfoUpdater,
    ComponentType::FactionNotifier,
    ComponentType::MoneyDropper,
    ComponentType::ResourceDropper,
    ComponentType::ColorDropper,
    ComponentType::TurretDropper,
    ComponentType::CargoDropper,
    ComponentType::SystemUpgradeDropper,
    ComponentType::DamageContributors,
    ComponentType::DummyComponent0,
    ComponentType::DummyComponent1,
    ComponentType::DummyComponent2,
    ComponentType::DummyComponent3,
    ComponentType::DummyComponent4,
    ComponentType::DummyComponent5,
};

// The keys take their names from componentName, so the two never differ.
const std::vector<EnumKey>& componentTypeKeys()
{
    static const std::vector<EnumKey> keys = []
    {
        std::vector<EnumKey> made;
        for (const ComponentType type : scriptedComponentTypes)
            made.emplace_back(cp::componentName(type), int64_t(type));
        return made;
    }();
    return keys;
}

int componentTypeIndex(lua_State* state)
{
    return lookUpEnumKey(state, componentTypeInfo.name, componentTypeKeys());
}

ScriptMethodRegistrar componentTypeIndexMethod(componentTypeInfo, {"__index", componentTypeIndex});
ScriptMethodRegistrar componentTypeEnd(componentTypeInfo, scriptMethodsEnd);

ScriptAPITypeRegistrar<ScriptVelocityComponent> velocityInScripts(ScriptAPILayer::Common, 26);
ScriptAPITypeRegistrar<ScriptEngineComponent> engineInScripts(ScriptAPILayer::Common, 27);
ScriptAPITypeRegistrar<ScriptComponentType> componentTypeInScripts(ScriptAPILayer::Common, 24);

} // namespace

template <> ScriptTypeInfo* scriptTypeInfo<ScriptVelocityComponent>()
{
    return &velocityInfo;
}

template <> ScriptTypeInfo* scriptTypeInfo<ScriptEngineComponent>()
{
    return &engineInfo;
}

template <> ScriptTypeInfo* scriptTypeInfo<ScriptComponentType>()
{
    return &componentTypeInfo;
}
