// The four process-wide maps that connect a bound class, its script type id,
// its Lua name, its descriptor and its maker, and the lookups built on them.
//
// The maps are filled by static objects before main (the first registration
// of a key wins, later ones are dropped silently) and only read afterwards,
// from any thread, without a lock. A key that is missing in a lookup throws
// std::out_of_range "map::at".
#pragma once

#include "UserObject.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>

class BaseMaker;
class ScriptTypeInfo;

// Script type id -> descriptor; every descriptor, enum tables included.
std::map<int32_t, ScriptTypeInfo*>& typeInfoRegistry();
// Script type id -> maker of the class.
std::map<int32_t, BaseMaker*>& makerRegistry();
// Script type id -> the type's Lua name.
std::map<int32_t, std::string>& typeNameRegistry();
// Hash code of the class's type_info -> script type id.
std::map<std::size_t, int32_t>& typeIdRegistry();

// Enters a maker for the class of the descriptor into the three maker maps.
void registerMaker(BaseMaker& maker, const ScriptTypeInfo& info, const std::type_info& boundClass);

// Of the object's exact run-time class: a class derived from a bound class
// needs a maker of its own.
int32_t getScriptTypeId(const UserObject& object);
std::string getScriptTypeName(const UserObject& object);
ScriptTypeInfo* getScriptTypeInfo(const UserObject& object);

// A new default object of the type; whatever its default construction throws
// leaves these unchanged.
std::unique_ptr<UserObject> createUserObject(int32_t scriptTypeId);
std::unique_ptr<UserObject> createUserObject(const char* typeName);
// A new default object of the sample's run-time class.
std::unique_ptr<UserObject> createUserObject(const UserObject& sample);

// A new object of the same run-time class, copied from the object.
std::unique_ptr<UserObject> copyUserObject(const UserObject& object);
// The same, moved from the object where its class moves (it may be left empty).
std::unique_ptr<UserObject> copyUserObject(UserObject&& object);
