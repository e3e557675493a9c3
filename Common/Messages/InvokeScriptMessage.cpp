/*
 * Carries a script call across a stream and carries it out. The constructors encode the arguments
 * into a DataStream at once, and serialize and deserialize pass that stream on without decoding
 * it. Only invoke turns it back into values: it decodes them into a list, locks the script,
 * prepares the call, pushes the arguments in order and executes.
 */
#include "InvokeScriptMessage.h"

#include "Persistence/ContainerEncoding.h"
#include "Persistence/DataStream.h"
#include "Scripting/LuaValueList.h"
#include "Scripting/Script.h"
#include "Scripting/ScriptTypeRegistry.h"
#include "Scripting/ScriptValueEncoding.h"
#include "Scripting/UserObjectStorage.h"
#include "Utilities/Format.h"
#include "Utilities/TrackedMutex.h"

#include <lua.hpp>
#include <stdexcept>

namespace
{

// A value at the top of the list; a user object there is handed to the state.
void pushArgument(lua_State* state, LuaValueList& list, std::size_t position)
{
    const LuaValue& value = list.values[position];
    // A table is not a plain value, so it skips the cast; tables and values that are no user
    // object both go the pushValue way.
    UserObject* object = value.isTable() ? nullptr : Scripting::userObjectCast<UserObject>(value.plain());
    if (object == nullptr)
    {
        Scripting::pushValue(state, value);
        return;
    }
    // The type info is looked up while the list still owns the object; release then gives up that
    // ownership, so the object has one owner once the state holds it.
    const ScriptTypeInfo& info = *getScriptTypeInfo(*object);
    Scripting::pushUserObject(state, list.release(position), info, Scripting::PlacedBy::push);
}

} // namespace

InvokeScriptMessage::InvokeScriptMessage()
    : SectorDependentMessage(MessageType::MESSAGE_INVOKESCRIPT), arguments(std::make_shared<DataStream>())
{
}

// The parameter arguments hides the member of the same name, which is why the body writes through
// this.
InvokeScriptMessage::InvokeScriptMessage(const Coordinates& sector, int32_t entityIndex, int32_t scriptIndex,
                                         const std::string& functionName, const std::vector<LuaValue>& arguments)
    : SectorDependentMessage(MessageType::MESSAGE_INVOKESCRIPT, sector), targetKind(1), entityIndex(entityIndex),
      scriptIndex(scriptIndex), functionName(functionName), arguments(std::make_shared<DataStream>())
{
    *this->arguments << arguments;
}

InvokeScriptMessage::InvokeScriptMessage(const Coordinates& sector, int32_t scriptIndex,
                                         const std::string& functionName, const std::vector<LuaValue>& arguments)
    : SectorDependentMessage(MessageType::MESSAGE_INVOKESCRIPT, sector), targetKind(0), scriptIndex(scriptIndex),
      functionName(functionName), arguments(std::make_shared<DataStream>())
{
    *this->arguments << arguments;
}

void InvokeScriptMessage::serialize(IOutDataStream& stream) const
{
    SectorDependentMessage::serialize(stream);
    stream << targetKind;
    stream << entityIndex;
    // The name goes before scriptIndex, unlike the order of the fields in the class; deserialize
    // must keep to this order.
    stream << functionName;
    stream << scriptIndex;
    arguments->serialize(stream);
}

void InvokeScriptMessage::deserialize(IInDataStream& stream)
{
    SectorDependentMessage::deserialize(stream);
    stream >> targetKind;
    stream >> entityIndex;
    stream >> functionName;
    stream >> scriptIndex;
    arguments->deserialize(stream);
}

void InvokeScriptMessage::invoke(Script& script)
{
    // An earlier invoke of this message or of a copy has left the read position at the end of the
    // shared stream.
    arguments->resetPositions();
    LuaValueList list;
    *arguments >> list;

    // Held across the whole call, so the script cannot become invalid
    // between the test and the call.
    TrackedMutex lock(script.mutex, TRACKED_LOCK_SITE, "mutex");
    // Returning here leaves the Lua stack as it was, since nothing has been prepared or pushed
    // yet.
    if (!script.valid || script.terminated)
        return;
    lua_State* state = script.luaState;
    // Taken before prepareCall, so that abandoning the call can go back to the height from before
    // any of its work.
    const int stackHeight = lua_gettop(state);
    script.prepareCall(functionName);
    try
    {
        // Lua does not grow its stack by itself for values pushed through the C API, so room is
        // requested first; zero means it cannot be given.
        if (lua_checkstack(state, int(list.values.size())) == 0)
            throw std::runtime_error(
                ut::format("too many arguments (%i) for a call of '%s'", list.values.size(), functionName));
        for (std::size_t position = 0; position < list.values.size(); ++position)
            pushArgument(state, list, position);
    }
    catch (...)
    {
        // If the third of three arguments fails, two are already on the stack and must not stay
        // there for the next call.
        script.abandonPreparedCall(stackHeight);
        throw;
    }
    // The results are not wanted: the int form takes only the first and
    // refuses none, where the list form refuses a table or function result.
    script.executeCall<int>(functionName, unsigned(list.values.size()));
}
