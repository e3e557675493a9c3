// Checks what the script APIs install against a table of rows, one per
// Lua-visible type and one per list of global functions: the static
// descriptors and lists as the binding files built them, each layer's
// listing in installation order, and what a real script's Lua state holds
// afterwards. Every test program that links a layer's bindings checks that
// layer's rows with these; a type in a layer without a row, or a row without
// its type, fails.
#pragma once

#include "Scripting/Script.h"
#include "Scripting/ScriptAPIContents.h"
#include "Scripting/ScriptTypeInfo.h"
#include "Scripting/ScriptTypeRegistry.h"
#include "Utilities/StringHash.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <lua.hpp>
#include <string>
#include <vector>

enum class Construction
{
    Argument,    // a constructor registrar reads the arguments
    DefaultOnly, // called with arguments, the type still gives its default object
    Enum,        // an enum table: no constructor, no collector, no maker
    None,        // a base that only lends its methods and hooks: empty entries, no maker
};

struct TypeRow
{
    const char* name;
    const char* metatable;
    const char* base; // the base type's Lua name, "" for none
    Construction construction;
    // Methods and metamethods in registration order, without the
    // constructor's "__call" and without the hooks.
    std::vector<const char*> methods;
    bool hooks; // an own "__index" and "__newindex"
    ScriptAPILayer layer;
    int rank; // the place in the layer's installation order; 0: never installed
    // For a default-only type: arguments that it ignores, a Lua expression of
    // its object o, and what that reads for Name() and Name(arguments) alike.
    const char* ignoredArguments = "";
    const char* description = "";
    const char* defaultReading = "";
};

struct FunctionListRow
{
    ScriptAPILayer layer;
    int rank;
    std::vector<const char*> names;
};

