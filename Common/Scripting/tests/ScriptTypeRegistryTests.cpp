/*
 * Checks how C++ types are described to Lua and created from their ids. Each descriptor carries
 * the id hashed from the type name, the function lists and an optional base, and registering it
 * fills a metatable and a global class table in a state. The registries then lead from a run-time
 * class to its id, name, descriptor and maker, and a maker creates or copies objects. Several
 * tests compare memory counters to see that Lua frees what it owns and nothing else.
 */
#include "LuaTesting.h"

#include "Scripting/BaseMaker.h"
#include "Scripting/ScriptErrors.h"
#include "Scripting/ScriptTypeRegistry.h"
#include "Scripting/UserObjectMaker.h"
#include "Utilities/MemoryStatistics.h"
#include "Utilities/StringHash.h"

#include <gtest/gtest.h>

namespace
{

// The lists end with an entry whose name is null, as Lua expects. It is shown as "<end>", so a
// list without its terminator fails the comparison.
std::vector<std::string> entryNames(const std::vector<luaL_Reg>& entries)
{
    std::vector<std::string> names;
    for (const luaL_Reg& entry : entries)
        names.push_back(entry.name != nullptr ? entry.name : "<end>");
    return names;
}

// Registry keys are signed, so a hash above the signed range appears as a negative id with the
// same bits.
int32_t idOf(const char* name)
{
    return int32_t(stringHash(name));
}

} // namespace

TEST(ScriptTypeInfo, DescriptorsHoldTheirIdAndLists)
{
    const ScriptTypeInfo& probe = *scriptTypeInfo<Probe>();
    EXPECT_EQ(probe.scriptTypeId, idOf("Probe"));
    EXPECT_EQ(probe.objectSize, sizeof(Probe));
    EXPECT_STREQ(probe.classFunctions[0].name, "new");
    EXPECT_EQ(probe.classFunctions[1].name, nullptr);
    EXPECT_EQ(entryNames(probe.metamethods), (std::vector<std::string>{"__call", "__gc", "<end>"}));
    EXPECT_EQ(entryNames(probe.methods), (std::vector<std::string>{"__call", "getValue", "setValue", "<end>"}));

    const ScriptTypeInfo& kind = *typeInfoRegistry().at(idOf("ProbeKind"));
    // An enum cannot be constructed: its class function list starts with the terminator, and no
    // metamethods are listed.
    EXPECT_EQ(kind.classFunctions[0].name, nullptr);
    EXPECT_EQ(entryNames(kind.metamethods), (std::vector<std::string>{"<end>"}));
    EXPECT_EQ(kind.objectSize, 1u);
    EXPECT_EQ(kind.base, nullptr);
}

TEST(ScriptTypeInfo, MetatableAndClassTableAreVisibleFromLua)
{
    LuaState lua;
    ASSERT_EQ(lua.run(R"(
        local mt = debug.getregistry()["Vantrel.ScriptProbe"]
        return mt.__vantreltype, mt.__index == mt, type(mt.__call), type(mt.__gc), type(mt.getValue),
               debug.getmetatable(Probe) == mt, type(Probe.new), rawget(Probe, "getValue"))"),
              LUA_OK)
        << lua.error;
    // All eight results are still on the stack, numbered from 1. The last is nil because rawget
    // skips the metatable: methods live there, not in the class table.
    ASSERT_EQ(lua_gettop(lua), 8);
    EXPECT_STREQ(lua_tostring(lua, 1), "Probe");
    EXPECT_TRUE(lua_toboolean(lua, 2));
    EXPECT_STREQ(lua_tostring(lua, 3), "function");
    EXPECT_STREQ(lua_tostring(lua, 4), "function");
    EXPECT_STREQ(lua_tostring(lua, 5), "function");
    EXPECT_TRUE(lua_toboolean(lua, 6));
    EXPECT_STREQ(lua_tostring(lua, 7), "function");
    EXPECT_TRUE(lua_isnil(lua, 8));
}

TEST(ScriptTypeInfo, ScriptsSeeTheTypeNameAndCannotChangeTheMetatable)
{
    LuaState lua;
    // Scripts get the type name in place of the metatable, and pcall adds two results, the false
    // at 4 and the message at 5.
    ASSERT_EQ(lua.run("return getmetatable(Probe(1)), getmetatable(Probe), getmetatable(Turret()), "
                      "pcall(setmetatable, Probe, {})"),
              LUA_OK)
        << lua.error;
    EXPECT_STREQ(lua_tostring(lua, 1), "Probe");
    EXPECT_STREQ(lua_tostring(lua, 2), "Probe");
    EXPECT_STREQ(lua_tostring(lua, 3), "Turret");
    EXPECT_FALSE(lua_toboolean(lua, 4));
    EXPECT_STREQ(lua_tostring(lua, 5), "cannot change a protected metatable");
}

