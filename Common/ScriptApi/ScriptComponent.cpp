/*
 * Implements the index-based handles that Lua sees as Velocity and Engine, and the ComponentType
 * table of component ids. A constructor call from a script reaches newComponentHandle, which reads
 * the index and builds a handle from it and the calling script; the base constructor takes the
 * scene from that script and checks that the entity exists. Later uses go through getEntity, which
 * searches the scene anew. The type infos and registrars are namespace-scope objects initialised
 * from top to bottom, so each info has to stand above the registrars that name it.
 */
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
    // The cast gives null for a null script as well as for a script of another kind, so one test
    // covers both. Callers get a non-null scene or an exception and need no check of their own.
    const auto* gameScript = dynamic_cast<GameScript*>(script);
    if (gameScript == nullptr || gameScript->scene == nullptr)
        throw std::runtime_error("component can only be created in context of a scene");
    return gameScript->scene;
}

} // namespace

// Throwing here keeps a derived handle from being default constructed, since it would have no
// entity to look up.
ScriptComponent::ScriptComponent()
{
    throw std::runtime_error("invalid usage of entity");
}

// The members are initialised before the body runs, and sceneOfComponentScript throws when it
// finds no scene, so the body can use scene without a null test.
ScriptComponent::ScriptComponent(Script* script, int index, int componentType)
    : index(index), componentType(componentType), scene(sceneOfComponentScript(script))
{
    // This holds for the moment of construction only. The entity can go away later, which is why
    // getEntity may still answer null.
    if (scene->getEntity(index) == nullptr)
        throw std::runtime_error("entity with index " + std::to_string(index) + " doesn't exist");
}

// Index and component type stay as they are, so in another scene the same number names whatever
// entity has that index there, and its existence is not checked again. If the helper throws, the
// assignment is skipped and the old scene stays bound.
void ScriptComponent::setScript(Script* script)
{
    scene = sceneOfComponentScript(script);
}

// Callers have to test the result at each use and should not keep it, because the entity may be
// gone by the next call.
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
    // Position 1 holds the type table that was called, so Velocity(7) arrives with two values and
    // the 7 at position 2. Values after that are not read.
    if (lua_gettop(state) < 2)
        throw std::runtime_error("invalid usage of entity, index required");
    const int index = getInt(state, 2);
    // The handle is built before pushUserObject is entered, so when its constructor throws for a
    // lacking scene or entity, nothing has been pushed yet. The exception goes to
    // guardedConstructor, which wraps this function where it is registered.
    pushUserObject(state, std::make_unique<Handle>(ScriptIndex::getScript(state), index), *scriptTypeInfo<Handle>(),
                   PlacedBy::luaConstructor);
    return 1;
}

// Velocity

ScriptTypeInfo velocityInfo("Velocity", "Vantrel.ScriptVelocityComponent", sizeof(ScriptVelocityComponent),
                            {"", guardedConstructor<ScriptVelocityComponent>},
                            {"", collectUserObject<ScriptVelocityComponent>});
UserObjectMaker<ScriptVelocityComponent> velocityMaker;

// The registrars below take the same function twice, inside the "__index" or "__newindex" entry
// and as a separate argument; one constant for each keeps the two from differing.
const auto velocityIndex = indexProperty<ScriptVelocityComponent, velocityHandle::readProperty>;
const auto velocityNewIndex = newIndexProperty<ScriptVelocityComponent, velocityHandle::writeProperty>;

// The second template argument makes the guard call newComponentHandle, which passes on the index
// that a default-constructed handle would lack.
ScriptConstructorRegistrar
    velocityConstructor(velocityInfo,
                        {"", guardedConstructor<ScriptVelocityComponent, newComponentHandle<ScriptVelocityComponent>>});
ScriptMethodRegistrar velocityAddVelocity(velocityInfo, {"addVelocity", velocityHandle::addVelocity});
ScriptMethodRegistrar velocityAddRotation(velocityInfo, {"addRotation", velocityHandle::addRotation});
ScriptMethodRegistrar velocitySetAngularVelocity(velocityInfo,
                                                 {"setAngularVelocity", velocityHandle::setAngularVelocity});
ScriptGetterRegistrar velocityGetter(velocityInfo, {"__index", velocityIndex}, velocityIndex);
ScriptSetterRegistrar velocitySetter(velocityInfo, {"__newindex", velocityNewIndex}, velocityNewIndex);
// Keep this below the type's other registrars: they run in the order written, so a method added
// after it would be registered behind the end entry.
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
// Engine registers no named methods, only the two property functions, so the end entry follows the
// setter directly.
ScriptMethodRegistrar engineEnd(engineInfo, scriptMethodsEnd);

// ComponentType: every named component type id but RecoilApplyer (504) and
// PlayerNotifier (20102), under the id's own name.

ScriptTypeInfo componentTypeInfo("ComponentType", "Vantrel.ScriptComponentType", 1);

