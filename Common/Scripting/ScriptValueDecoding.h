// The reader of the tagged stream form that ScriptValueEncoding.h writes:
//   tags 0 to 3   an int, unsigned int, double or string with its payload
//   tag 4         nil, nothing more read
//   tag 5         a table: uint32 pair count, then each key and value tagged;
//                 a pair whose key the table already holds is read and dropped
//   tag 6         int32 script type id, then the object's own bytes
//   other tags    only the tag byte is taken; the value stays as it was
//
// A user object read from the stream is made new (createUserObject) and put
// into `created`, which owns it: a value only points at it, so the caller
// keeps `created` as long as the values are used, or hands an object over.
//
// Failures: the stream's std::out_of_range when it ends early; the registry's
// std::out_of_range "map::at" for a script type id that no type has; what a
// type's default construction or own reader throws; std::runtime_error
// "type <name> is not (de)serializable" for a type that cannot read itself;
// std::runtime_error "lua value nested deeper than 200 levels" for deeper
// tables, the depth to which tables are taken from Lua as well, so that a
// damaged stream cannot recurse without end. After a failure the value is
// unchanged and objects already made stay in `created`.
//
// One stream per thread; no state is kept.
#pragma once

#include "LuaValue.h"
#include "UserObject.h"

#include <memory>
#include <vector>

class IInDataStream;

// The deepest nesting of tables that the reader takes.
constexpr int maximumLuaValueDepth = 200;

void deserializeLuaValue(IInDataStream& stream, LuaValue& value, std::vector<std::unique_ptr<UserObject>>& created);