namespace registration
{

inline std::vector<std::string> namesUpToTheEnd(const std::vector<luaL_Reg>& entries)
{
    std::vector<std::string> names;
    for (const luaL_Reg& entry : entries)
    {
        if (entry.name == nullptr)
            break;
        names.emplace_back(entry.name);
    }
    return names;
}

inline std::vector<std::string> strings(const std::vector<const char*>& names)
{
    return {names.begin(), names.end()};
}

// One name a line, so that a failure shows the lines that differ.
inline std::string lines(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += name + "\n";
    return text;
}

inline const TypeRow* rowNamed(const std::vector<TypeRow>& rows, const std::string& name)
{
    for (const TypeRow& row : rows)
        if (name == row.name)
            return &row;
    return nullptr;
}

// The row's own methods and those of its base chain, root first.
inline std::vector<std::string> inheritedMethods(const std::vector<TypeRow>& rows, const TypeRow& row)
{
    std::vector<std::string> methods;
    if (const TypeRow* base = rowNamed(rows, row.base))
        methods = inheritedMethods(rows, *base);
    for (const char* method : row.methods)
        methods.emplace_back(method);
    return methods;
}

inline bool hasHooks(const std::vector<TypeRow>& rows, const TypeRow& row)
{
    const TypeRow* base = rowNamed(rows, row.base);
    return row.hooks || (base != nullptr && hasHooks(rows, *base));
}

// The descriptor as its binding file built it.
inline void expectDescriptor(const TypeRow& row, const ScriptTypeInfo& info)
{
    EXPECT_EQ(info.name, row.name);
    EXPECT_EQ(info.metatableName, row.metatable);
    EXPECT_EQ(info.scriptTypeId, int32_t(stringHash(row.name)));
    EXPECT_EQ(info.base != nullptr ? info.base->name : "", row.base);
    ASSERT_FALSE(info.methods.empty());
    EXPECT_EQ(info.methods.back().name, nullptr) << "the method list ends with the end mark";
    EXPECT_EQ(makerRegistry().count(info.scriptTypeId),
              size_t(row.construction == Construction::Argument || row.construction == Construction::DefaultOnly));

    if (row.construction == Construction::Enum)
    {
        EXPECT_EQ(info.objectSize, 1u);
        EXPECT_EQ(info.classFunctions[0].name, nullptr);
        EXPECT_TRUE(namesUpToTheEnd(info.metamethods).empty());
        EXPECT_EQ(info.methods.size(), 2u);
        EXPECT_EQ(lines(namesUpToTheEnd(info.methods)), "__index\n");
        EXPECT_FALSE(info.getter);
        EXPECT_FALSE(info.setter);
        return;
    }

    EXPECT_STREQ(info.classFunctions[0].name, "new");
    ASSERT_EQ(namesUpToTheEnd(info.metamethods), (std::vector<std::string>{"__call", "__gc"}));
    const bool emptyEntries = info.metamethods[0].func == nullptr && info.metamethods[1].func == nullptr;
    EXPECT_EQ(emptyEntries, row.construction == Construction::None);

    std::vector<std::string> methods = namesUpToTheEnd(info.methods);
    const bool registeredConstructor = !methods.empty() && methods.front() == "__call";
    if (registeredConstructor)
    {
        EXPECT_EQ(info.methods.front().func, info.classFunctions[0].func);
        methods.erase(methods.begin());
    }
    if (row.construction == Construction::Argument)
    {
        EXPECT_TRUE(registeredConstructor) << "no constructor registrar";
    }

    std::vector<std::string> expected = strings(row.methods);
    if (row.hooks)
    {
        expected.emplace_back("__index");
        expected.emplace_back("__newindex");
    }
    EXPECT_EQ(lines(methods), lines(expected));
    EXPECT_EQ(bool(info.getter), row.hooks);
    EXPECT_EQ(bool(info.setter), row.hooks);
}

// A row that no layer installs: its descriptor, found by its id.
inline void expectUninstalledDescriptors(const std::vector<TypeRow>& rows)
{
    for (const TypeRow& row : rows)
    {
        if (row.rank != 0)
            continue;
        SCOPED_TRACE(row.name);
        const auto found = typeInfoRegistry().find(int32_t(stringHash(row.name)));
        ASSERT_NE(found, typeInfoRegistry().end());
        expectDescriptor(row, *found->second);
    }
}

// The layer's listing against its rows, rank by rank, and each listed
// descriptor against its row.
inline void expectLayerTypes(ScriptAPILayer layer, const std::vector<TypeRow>& rows)
{
    std::vector<std::string> expected;
    for (const TypeRow& row : rows)
        if (row.layer == layer && row.rank != 0)
            expected.push_back(std::to_string(row.rank) + " " + row.name);
    std::vector<std::string> listed;
    for (const ScriptAPIContents::ListedType& entry : ScriptAPIContents::of(layer).listTypes())
    {
        ASSERT_NE(entry.type, nullptr) << "rank " << entry.rank;
        listed.push_back(std::to_string(entry.rank) + " " + entry.type->name);
        const TypeRow* row = rowNamed(rows, entry.type->name);
        if (row == nullptr)
            continue; // the listing comparison names it
        SCOPED_TRACE(row->name);
        expectDescriptor(*row, *entry.type);
    }
    std::stable_sort(expected.begin(), expected.end(),
                     [](const std::string& a, const std::string& b) { return std::stoi(a) < std::stoi(b); });
    EXPECT_EQ(lines(listed), lines(expected));
}

inline void expectLayerFunctions(ScriptAPILayer layer, const std::vector<FunctionListRow>& rows)
{
    std::vector<std::string> expected;
    for (const FunctionListRow& row : rows)
    {
        if (row.layer != layer)
            continue;
        std::string line = std::to_string(row.rank);
        for (const char* name : row.names)
            line += std::string(" ") + name;
        expected.push_back(line);
    }
    std::vector<std::string> listed;
    for (const ScriptAPIContents::ListedFunctions& entry : ScriptAPIContents::of(layer).listFunctionLists())
    {
        std::string line = std::to_string(entry.rank);
        for (const std::string& name : namesUpToTheEnd(*entry.functions))
            line += " " + name;
        listed.push_back(line);
    }
    EXPECT_EQ(lines(listed), lines(expected));
}

// Each pushes the value and returns its Lua type.
inline int pushGlobal(lua_State* state, const char* name)
{
    lua_getglobal(state, name);
    return lua_type(state, -1);
}

inline int pushRegistered(lua_State* state, const char* name)
{
    luaL_getmetatable(state, name);
    return lua_type(state, -1);
}

// Pushes field key of the table at the top of the stack, raw: a class
// table's metatable may answer unknown keys with an error.
inline void pushField(lua_State* state, const char* key)
{
    lua_pushstring(state, key);
    lua_rawget(state, -2);
}

// The Lua type of field key of the table at the top of the stack.
inline int fieldType(lua_State* state, const char* key)
{
    pushField(state, key);
    const int type = lua_type(state, -1);
    lua_pop(state, 1);
    return type;
}

inline std::string textField(lua_State* state, const char* key)
{
    pushField(state, key);
    const char* text = lua_tostring(state, -1);
    std::string result = text != nullptr ? text : "(no text)";
    lua_pop(state, 1);
    return result;
}

// What the script's state holds of an installed type: the metatable in the
// registry with its tag, methods and hooks, and the global class table.
inline void expectInstalled(lua_State* state, const std::vector<TypeRow>& rows, const TypeRow& row)
{
    const int top = lua_gettop(state);
    ASSERT_EQ(pushRegistered(state, row.metatable), LUA_TTABLE);
    EXPECT_EQ(textField(state, "__vantreltype"), row.name);
    for (const std::string& method : inheritedMethods(rows, row))
        EXPECT_EQ(fieldType(state, method.c_str()), LUA_TFUNCTION) << method;

    const bool enumTable = row.construction == Construction::Enum;
    const bool hooks = hasHooks(rows, row);
    EXPECT_EQ(fieldType(state, "__call"), enumTable ? LUA_TNIL : LUA_TFUNCTION);
    EXPECT_EQ(fieldType(state, "__gc"), enumTable ? LUA_TNIL : LUA_TFUNCTION);
    EXPECT_EQ(fieldType(state, "__newindex"), hooks ? LUA_TFUNCTION : LUA_TNIL);
    pushField(state, "__index");
    if (hooks || enumTable)
        EXPECT_EQ(lua_type(state, -1), LUA_TFUNCTION);
    else
        EXPECT_TRUE(lua_rawequal(state, -1, -2)) << "the metatable is its own __index";
    lua_pop(state, 1);

    ASSERT_EQ(pushGlobal(state, row.name), LUA_TTABLE);
    EXPECT_EQ(fieldType(state, "new"), enumTable ? LUA_TNIL : LUA_TFUNCTION);
    ASSERT_TRUE(lua_getmetatable(state, -1));
    EXPECT_TRUE(lua_rawequal(state, -1, -3)) << "the class table carries the type's metatable";
    lua_settop(state, top);
}

inline void expectAbsent(lua_State* state, const TypeRow& row)
{
    const int top = lua_gettop(state);
    EXPECT_EQ(pushGlobal(state, row.name), LUA_TNIL);
    EXPECT_EQ(pushRegistered(state, row.metatable), LUA_TNIL);
    lua_settop(state, top);
}

inline void expectGlobalFunctions(lua_State* state, const FunctionListRow& row, bool present)
{
    const int top = lua_gettop(state);
    for (const char* name : row.names)
        EXPECT_EQ(pushGlobal(state, name), present ? LUA_TFUNCTION : LUA_TNIL) << name;
    lua_settop(state, top);
}

// Every row in a script whose API installs the layers up to topLayer: the
// rows of those layers present, all others absent.
inline void expectScriptContents(Script& script, ScriptAPILayer topLayer, const std::vector<TypeRow>& rows,
                                 const std::vector<FunctionListRow>& lists)
{
    ASSERT_TRUE(script.valid);
    for (const TypeRow& row : rows)
    {
        SCOPED_TRACE(row.name);
        if (row.rank != 0 && row.layer <= topLayer)
            expectInstalled(script.luaState, rows, row);
        else
            expectAbsent(script.luaState, row);
    }
    for (const FunctionListRow& row : lists)
    {
        SCOPED_TRACE(row.names.front());
        expectGlobalFunctions(script.luaState, row, row.layer <= topLayer);
    }
}

} // namespace registration