// An id added to cp::ComponentType becomes visible to scripts only when it is also listed here.
constexpr cp::ComponentType scriptedComponentTypes[] = {
    cp::ComponentType::EntityType,
    cp::ComponentType::Position,
    cp::ComponentType::Plan,
    cp::ComponentType::Asleep,
    cp::ComponentType::BoundingSphere,
    cp::ComponentType::BoundingBox,
    cp::ComponentType::Velocity,
    cp::ComponentType::Physics,
    cp::ComponentType::Owner,
    cp::ComponentType::Scripts,
    cp::ComponentType::ScriptCallback,
    cp::ComponentType::Children,
    cp::ComponentType::Intersection,
    cp::ComponentType::BspTree,
    cp::ComponentType::CargoBay,
    cp::ComponentType::Name,
    cp::ComponentType::Crew,
    cp::ComponentType::Durability,
    cp::ComponentType::PlanMaxDurability,
    cp::ComponentType::Title,
    cp::ComponentType::Turrets,
    cp::ComponentType::ControlUnit,
    cp::ComponentType::ShipSystem,
    cp::ComponentType::DockingPositions,
    cp::ComponentType::Hangar,
    cp::ComponentType::StatsBonuses,
    cp::ComponentType::EnergySystem,
    cp::ComponentType::Shield,
    cp::ComponentType::LifeSupport,
    cp::ComponentType::Engine,
    cp::ComponentType::Thrusters,
    cp::ComponentType::HyperspaceEngine,
    cp::ComponentType::Radar,
    cp::ComponentType::Scanners,
    cp::ComponentType::StructuralIntegrity,
    cp::ComponentType::Turret,
    cp::ComponentType::LocalPositioner,
    cp::ComponentType::Weapons,
    cp::ComponentType::ParentEntity,
    cp::ComponentType::PlanMesh,
    cp::ComponentType::TurretMesh,
    cp::ComponentType::ShieldMesh,
    cp::ComponentType::WeaponMesh,
    cp::ComponentType::HangarDoorMesh,
    cp::ComponentType::LootCollectionSound,
    cp::ComponentType::WeaponSound,
    cp::ComponentType::EngineSound,
    cp::ComponentType::ShieldAmbientSound,
    cp::ComponentType::PlacementSounds,
    cp::ComponentType::BlockExplosions,
    cp::ComponentType::TurretExplosions,
    cp::ComponentType::PlanSparks,
    cp::ComponentType::LootParticles,
    cp::ComponentType::WeaponFireGlow,
    cp::ComponentType::Rotation,
    cp::ComponentType::FlickerLights,
    cp::ComponentType::ShadowMap,
    cp::ComponentType::EffectNotifier,
    cp::ComponentType::InstancingNotifier,
    cp::ComponentType::ScannerData,
    cp::ComponentType::UINotifier,
    cp::ComponentType::ScriptUI,
    cp::ComponentType::Tooltip,
    cp::ComponentType::CraftDecay,
    cp::ComponentType::WreckageCreator,
    cp::ComponentType::DroneDeleter,
    cp::ComponentType::EntityTransferrer,
    cp::ComponentType::UnpaidCrewRemover,
    cp::ComponentType::LootCollector,
    cp::ComponentType::DestroyedItemReturner,
    cp::ComponentType::ShipInfoUpdater,
    cp::ComponentType::FactionNotifier,
    cp::ComponentType::MoneyDropper,
    cp::ComponentType::ResourceDropper,
    cp::ComponentType::ColorDropper,
    cp::ComponentType::TurretDropper,
    cp::ComponentType::CargoDropper,
    cp::ComponentType::SystemUpgradeDropper,
    cp::ComponentType::DamageContributors,
    cp::ComponentType::DummyComponent0,
    cp::ComponentType::DummyComponent1,
    cp::ComponentType::DummyComponent2,
    cp::ComponentType::DummyComponent3,
    cp::ComponentType::DummyComponent4,
    cp::ComponentType::DummyComponent5,
};

// The keys take their names from componentName, so the two never differ.
const std::vector<EnumKey>& componentTypeKeys()
{
    // Built by the first call and shared by all later ones; the language makes this initialisation
    // run once, even with several threads.
    static const std::vector<EnumKey> keys = []
    {
        std::vector<EnumKey> made;
        // Plan, for example, becomes the key "Plan" with the number 3.
        for (const cp::ComponentType type : scriptedComponentTypes)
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
// ScriptComponentType is declared in the header without a body and serves only as a tag. Its type
// info is therefore given the size 1, as sizeof would not compile on it.
ScriptAPITypeRegistrar<ScriptComponentType> componentTypeInScripts(ScriptAPILayer::Common, 24);

} // namespace

// These specialisations stand outside the unnamed namespace because the headers declare them for
// other files, which cannot name the infos themselves. They only hand out an address, which is
// valid even before the info has been initialised; reading through it is not.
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