TEST(ScriptTypeInfo, NoScriptKeepsLaterObjectsFromBeingFreed)
{
    const MemoryStatistics before = getMemoryStatistics();
    {
        LuaState lua;
        for (const char* replacement : {"nil", "function() end"})
        {
            // getmetatable yields a string here, so the assignment to __gc fails before it can
            // reach the real metatable.
            EXPECT_EQ(lua.run(std::string("getmetatable(Probe(0)).__gc = ") + replacement), LUA_ERRRUN);
            EXPECT_NE(lua.error.find("attempt to index a string value"), std::string::npos) << lua.error;
        }
        ASSERT_EQ(lua.run("for i = 1, 10000 do local probe = Probe(i) end"), LUA_OK) << lua.error;
    }
    const MemoryStatistics after = getMemoryStatistics();
    // 10000 objects come from the loop and two from Probe(0), one per replacement. The state was
    // closed before the second reading, so even objects not yet collected are counted.
    EXPECT_EQ(after.deallocations - before.deallocations, 10002u);
    EXPECT_EQ(after.currentBytes, before.currentBytes);
}

TEST(ScriptTypeInfo, ClassTableConstructsThroughCallAndNew)
{
    LuaState lua;
    // Lua passes the called table first for Probe(5), just as the colon does for Probe:new(6), so
    // both forms give the constructor the same arguments.
    ASSERT_EQ(lua.run("local a, b = Probe(5), Probe:new(6); a:setValue(8); return a:getValue(), b:getValue()"), LUA_OK)
        << lua.error;
    EXPECT_EQ(lua_tointeger(lua, 1), 8);
    EXPECT_EQ(lua_tointeger(lua, 2), 6);
}

TEST(ScriptTypeInfo, DerivedTypeAnswersItsBaseMethodsAndProperties)
{
    LuaState lua;
    ASSERT_EQ(lua.run(R"(
        local turret = Turret()
        turret:turn()
        return turret:fire(), turret.size, turret.range, IArmed, debug.getregistry()["Vantrel.ScriptArmed"],
               debug.getmetatable(turret).__vantreltype)"),
              LUA_OK)
        << lua.error;
    EXPECT_EQ(lua_tointeger(lua, 1), 7);
    EXPECT_EQ(lua_tointeger(lua, 2), 4);
    EXPECT_EQ(lua_tointeger(lua, 3), 7);
    // The base has neither a global table nor a metatable of its own in this state; its methods
    // and properties are reached through Turret.
    EXPECT_TRUE(lua_isnil(lua, 4));
    EXPECT_TRUE(lua_isnil(lua, 5));
    EXPECT_STREQ(lua_tostring(lua, 6), "Turret");

    // The last type of the chain names a missing property.
    try
    {
        lua.run("return Turret().missing");
        FAIL() << "no error";
    }
    catch (const Scripting::traced_error& error)
    {
        EXPECT_EQ(std::string(error.what()).rfind("property not found or not readable: IArmed.missing\n", 0), 0u)
            << error.what();
    }
}

TEST(ScriptTypeInfo, EnumTableMapsKeysAndCannotBeCalled)
{
    LuaState lua;
    ASSERT_EQ(lua.run("return ProbeKind.Small, ProbeKind.Large, pcall(ProbeKind)"), LUA_OK) << lua.error;
    EXPECT_EQ(lua_tointeger(lua, 1), 1);
    EXPECT_EQ(lua_tointeger(lua, 2), 2);
    EXPECT_FALSE(lua_toboolean(lua, 3));
    // An unknown key leaves Lua as a C++ exception, while calling the table above is a Lua error
    // that pcall turns into false.
    EXPECT_THROW(lua.run("return ProbeKind.Huge"), Scripting::traced_error);
}

