// Appends one entry to a type's methods: a named method, a metamethod such as
// "__eq" or "__tostring", an enum table's "__index", or the end mark that the
// binding's last registrar appends. A static object of a binding file.
#pragma once

#include "ScriptTypeInfo.h"

// The entry that closes a type's method list, shared by every binding file.
inline constexpr luaL_Reg scriptMethodsEnd{nullptr, nullptr};

class ScriptMethodRegistrar
{
public:
    ScriptMethodRegistrar(ScriptTypeInfo& info, const luaL_Reg& entry) { info.methods.push_back(entry); }
};
