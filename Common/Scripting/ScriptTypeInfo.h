// The descriptor of one Lua-visible type: a class whose objects live in Lua,
// or an enum table.
//
// Each binding file defines one static descriptor per type, then (for object
// types) its UserObjectMaker<T>, then its registrar objects, all during static
// initialisation; afterwards the descriptor is only read, from any thread.
// registerTo turns the descriptor into a metatable and a global class table
// inside one Lua state, on the thread that owns the state.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <lua.hpp>
#include <string>
#include <vector>

class ScriptTypeInfo
{
public:
    // An object type. Only the function pointers of the two entries are used:
    // the constructor becomes "new" and "__call", the destructor "__gc".
    ScriptTypeInfo(const std::string& name, const std::string& metatableName, std::size_t objectSize,
                   const luaL_Reg& constructor, const luaL_Reg& destructor);
    // The same with a base type whose methods and properties this one inherits.
    // The base is only stored here (it may not be constructed yet); registerTo
    // is the first to read it.
    ScriptTypeInfo(const std::string& name, const std::string& metatableName, std::size_t objectSize,
                   ScriptTypeInfo* base, const luaL_Reg& constructor, const luaL_Reg& destructor);
    // An enum table.
    ScriptTypeInfo(const std::string& name, const std::string& metatableName, std::size_t objectSize);

    ScriptTypeInfo(const ScriptTypeInfo&) = delete;
    ScriptTypeInfo& operator=(const ScriptTypeInfo&) = delete;

    // In the Lua registry: the metatable under metatableName, holding the type
    // tag "__vantreltype" = name, "__metatable" = name (what getmetatable
    // gives scripts, which thus cannot change the metatable), "__index" =
    // itself (unless a methods list
    // replaces it), the metamethods, and the methods of the base chain (root
    // first) and of the type itself, later names replacing earlier ones.
    // As the global `name`: a class table with "new" whose metatable is that
    // metatable. A second registration in the same state refills the
    // metatable and replaces the class table. The stack is left as it was.
    void registerTo(lua_State* state) const;

    // The Lua name of the class table and the value of the type tag.
    std::string name;
    // "Vantrel." and the bound class's name; "Vantrel.Script" and the table's
    // name for an enum table.
    std::string metatableName;
    // stringHash of name; the same in every run, so it may be streamed.
    int32_t scriptTypeId;
    // Bytes of one bound object, for the memory statistics; 1 for an enum table.
    std::size_t objectSize;
    ScriptTypeInfo* base = nullptr;
    // Property hooks of a base type, called by derived types' "__index" and
    // "__newindex" for keys they do not know.
    std::function<int(lua_State*)> getter;
    std::function<int(lua_State*)> setter;
    // {"new", constructor} and the end mark; two end marks for an enum table.
    luaL_Reg classFunctions[2] = {{nullptr, nullptr}, {nullptr, nullptr}};
    // {"__call", constructor}, {"__gc", destructor}, the end mark; only the
    // end mark for an enum table.
    std::vector<luaL_Reg> metamethods;
    // Appended by the registrars in the order of their construction; the
    // binding's last registrar appends the end mark.
    std::vector<luaL_Reg> methods;

private:
    void enterIntoRegistry();
    // The base chain from the root base to this type.
    std::vector<const ScriptTypeInfo*> inheritanceChain() const;
};

// The descriptor of a bound class or enum table, defined by its binding file.
// It only returns the static object's address, so it may be called before
// that object is constructed.
template <typename T> ScriptTypeInfo* scriptTypeInfo();