TEST(ScriptTypeInfo, SecondRegistrationRefillsTheMetatableAndReplacesTheClassTable)
{
    LuaState lua;
    lua_getglobal(lua, "Probe");
    const void* firstClassTable = lua_topointer(lua, -1);
    luaL_getmetatable(lua, "Vantrel.ScriptProbe");
    const void* firstMetatable = lua_topointer(lua, -1);
    lua_settop(lua, 0);

    // The metatable has to stay the same table, since objects created earlier refer to it. The
    // class table is found by its global name and can be replaced.
    scriptTypeInfo<Probe>()->registerTo(lua);
    EXPECT_EQ(lua_gettop(lua), 0);
    lua_getglobal(lua, "Probe");
    luaL_getmetatable(lua, "Vantrel.ScriptProbe");
    EXPECT_NE(lua_topointer(lua, -2), firstClassTable);
    EXPECT_EQ(lua_topointer(lua, -1), firstMetatable);
}

TEST(ScriptTypeRegistry, FirstRegistrationOfAKeyWins)
{
    const int32_t id = idOf("Probe");
    BaseMaker* maker = makerRegistry().at(id);
    {
        // This descriptor and maker use a key that is taken and live only in this block. Their
        // destruction must not remove the entries of the first ones, which are checked afterwards.
        ScriptTypeInfo second("Probe", "Vantrel.SecondProbe", 1);
        UserObjectMaker<Probe> secondMaker;
        EXPECT_EQ(typeInfoRegistry().at(id), scriptTypeInfo<Probe>());
        EXPECT_EQ(makerRegistry().at(id), maker);
    }
    EXPECT_EQ(typeNameRegistry().at(id), "Probe");
    EXPECT_EQ(typeIdRegistry().at(typeid(Probe).hash_code()), id);
}

TEST(ScriptTypeRegistry, LookupsFollowTheExactRunTimeClass)
{
    Probe probe;
    TurretProbe turret;
    const UserObject& asBase = turret;
    EXPECT_EQ(getScriptTypeId(probe), idOf("Probe"));
    // The reference is to the base class, yet the name is Turret: the lookup goes by the dynamic
    // type.
    EXPECT_EQ(getScriptTypeName(asBase), "Turret");
    EXPECT_EQ(getScriptTypeInfo(asBase), scriptTypeInfo<TurretProbe>());

    UnregisteredProbe unregistered;
    EXPECT_THROW(getScriptTypeId(unregistered), std::out_of_range);
    EXPECT_THROW(createUserObject(12345), std::out_of_range);
}

TEST(ScriptTypeRegistry, CreatesDefaultObjectsByIdNameAndSample)
{
    auto byId = createUserObject(idOf("Probe"));
    ASSERT_NE(dynamic_cast<Probe*>(byId.get()), nullptr);
    EXPECT_EQ(dynamic_cast<Probe&>(*byId).value, 0);
    EXPECT_TRUE(byId->valid());
    EXPECT_NE(dynamic_cast<Line*>(createUserObject("Line").get()), nullptr);
    EXPECT_NE(dynamic_cast<TurretProbe*>(createUserObject(TurretProbe()).get()), nullptr);

    try
    {
        // The type has a maker, but creating the object throws, and that error reaches the caller
        // unchanged.
        createUserObject("Unmakeable");
        FAIL() << "no error";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "invalid usage of unmakeable");
    }
}

TEST(ScriptTypeRegistry, CopyKeepsTheSourceAndMoveEmptiesWhatTheClassMoves)
{
    Line line("tooltip");
    auto copy = copyUserObject(line);
    EXPECT_EQ(dynamic_cast<Line&>(*copy).text, "tooltip");
    EXPECT_EQ(line.text, "tooltip");

    auto moved = copyUserObject(std::move(line));
    EXPECT_EQ(dynamic_cast<Line&>(*moved).text, "tooltip");
    // The maker moves from an rvalue, which empties the string of the source. The int in Probe
    // below has nothing to give up and stays 4.
    EXPECT_EQ(line.text, "");

    Probe probe(4);
    auto movedProbe = copyUserObject(std::move(probe));
    EXPECT_EQ(dynamic_cast<Probe&>(*movedProbe).value, 4);
    EXPECT_EQ(probe.value, 4);

    // A maker accepts only its own class: the one for Line refuses a Probe and does not copy part
    // of it.
    EXPECT_THROW(makerRegistry().at(idOf("Line"))->copy(Probe(1)), std::bad_cast);
}

TEST(ScriptTypeRegistry, ClosingAStateCallsGcOnClassTablesWithoutFreeing)
{
    const MemoryStatistics before = getMemoryStatistics();
    {
        LuaState lua;
    }
    const MemoryStatistics after = getMemoryStatistics();
    // Class tables share the metatable that holds __gc but own no object, so running it on them
    // must leave the counters alone.
    EXPECT_EQ(after.deallocations, before.deallocations);
    EXPECT_EQ(after.currentBytes, before.currentBytes);
}
