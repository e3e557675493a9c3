/*
 * Implements the armed test object and registers its Lua type. Static objects describe the type,
 * its constructor, collector and property access, and armedTestAPI installs it in each script it
 * prepares. Both constructors report to one shared counter.
 */
#include "TestArmedObject.h"

#include "Scripting/ConstructorGuard.h"
#include "Scripting/PropertyDispatch.h"
#include "Scripting/Script.h"
#include "Scripting/ScriptGetterRegistrar.h"
#include "Scripting/ScriptMethodRegistrar.h"
#include "Scripting/ScriptSetterRegistrar.h"
#include "Scripting/UserObjectMaker.h"

using namespace Scripting;

TestArmedObject::TestArmedObject() : weapons(std::make_unique<cp::Weapons>())
{
    weapons->fireReceivers.insert(&fireCounter());
}

// The clone gives the copy a component of its own, so changes to one object's weapons do not reach
// the other's.
TestArmedObject::TestArmedObject(const TestArmedObject& other)
    : ScriptArmedObject(other), weapons(static_cast<cp::Weapons*>(other.weapons->clone()))
{
    weapons->fireReceivers.insert(&fireCounter());
}

FireCounter& TestArmedObject::fireCounter()
{
    static FireCounter counter;
    return counter;
}

namespace
{

// Defined before the registrars below, which refer to it: statics in one source file are built in
// the order they are written.
ScriptTypeInfo testArmedInfo("TestArmedObject", "Vantrel.TestArmedObject", sizeof(TestArmedObject),
                             scriptTypeInfo<ScriptArmedObject>(), {"", guardedConstructor<TestArmedObject>},
                             {"", collectUserObject<TestArmedObject>});
UserObjectMaker<TestArmedObject> testArmedMaker;

// Answers false for any key, so no property is ever handled at this level.
bool noOwnProperty(lua_State*, TestArmedObject&, uint32_t)
{
    return false;
}

const auto testArmedIndex = indexProperty<TestArmedObject, noOwnProperty>;
const auto testArmedNewIndex = newIndexProperty<TestArmedObject, noOwnProperty>;

ScriptGetterRegistrar testArmedGetter(testArmedInfo, {"__index", testArmedIndex}, testArmedIndex);
ScriptSetterRegistrar testArmedSetter(testArmedInfo, {"__newindex", testArmedNewIndex}, testArmedNewIndex);
ScriptMethodRegistrar testArmedEnd(testArmedInfo, scriptMethodsEnd);

} // namespace

template <> ScriptTypeInfo* scriptTypeInfo<TestArmedObject>()
{
    return &testArmedInfo;
}

CommonScriptAPI& armedTestAPI()
{
    static CommonScriptAPI api({[](Script& script) { testArmedInfo.registerTo(script.luaState); }});
    return api;
}
