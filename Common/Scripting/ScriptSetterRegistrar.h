// Installs a type's property writer: the entry (the bindings pass
// "__newindex") joins the methods, and the hook becomes the descriptor's
// setter, through which derived types reach this type's properties. A static
// object of a binding file.
#pragma once

#include "ScriptTypeInfo.h"

#include <functional>
#include <utility>

class ScriptSetterRegistrar
{
public:
    ScriptSetterRegistrar(ScriptTypeInfo& info, const luaL_Reg& entry, std::function<int(lua_State*)> hook)
    {
        info.methods.push_back(entry);
        info.setter = std::move(hook);
    }
};
