/*
 * Implements the script handle for a scene entity and registers it with Lua, together with
 * getParentEntity and two enum tables. A handle is an index plus a scene, and its accesses from
 * Lua end in getEntity(), which asks the scene for that index again. Registration happens while
 * the static objects of this file are constructed, from top to bottom, so a type's info object has
 * to come first and its end marker after its other entries. The functions behind the methods live
 * in the family namespaces and get back to the entity through checkEntity.
 */
#include "ScriptEntity.h"

#include "Components/Entity.h"
#include "Scene/Scene.h"
#include "ScriptApi/ScriptEntityAccess.h"
#include "ScriptApi/ScriptEntityBonuses.h"
#include "ScriptApi/ScriptEntityCrew.h"
#include "ScriptApi/ScriptEntityDocking.h"
#include "ScriptApi/ScriptEntityPlanMethods.h"
#include "ScriptApi/ScriptEntityProperties.h"
#include "ScriptApi/ScriptEntityScripts.h"
#include "ScriptApi/ScriptEntityShields.h"
#include "ScriptApi/ScriptEntityTurrets.h"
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

using namespace Scripting;

namespace
{

// Shared by two checks: a script without a scene and an entity without one fail with the same
// text.
const char* const entitySceneRequired = "entity can only be created in context of a scene";

// The scene of the script when it is a game script that has one.
Scene* sceneOfEntityScript(Script* script)
{
    // The cast gives null both for a null script and for one that is no GameScript, so the test
    // below covers those cases along with a missing scene.
    const auto* gameScript = dynamic_cast<GameScript*>(script);
    if (gameScript == nullptr || gameScript->scene == nullptr)
        throw std::runtime_error(entitySceneRequired);
    return gameScript->scene;
}

} // namespace

ScriptEntity::ScriptEntity()
{
    // Keeps a default-constructed handle from existing, since index 0 without a scene would name
    // no entity. The constructor still has to be there for code that default-constructs the type.
    throw std::runtime_error("invalid usage of entity");
}

ScriptEntity::ScriptEntity(int index, Scene* scene) : index(index), scene(scene)
{
}

// Copies the index and the scene out of the entity and keeps no pointer to it, so the handle may
// outlive the entity.
ScriptEntity::ScriptEntity(const Entity& entity) : index(entity.getIndex()), scene(entity.getScene())
{
    // Tests the member, which the initializer list has already filled. Unlike the constructor that
    // takes a script, this one does not ask the scene whether the index can be found.
    if (scene == nullptr)
        throw std::runtime_error(entitySceneRequired);
}

// The scene is resolved in the initializer list and throws there when it is missing, so the body
// can use it without a null test.
ScriptEntity::ScriptEntity(Script* script, int index) : index(index), scene(sceneOfEntityScript(script))
{
    // Turns a wrong index into an error at construction. Index 42 in a scene without such an
    // entity gives "entity with index 42 doesn't exist". The entity may still vanish later, which
    // is what valid() is for.
    if (scene->getEntity(index) == nullptr)
        throw std::runtime_error("entity with index " + std::to_string(index) + " doesn't exist");
}

// Goes through the virtual getEntity(), so a derived handle that finds its entity differently gets
// a matching answer here.
bool ScriptEntity::valid() const
{
    return getEntity() != nullptr;
}

void ScriptEntity::setScript(Script* script)
{
    // If the script has no scene, the throw comes before the assignment and the handle keeps its
    // old scene. The index stays as it is and is not looked up here; the next valid() tells
    // whether the new scene has it.
    scene = sceneOfEntityScript(script);
}

Entity* ScriptEntity::getEntity() const
{
    // A null scene can come from the unchecked constructor or from a write to the public member;
    // the other constructors refuse it. Such a handle counts as one whose entity is gone.
    return scene != nullptr ? scene->getEntity(index) : nullptr;
}

