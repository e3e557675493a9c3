// A list of script values read from a stream, together with the user objects
// that reading made: the objects live as long as the list, unless one is
// handed over (to a Lua state, say) with release.
//
// Stream form: uint32 count, then each value tagged (ScriptValueDecoding.h).
// A plain std::vector<LuaValue> is written in the same form by the container
// operators (Persistence/ContainerEncoding.h with ScriptValueEncoding.h).
//
// Used by one thread at a time.
#pragma once

#include "LuaValue.h"
#include "UserObject.h"

#include <cstddef>
#include <memory>
#include <vector>

class IInDataStream;

class LuaValueList
{
public:
    LuaValueList() = default;
    LuaValueList(LuaValueList&&) noexcept = default;
    LuaValueList& operator=(LuaValueList&&) noexcept = default;
    // Values would point at objects that the copy does not own.
    LuaValueList(const LuaValueList&) = delete;
    LuaValueList& operator=(const LuaValueList&) = delete;

    // Replaces the values and frees the objects of the earlier ones. Every
    // element is nil before it is read, so one of an unknown kind stays nil.
    // A damaged count reserves no more elements than the unread bytes could
    // hold. After a failure (the errors of ScriptValueDecoding.h) the
    // values read before it stay.
    void read(IInDataStream& stream);

    // The user object that is the value at the position itself (not one
    // inside a table): the caller owns it from now on, while the value still
    // points at it. Null for any other value and for one already released.
    std::unique_ptr<UserObject> release(std::size_t position);

    std::vector<LuaValue> values;

private:
    // The objects that are values themselves, by position (null elsewhere),
    // and the objects inside tables.
    std::vector<std::unique_ptr<UserObject>> valueObjects;
    std::vector<std::unique_ptr<UserObject>> tableObjects;
};

IInDataStream& operator>>(IInDataStream& stream, LuaValueList& list);
