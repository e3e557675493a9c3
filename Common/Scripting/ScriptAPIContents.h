// What the script APIs install from the binding files: the bound types and
// the lists of global functions. A binding adds what it binds with a static
// registrar object in its own file, naming the layer of the API chain that
// installs it and its rank there, so no central list is edited:
//
//     ScriptAPITypeRegistrar<ScriptColor> colorInScripts(ScriptAPILayer::Default, 8);
//     ScriptAPIFunctionsRegistrar colorFunctionsInScripts(ScriptAPILayer::Default, 1, colorFunctions);
//
// Each layer installs its types and lists in ascending rank, equal ranks in
// the order of registration. A type that no registrar names (a base type that
// only lends its methods) gets no global.
//
// Threads: filled by static objects before main, only read afterwards,
// from any thread, without a lock.
#pragma once

#include <lua.hpp>
#include <map>
#include <vector>

class Script;
class ScriptTypeInfo;

// The layers of the API chain; each API installs its own layer after those
// of its bases.
enum class ScriptAPILayer
{
    Default, // value types and the value bindings' functions, in every script
    Common,  // the game types and the game bindings' functions
    Client,  // what only client-side scripts see
};

class ScriptAPIContents
{
public:
    // The accessor of a bound type's descriptor (scriptTypeInfo<T>).
    using TypeAccessor = ScriptTypeInfo* (*)();

    // The contents of one layer, made on first use.
    static ScriptAPIContents& of(ScriptAPILayer layer);

    void addType(int rank, TypeAccessor type);
    // The list is kept by address: it must live as long as the program.
    void addFunctionList(int rank, const std::vector<luaL_Reg>& functions);

    // Each installs its entries in order and stops after the first one that
    // leaves the script invalid; the answer is whether the script is still
    // valid. A null descriptor throws std::invalid_argument "Type is not
    // registered"; what was installed before stays.
    bool installTypes(Script& script) const;
    bool installFunctionLists(Script& script) const;
    // The whole layer: its types, then the API's own functions of this layer,
    // then the registered function lists; stops where the script became invalid.
    bool install(Script& script, const std::vector<luaL_Reg>& ownFunctions = {}) const;

    // What the layer installs, in installation order, without installing it:
    // each entry with its rank. A type's accessor is called, so a type whose
    // descriptor is missing lists as null.
    struct ListedType
    {
        int rank;
        const ScriptTypeInfo* type;
    };
    struct ListedFunctions
    {
        int rank;
        const std::vector<luaL_Reg>* functions;
    };
    std::vector<ListedType> listTypes() const;
    std::vector<ListedFunctions> listFunctionLists() const;

private:
    std::multimap<int, TypeAccessor> types;
    std::multimap<int, const std::vector<luaL_Reg>*> functionLists;
};

// Enters the bound class T (or enum table T) into one layer.
template <typename T> class ScriptAPITypeRegistrar
{
public:
    ScriptAPITypeRegistrar(ScriptAPILayer layer, int rank);
};

// Enters a binding's list of global functions into one layer.
class ScriptAPIFunctionsRegistrar
{
public:
    ScriptAPIFunctionsRegistrar(ScriptAPILayer layer, int rank, const std::vector<luaL_Reg>& functions)
    {
        ScriptAPIContents::of(layer).addFunctionList(rank, functions);
    }
};

template <typename T> ScriptTypeInfo* scriptTypeInfo();

template <typename T> ScriptAPITypeRegistrar<T>::ScriptAPITypeRegistrar(ScriptAPILayer layer, int rank)
{
    ScriptAPIContents::of(layer).addType(rank, &scriptTypeInfo<T>);
}