namespace
{

// Has to be defined before newEntity and the registrars, which refer to it. For that reason the
// constructor entry given here cannot name newEntity yet; entityConstructor supplies the one that
// does.
ScriptTypeInfo entityInfo("Entity", "Vantrel.ScriptEntity", sizeof(ScriptEntity),
                          {"", guardedConstructor<ScriptEntity>}, {"", collectUserObject<ScriptEntity>});
UserObjectMaker<ScriptEntity> entityMaker;

// Runs inside guardedConstructor, so the exceptions thrown here and in the ScriptEntity
// constructor are left to that wrapper.
int newEntity(lua_State* state)
{
    // Position 1 is the value the constructor was called on, so the index is the second argument.
    // Entity() arrives with one value and stops here, while Entity(nil) has two and is left to
    // getInt.
    if (lua_gettop(state) < 2)
        throw std::runtime_error("invalid usage of entity, index required");
    const int index = getInt(state, 2);
    // The handle is complete before pushUserObject is called. If the script has no scene or the
    // entity doesn't exist, the constructor throws and no user object is pushed.
    pushUserObject(state, std::make_unique<ScriptEntity>(ScriptIndex::getScript(state), index), entityInfo,
                   PlacedBy::luaConstructor);
    return 1;
}

// Named once because the registrars below take the same function twice, inside the "__index" or
// "__newindex" entry and again as a separate argument. Both places must agree, or a property would
// behave differently depending on the way it is reached.
const auto entityPropertyIndex = indexProperty<ScriptEntity, readEntityProperty>;
const auto entityPropertyNewIndex = newIndexProperty<ScriptEntity, writeEntityProperty>;

// This object and the registrars after it are not used by name again; constructing them is what
// makes the entries. Deleting one that looks unused takes its method away from scripts.
ScriptConstructorRegistrar entityConstructor(entityInfo, {"", guardedConstructor<ScriptEntity, newEntity>});
// The methods in the order scripts list them; each family's functions live in
// a file of their own, its registrars stay here so that they keep this order.
// Plan, durability and geometry.
ScriptMethodRegistrar entityHasComponent(entityInfo, {"hasComponent", entityPlan::hasComponent});
// An entry pairs the name scripts use with the address of a plain function. Such addresses are
// fixed before static objects are constructed, so it doesn't matter when the other files
// initialise theirs.
ScriptMethodRegistrar entityGetNearestDistance(entityInfo, {"getNearestDistance", entityPlan::getNearestDistance});
ScriptMethodRegistrar entitySetPlan(entityInfo, {"setPlan", entityPlan::setPlan});
ScriptMethodRegistrar entityGetPlan(entityInfo, {"getPlan", entityPlan::getPlan});
ScriptMethodRegistrar entityGetUndamagedPlanMoneyValue(entityInfo, {"getUndamagedPlanMoneyValue",
                                                                    entityPlan::getUndamagedPlanMoneyValue});
ScriptMethodRegistrar entityGetUndamagedPlanResourceValue(entityInfo, {"getUndamagedPlanResourceValue",
                                                                       entityPlan::getUndamagedPlanResourceValue});
ScriptMethodRegistrar entityGetPlanMoneyValue(entityInfo, {"getPlanMoneyValue", entityPlan::getPlanMoneyValue});
ScriptMethodRegistrar entityGetPlanResourceValue(entityInfo,
                                                 {"getPlanResourceValue", entityPlan::getPlanResourceValue});
ScriptMethodRegistrar entityHeal(entityInfo, {"heal", entityPlan::heal});
ScriptMethodRegistrar entityInflictDamage(entityInfo, {"inflictDamage", entityPlan::inflictDamage});
ScriptMethodRegistrar entityDestroyBlock(entityInfo, {"destroyBlock", entityPlan::destroyBlock});
ScriptMethodRegistrar entityDestroy(entityInfo, {"destroy", entityPlan::destroy});
ScriptMethodRegistrar entitySetAccumulatingBlockHealth(entityInfo, {"setAccumulatingBlockHealth",
                                                                    entityPlan::setAccumulatingBlockHealth});
ScriptMethodRegistrar entityGetBoundingBox(entityInfo, {"getBoundingBox", entityPlan::getBoundingBox});
ScriptMethodRegistrar entityGetBoundingSphere(entityInfo, {"getBoundingSphere", entityPlan::getBoundingSphere});
ScriptMethodRegistrar entityMoveBy(entityInfo, {"moveBy", entityPlan::moveBy});
// Stat bonuses.
ScriptMethodRegistrar entityGetBoostedValue(entityInfo, {"getBoostedValue", entityBonuses::getBoostedValue});
// Traced for entity:addMultiplier(StatsBonuses.Velocity, 1.5): the handle is at position 1, the
// enum lookup has put 8 at position 2, and the factor 1.5 is at position 3.
ScriptMethodRegistrar entityAddBaseMultiplier(entityInfo, {"addBaseMultiplier", entityBonuses::addBaseMultiplier});
ScriptMethodRegistrar entityAddMultiplier(entityInfo, {"addMultiplier", entityBonuses::addMultiplier});
ScriptMethodRegistrar entityAddMultiplyableBias(entityInfo,
                                                {"addMultiplyableBias", entityBonuses::addMultiplyableBias});
ScriptMethodRegistrar entityAddAbsoluteBias(entityInfo, {"addAbsoluteBias", entityBonuses::addAbsoluteBias});
// The keyed variants take the caller's key between stat and value, which moves the value from
// position 3 to 4.
ScriptMethodRegistrar entityAddKeyedBaseMultiplier(entityInfo,
                                                   {"addKeyedBaseMultiplier", entityBonuses::addKeyedBaseMultiplier});
ScriptMethodRegistrar entityAddKeyedMultiplier(entityInfo, {"addKeyedMultiplier", entityBonuses::addKeyedMultiplier});
ScriptMethodRegistrar entityAddKeyedMultiplyableBias(entityInfo, {"addKeyedMultiplyableBias",
                                                                  entityBonuses::addKeyedMultiplyableBias});
ScriptMethodRegistrar entityAddKeyedAbsoluteBias(entityInfo,
                                                 {"addKeyedAbsoluteBias", entityBonuses::addKeyedAbsoluteBias});
ScriptMethodRegistrar entityRemoveBonus(entityInfo, {"removeBonus", entityBonuses::removeBonus});
// Shields and callbacks.
ScriptMethodRegistrar entityDamageShield(entityInfo, {"damageShield", entityShields::damageShield});
ScriptMethodRegistrar entityHealShield(entityInfo, {"healShield", entityShields::healShield});
ScriptMethodRegistrar entityChangeShield(entityInfo, {"changeShield", entityShields::changeShield});
ScriptMethodRegistrar entityIsInsideShield(entityInfo, {"isInsideShield", entityShields::isInsideShield});
ScriptMethodRegistrar entityRegisterCallback(entityInfo, {"registerCallback", entityShields::registerCallback});
ScriptMethodRegistrar entityUnregisterCallback(entityInfo, {"unregisterCallback", entityShields::unregisterCallback});
// Turrets: the craft's list and slots, then a turret's own parameters.
ScriptMethodRegistrar entityGetTurretPositions(entityInfo, {"getTurretPositions", entityTurrets::getTurretPositions});
ScriptMethodRegistrar entityAddTurret(entityInfo, {"addTurret", entityTurrets::addTurret});
ScriptMethodRegistrar entityGetTurret(entityInfo, {"getTurret", entityTurrets::getTurret});
ScriptMethodRegistrar entityGetTurrets(entityInfo, {"getTurrets", entityTurrets::getTurrets});
ScriptMethodRegistrar entityGetNumArmedTurrets(entityInfo, {"getNumArmedTurrets", entityTurrets::getNumArmedTurrets});
ScriptMethodRegistrar entityGetNumUnarmedTurrets(entityInfo,
                                                 {"getNumUnarmedTurrets", entityTurrets::getNumUnarmedTurrets});
ScriptMethodRegistrar entityIsTurretAllowed(entityInfo, {"isTurretAllowed", entityTurrets::isTurretAllowed});
ScriptMethodRegistrar entityGetFreeArbitraryTurrets(entityInfo, {"getFreeArbitraryTurrets",
                                                                 entityTurrets::getFreeArbitraryTurrets});
ScriptMethodRegistrar entityGetFreeArmedTurrets(entityInfo,
                                                {"getFreeArmedTurrets", entityTurrets::getFreeArmedTurrets});
ScriptMethodRegistrar entityGetFreeUnarmedTurrets(entityInfo,
                                                  {"getFreeUnarmedTurrets", entityTurrets::getFreeUnarmedTurrets});
ScriptMethodRegistrar entityGetAllowedArbitraryTurrets(entityInfo, {"getAllowedArbitraryTurrets",
                                                                    entityTurrets::getAllowedArbitraryTurrets});
// Unarmed comes before armed here, the reverse of the getFree group above. The listing follows
// registration, so tidying this up would change it for scripts.
ScriptMethodRegistrar entityGetAllowedUnarmedTurrets(entityInfo, {"getAllowedUnarmedTurrets",
                                                                  entityTurrets::getAllowedUnarmedTurrets});
ScriptMethodRegistrar entityGetAllowedArmedTurrets(entityInfo,
                                                   {"getAllowedArmedTurrets", entityTurrets::getAllowedArmedTurrets});
ScriptMethodRegistrar entityGetAttachedBlockIndex(entityInfo,
                                                  {"getAttachedBlockIndex", entityTurrets::getAttachedBlockIndex});
ScriptMethodRegistrar entityGetTurretSize(entityInfo, {"getTurretSize", entityTurrets::getTurretSize});
ScriptMethodRegistrar entityGetTurretTurningSpeed(entityInfo,
                                                  {"getTurretTurningSpeed", entityTurrets::getTurretTurningSpeed});
ScriptMethodRegistrar entityIsManned(entityInfo, {"isManned", entityTurrets::isManned});
ScriptMethodRegistrar entitySetTurretSize(entityInfo, {"setTurretSize", entityTurrets::setTurretSize});
ScriptMethodRegistrar entitySetTurretTurningSpeed(entityInfo,
                                                  {"setTurretTurningSpeed", entityTurrets::setTurretTurningSpeed});
ScriptMethodRegistrar entitySetAttachedBlockIndex(entityInfo,
                                                  {"setAttachedBlockIndex", entityTurrets::setAttachedBlockIndex});
ScriptMethodRegistrar entitySetManned(entityInfo, {"setManned", entityTurrets::setManned});
// Crew and cargo.
ScriptMethodRegistrar entityCanAddCrew(entityInfo, {"canAddCrew", entityCrew::canAddCrew});
ScriptMethodRegistrar entityChangeCrew(entityInfo, {"changeCrew", entityCrew::changeCrew});
ScriptMethodRegistrar entityAddCrew(entityInfo, {"addCrew", entityCrew::addCrew});
ScriptMethodRegistrar entityRemoveCrew(entityInfo, {"removeCrew", entityCrew::removeCrew});
ScriptMethodRegistrar entityGetCrewMembers(entityInfo, {"getCrewMembers", entityCrew::getCrewMembers});
ScriptMethodRegistrar entityAddCargo(entityInfo, {"addCargo", entityCrew::addCargo});
ScriptMethodRegistrar entityRemoveCargo(entityInfo, {"removeCargo", entityCrew::removeCargo});
ScriptMethodRegistrar entityDestroyCargo(entityInfo, {"destroyCargo", entityCrew::destroyCargo});
ScriptMethodRegistrar entityGetCargo(entityInfo, {"getCargo", entityCrew::getCargo});
ScriptMethodRegistrar entityGetCargos(entityInfo, {"getCargos", entityCrew::getCargos});
ScriptMethodRegistrar entityGetCargoAmount(entityInfo, {"getCargoAmount", entityCrew::getCargoAmount});
// Scripts, docking, hyperspace and values.
ScriptMethodRegistrar entityResolveScriptPath(entityInfo, {"resolveScriptPath", entityScripts::resolveScriptPath});
ScriptMethodRegistrar entityInvokeFunction(entityInfo, {"invokeFunction", entityScripts::invokeFunction});
ScriptMethodRegistrar entityAddScript(entityInfo, {"addScript", entityScripts::addScript});
ScriptMethodRegistrar entityAddScriptOnce(entityInfo, {"addScriptOnce", entityScripts::addScriptOnce});
ScriptMethodRegistrar entityRemoveScript(entityInfo, {"removeScript", entityScripts::removeScript});
ScriptMethodRegistrar entityGetScripts(entityInfo, {"getScripts", entityScripts::getScripts});
ScriptMethodRegistrar entityGetRandomDockingPosition(entityInfo, {"getRandomDockingPosition",
                                                                  entityDocking::getRandomDockingPosition});
ScriptMethodRegistrar entityIsDocked(entityInfo, {"isDocked", entityDocking::isDocked});
ScriptMethodRegistrar entityGetDockingPositions(entityInfo,
                                                {"getDockingPositions", entityDocking::getDockingPositions});
ScriptMethodRegistrar entityHyperspaceBlocked(entityInfo, {"hyperspaceBlocked", entityDocking::hyperspaceBlocked});
ScriptMethodRegistrar entityBlockHyperspace(entityInfo, {"blockHyperspace", entityDocking::blockHyperspace});
// These two belong to the entityScripts family but are registered after docking, apart from their
// siblings, to hold their place in the list.
ScriptMethodRegistrar entityGetValue(entityInfo, {"getValue", entityScripts::getValue});
ScriptMethodRegistrar entitySetValue(entityInfo, {"setValue", entityScripts::setValue});
// Properties need one getter and one setter for the whole type: readEntityProperty and
// writeEntityProperty tell the property names apart, so a new property needs no registrar here.
ScriptGetterRegistrar entityGetter(entityInfo, {"__index", entityPropertyIndex}, entityPropertyIndex);
ScriptSetterRegistrar entitySetter(entityInfo, {"__newindex", entityPropertyNewIndex}, entityPropertyNewIndex);
// Closes the list of Entity. A new registrar for this type belongs above this line, because
// construction follows the order of definition.
ScriptMethodRegistrar entityEnd(entityInfo, scriptMethodsEnd);

// Global functions.

// Nil for a script that no entity owns (a sector, faction or player script)
// and for a script that is no game script at all.
int pushParentEntity(lua_State* state)
{
    // Kept as the base pointer too: the cast below finds the owning entity, while the ScriptEntity
    // constructor takes the Script itself and derives the scene from it.
    Script* script = ScriptIndex::getScript(state);
    const auto* gameScript = dynamic_cast<GameScript*>(script);
    // No owner is an ordinary answer, so it gives nil and one result instead of an error.
    if (gameScript == nullptr || gameScript->entity == nullptr)
    {
        lua_pushnil(state);
        return 1;
    }
    // Passes the index rather than the pointer, so the handle looks its entity up in the script's
    // scene like one made by Entity(i). The constructor therefore throws when the script has an
    // owner but no scene, or when the scene no longer finds that index.
    pushUserObject(state, std::make_unique<ScriptEntity>(script, gameScript->entity->getIndex()), entityInfo,
                   PlacedBy::push);
    return 1;
}

// Built at run time like the registrars, so it has to stand above entityFunctionsInScripts, which
// takes it.
const std::vector<luaL_Reg> entityFunctions = {{"getParentEntity", pushParentEntity}};

// StatsBonuses

ScriptTypeInfo statsBonusesInfo("StatsBonuses", "Vantrel.ScriptStatsBonuses", 1);

// Scripts pass these numbers on as the stat argument of the bonus methods, so a changed value
// redirects existing calls to another stat. The values are written out and don't depend on the
// order of the rows.
constexpr EnumKey statsBonusesKeys[] = {
    {"RadarReach", 0},
    {"SecondaryRadarReach", 1},
    {"Scanner", 2},
    {"HyperspaceReach", 3},
    {"HyperspaceCooldown", 4},
    {"HyperspaceChargeEnergy", 5},
    {"ShieldDurability", 6},
    {"ShieldRecharge", 7},
    {"Velocity", 8},
    {"Acceleration", 9},
    {"GeneratedEnergy", 10},
    {"EnergyCapacity", 11},
    {"BatteryRecharge", 12},
    {"ArbitraryTurrets", 13},
    {"UnarmedTurrets", 14},
    {"ArmedTurrets", 15},
    {"CargoHold", 16},
    {"CrewPayment", 17},
    {"Engineers", 18},
    {"Mechanics", 19},
    {"Gunners", 20},
    {"Miners", 21},
    {"Pilots", 22},
};

// Serves as "__index" of the table, so it runs when a script reads a key such as
// StatsBonuses.Scanner, which yields 2. The table's name goes along for the error about an unknown
// key.
int statsBonusesIndex(lua_State* state)
{
    return lookUpEnumKey(state, statsBonusesInfo.name, statsBonusesKeys);
}

ScriptMethodRegistrar statsBonusesIndexMethod(statsBonusesInfo, {"__index", statsBonusesIndex});
// The enum types have this one method and then the end marker; they get no constructor or setter
// registrar.
ScriptMethodRegistrar statsBonusesEnd(statsBonusesInfo, scriptMethodsEnd);

// EntityType

ScriptTypeInfo entityTypeInfo("EntityType", "Vantrel.ScriptEntityType", 1);

// The value is not the position in the array: Unknown is the twelfth row but stands for 100, and
// Other follows with 200. Code that walks these values must not expect them to be contiguous.
constexpr EnumKey entityTypeKeys[] = {
    {"None", 0},    {"Ship", 1}, {"Drone", 2},    {"Station", 3},  {"Turret", 4},    {"Asteroid", 5}, {"Wreckage", 6},
    {"Anomaly", 7}, {"Loot", 8}, {"WormHole", 9}, {"Fighter", 10}, {"Unknown", 100}, {"Other", 200},
};

int entityTypeIndex(lua_State* state)
{
    return lookUpEnumKey(state, entityTypeInfo.name, entityTypeKeys);
}

ScriptMethodRegistrar entityTypeIndexMethod(entityTypeInfo, {"__index", entityTypeIndex});
ScriptMethodRegistrar entityTypeEnd(entityTypeInfo, scriptMethodsEnd);

// These registrars put the types and the global function into the Common layer. Unlike the method
// registrars they name a type as template argument, which is how the enum tables take part without
// a class definition.
ScriptAPITypeRegistrar<ScriptEntity> entityInScripts(ScriptAPILayer::Common, 21);
ScriptAPIFunctionsRegistrar entityFunctionsInScripts(ScriptAPILayer::Common, 3, entityFunctions);
ScriptAPITypeRegistrar<ScriptStatsBonuses> statsBonusesInScripts(ScriptAPILayer::Common, 20);
ScriptAPITypeRegistrar<ScriptEntityType> entityTypeInScripts(ScriptAPILayer::Common, 23);

} // namespace

// The info objects have internal linkage, so other files get at them through these
// specialisations. They return the address of the one static object, which makes the pointer
// usable as the identity of the type.
template <> ScriptTypeInfo* scriptTypeInfo<ScriptEntity>()
{
    return &entityInfo;
}

// ScriptStatsBonuses is declared but not defined in the header; it serves as a tag that selects
// this specialisation. ScriptEntityType below works the same way.
template <> ScriptTypeInfo* scriptTypeInfo<ScriptStatsBonuses>()
{
    return &statsBonusesInfo;
}

template <> ScriptTypeInfo* scriptTypeInfo<ScriptEntityType>()
{
    return &entityTypeInfo;
}

// Looks the entity up twice, once inside the check and once for the reference. Callers should use
// the reference within the current call and not store it, since the entity belongs to the scene
// and may be deleted later.
Entity& Scripting::checkEntity(lua_State* state, int position)
{
    // The check includes valid(), so the lookup finds the entity.
    return *checkUserObject<ScriptEntity>(state, position)->getEntity();
}
