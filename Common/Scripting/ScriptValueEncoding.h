// The tagged stream form of script values, as messages carry them: one tag
// byte, then the payload (little-endian):
//   0 int: int32                 4 nil: nothing
//   1 unsigned int: uint32       5 table: uint32 entry count, then each
//   2 double: 8-byte IEEE double   entry's key and value in this form
//   3 string: uint32 length, bytes 6 user object: int32 script type id, then
//                                   the object's own serialised bytes
// A ScriptTable on its own (ContainerEncoding.h) is the payload of tag 5.
// Writing keeps no state; one stream per thread.
#pragma once

#include "Persistence/ContainerEncoding.h"
#include "ScriptTableValue.h"

class UserObject;

IOutDataStream& operator<<(IOutDataStream& stream, const ScriptTableValue& value);

// A user object in the tagged form: null as tag 4 alone, else tag 6, its
// script type id and its serialize output. Throws std::runtime_error
// "type <Lua name> is not serializable" for an object that is not
// Serializable; nothing is written then.
void serializeLuaValue(IOutDataStream& stream, const UserObject* object);
