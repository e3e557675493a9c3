// Craft styles in scripts: the Lua type CraftStyle, which carries a style to
// the plan generator (GeneratePlanFromStyle). No script operation fills a
// style, so one made by a script stays empty.
//
// Lua name "CraftStyle", metatable "Vantrel.ScriptCraftStyle"; game scripts have it.
//   CraftStyle(), CraftStyle:new()   an empty style: no nodes, both flags off
// No methods and no properties: any key reads nil.
//
// Threads: a plain value; the bindings run on the thread of their script.
#pragma once

#include "Generation/CraftStyle.h"
#include "Scripting/UserObject.h"

class ScriptTypeInfo;

class ScriptCraftStyle : public CraftStyle, public UserObject
{
public:
    ScriptCraftStyle() = default;
    explicit ScriptCraftStyle(const CraftStyle& style) : CraftStyle(style) {}
};

template <typename T> ScriptTypeInfo* scriptTypeInfo();
template <> ScriptTypeInfo* scriptTypeInfo<ScriptCraftStyle>();
