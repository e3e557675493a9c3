/*
 * Connects bound classes to their script type id, name, descriptor and maker, and creates or
 * copies user objects through those links. Lookups that start from an object go from class hash to
 * id to the map asked for; creating and copying end in a call of the maker found under the id.
 */
#include "ScriptTypeRegistry.h"

#include "BaseMaker.h"
#include "ScriptTypeInfo.h"
#include "Utilities/StringHash.h"

// The map is a function-local static, built on the first call, so static objects in other source
// files can register before main whatever their order of construction.
std::map<int32_t, ScriptTypeInfo*>& typeInfoRegistry()
{
    static std::map<int32_t, ScriptTypeInfo*> registry;
    return registry;
}

std::map<int32_t, BaseMaker*>& makerRegistry()
{
    static std::map<int32_t, BaseMaker*> registry;
    return registry;
}

std::map<int32_t, std::string>& typeNameRegistry()
{
    static std::map<int32_t, std::string> registry;
    return registry;
}

std::map<std::size_t, int32_t>& typeIdRegistry()
{
    static std::map<std::size_t, int32_t> registry;
    return registry;
}

void registerMaker(BaseMaker& maker, const ScriptTypeInfo& info, const std::type_info& boundClass)
{
    makerRegistry().emplace(info.scriptTypeId, &maker);
    typeNameRegistry().emplace(info.scriptTypeId, info.name);
    typeIdRegistry().emplace(boundClass.hash_code(), info.scriptTypeId);
}

int32_t getScriptTypeId(const UserObject& object)
{
    return typeIdRegistry().at(typeid(object).hash_code());
}

std::string getScriptTypeName(const UserObject& object)
{
    return typeNameRegistry().at(getScriptTypeId(object));
}

ScriptTypeInfo* getScriptTypeInfo(const UserObject& object)
{
    return typeInfoRegistry().at(getScriptTypeId(object));
}

std::unique_ptr<UserObject> createUserObject(int32_t scriptTypeId)
{
    return makerRegistry().at(scriptTypeId)->create();
}

std::unique_ptr<UserObject> createUserObject(const char* typeName)
{
    // The hash of the Lua name serves as the script type id, cast to the signed key type of the
    // maps.
    return createUserObject(int32_t(stringHash(typeName)));
}

std::unique_ptr<UserObject> createUserObject(const UserObject& sample)
{
    return createUserObject(getScriptTypeId(sample));
}

std::unique_ptr<UserObject> copyUserObject(const UserObject& object)
{
    return makerRegistry().at(getScriptTypeId(object))->copy(object);
}

std::unique_ptr<UserObject> copyUserObject(UserObject&& object)
{
    // A named rvalue reference is an lvalue, so std::move is what lets the maker move.
    return makerRegistry().at(getScriptTypeId(object))->copy(std::move(object));
}
