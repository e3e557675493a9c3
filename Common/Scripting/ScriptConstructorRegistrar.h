// Gives a type a script constructor with arguments: the function becomes the
// class table's "new" and the metatable's "__call" (replacing the default
// constructor given to the descriptor). A static object of a binding file.
#pragma once

#include "ScriptTypeInfo.h"

class ScriptConstructorRegistrar
{
public:
    // Only the entry's function is used.
    ScriptConstructorRegistrar(ScriptTypeInfo& info, const luaL_Reg& constructor)
    {
        info.classFunctions[0] = {"new", constructor.func};
        info.methods.push_back({"__call", constructor.func});
    }
};
