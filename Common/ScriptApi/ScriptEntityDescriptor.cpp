/*
 * Lets scripts build entity recipes as objects that own a detached entity. A recipe starts either
 * with two basic components or with the full set of a native station, ship or turret, and scripts
 * can then add components by type id. Adding goes through one helper, which completes each type
 * with its requirements and turns a failed creation into a script error. The static objects
 * register the type, its methods and the global functions at program start, and their order in the
 * file matters because they are initialised from top to bottom.
 */
#include "ScriptEntityDescriptor.h"

#include "Components/ComponentDependencies.h"
#include "Components/ComponentType.h"
#include "Components/Entity.h"
#include "Components/ShipDescriptor.h"
#include "Components/StationDescriptor.h"
#include "Components/TurretDescriptor.h"
#include "Scripting/ArgumentChecks.h"
#include "Scripting/ConstructorGuard.h"
#include "Scripting/NumberArguments.h"
#include "Scripting/ScriptAPIContents.h"
#include "Scripting/ScriptConstructorRegistrar.h"
#include "Scripting/ScriptErrors.h"
#include "Scripting/ScriptMethodRegistrar.h"
#include "Scripting/UserObjectMaker.h"

#include <lua.hpp>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Scripting;

// The base gets index 0 and no scene; the entity that the inherited methods work on comes from
// getEntity, which returns the owned one.
ScriptEntityDescriptor::ScriptEntityDescriptor() : ScriptEntity(0, nullptr), entity(std::make_unique<Entity>(nullptr))
{
}

// A unique_ptr cannot be copied, so the entity itself is cloned. Changing the copy's components
// leaves the other's alone.
ScriptEntityDescriptor::ScriptEntityDescriptor(const ScriptEntityDescriptor& other)
    : ScriptEntity(other), entity(std::make_unique<Entity>(*other.entity))
{
}

// Defined here because the unique_ptr needs the complete Entity type to delete it.
ScriptEntityDescriptor::~ScriptEntityDescriptor() = default;

namespace
{

// Has to stand above the registrars, which take it as their first argument while they are being
// initialised.
ScriptTypeInfo entityDescriptorInfo("EntityDescriptor", "Vantrel.ScriptEntityDescriptor",
                                    sizeof(ScriptEntityDescriptor), scriptTypeInfo<ScriptEntity>(),
                                    {"", guardedConstructor<ScriptEntityDescriptor>},
                                    {"", collectUserObject<ScriptEntityDescriptor>});
UserObjectMaker<ScriptEntityDescriptor> entityDescriptorMaker;

int newEntityDescriptor(lua_State* state)
{
    auto descriptor = std::make_unique<ScriptEntityDescriptor>();
    // These two are added here and not in the C++ constructor, so that a default-constructed
    // descriptor stays empty for pushCraftDescriptor, which moves in a set of its own.
    descriptor->getEntity()->addComponent(int(cp::ComponentType::Position));
    descriptor->getEntity()->addComponent(int(cp::ComponentType::EntityType));
    pushUserObject(state, std::move(descriptor), entityDescriptorInfo, PlacedBy::luaConstructor);
    return 1;
}

// Each type with what it requires, in turn. The factory makes nothing for
// some ids; nothing may stand in for such a component, so the script learns
// of it instead of finding a recipe that lacks it.
void addComponentsToDescriptor(lua_State* state, Entity& entity, const std::vector<int>& types)
{
    for (const int type : types)
    {
        try
        {
            // One type is passed at a time, so a failure can be tied to its id and the types
            // before it stay in the recipe.
            completeComponents(entity, {type});
        }
        catch (const std::invalid_argument& error)
        {
            // When the type itself got in, one of its requirements failed,
            // and the holder's text names that one.
            if (entity.getComponents().count(type) != 0)
                throwError(state, error.what());
            throwError(state, "no component of type " + std::to_string(type) + " can be created");
        }
    }
}

int entityDescriptorAddComponent(lua_State* state)
{
    Entity& entity = *checkUserObject<ScriptEntityDescriptor>(state, 1)->getEntity();
    addComponentsToDescriptor(state, entity, {getInt(state, 2)});
    return 0;
}

int entityDescriptorAddComponents(lua_State* state)
{
    Entity& entity = *checkUserObject<ScriptEntityDescriptor>(state, 1)->getEntity();
    // All arguments are read before the first component is added, so a bad one leaves the recipe
    // unchanged. For addComponents(7, 9) the stack top is 3 and the list becomes 7, 9; without
    // arguments it stays empty and nothing is added.
    std::vector<int> types;
    for (int position = 2; position <= lua_gettop(state); ++position)
        types.push_back(getInt(state, position));
    addComponentsToDescriptor(state, entity, types);
    return 0;
}

ScriptConstructorRegistrar
    entityDescriptorConstructor(entityDescriptorInfo,
                                {"", guardedConstructor<ScriptEntityDescriptor, newEntityDescriptor>});
ScriptMethodRegistrar entityDescriptorAddComponentsMethod(entityDescriptorInfo,
                                                          {"addComponents", entityDescriptorAddComponents});
ScriptMethodRegistrar entityDescriptorAddComponentMethod(entityDescriptorInfo,
                                                         {"addComponent", entityDescriptorAddComponent});
ScriptMethodRegistrar entityDescriptorEnd(entityDescriptorInfo, scriptMethodsEnd);

// Global functions: the native craft recipe, its components moved into a new
// descriptor object.
template <typename CraftDescriptor> int pushCraftDescriptor(lua_State* state)
{
    // The native object only serves as a source: its components move into the descriptor's entity,
    // and what is left of it ends with this function.
    CraftDescriptor native;
    auto descriptor = std::make_unique<ScriptEntityDescriptor>();
    descriptor->getEntity()->adoptComponents(native);
    pushUserObject(state, std::move(descriptor), entityDescriptorInfo, PlacedBy::push);
    return 1;
}

// The entries differ only in the native type they build. The list has to stand above the registrar
// that takes it.
const std::vector<luaL_Reg> entityDescriptorFunctions = {
    {"StationDescriptor", pushCraftDescriptor<StationDescriptor>},
    {"ShipDescriptor", pushCraftDescriptor<ShipDescriptor>},
    {"TurretDescriptor", pushCraftDescriptor<TurretDescriptor>},
};

ScriptAPITypeRegistrar<ScriptEntityDescriptor> entityDescriptorInScripts(ScriptAPILayer::Common, 22);
ScriptAPIFunctionsRegistrar entityDescriptorFunctionsInScripts(ScriptAPILayer::Common, 1, entityDescriptorFunctions);

} // namespace

// Stands outside the unnamed namespace because other files call it; it is their way to the type
// info, which is local to this file.
template <> ScriptTypeInfo* scriptTypeInfo<ScriptEntityDescriptor>()
{
    return &entityDescriptorInfo;
}
