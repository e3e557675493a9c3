// Installs a type's property reader: the entry (the bindings pass "__index")
// joins the methods, and the hook becomes the descriptor's getter, through
// which derived types reach this type's properties. A static object of a
// binding file.
#pragma once

#include "ScriptTypeInfo.h"

#include <functional>
#include <utility>

class ScriptGetterRegistrar
{
public:
    ScriptGetterRegistrar(ScriptTypeInfo& info, const luaL_Reg& entry, std::function<int(lua_State*)> hook)
    {
        info.methods.push_back(entry);
        info.getter = std::move(hook);
    }
};
