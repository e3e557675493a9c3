/*
 * Checks how reading and writing a property of a script object finds its way through the object's
 * type and its base type. Lua calls the "__index" or "__newindex" function, which passes a hash of
 * the key to the type's reader or writer. If that returns false the base type is asked, and if
 * nobody knows the key the error names the type the script used. Two small types, one derived from
 * the other, are registered by static objects, and each case runs in a fresh Lua state.
 */
#include "LuaTesting.h"

#include "Scripting/NumberArguments.h"
#include "Scripting/PropertyDispatch.h"
#include "Scripting/ScriptGetterRegistrar.h"
#include "Scripting/ScriptMethodRegistrar.h"
#include "Scripting/ScriptSetterRegistrar.h"
#include "Scripting/UserObjectStorage.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace Scripting;

namespace
{

// Gauge: level (read, write), limit (read only), broken (fails to read),
// method reset. Dial derives from it: angle (read, write).
struct Gauge : UserObject
{
    int level = 2;
    int limit = 9;
};

struct Dial : Gauge
{
    // This default and the 0.25 used below are exact in binary, so the float's text has no
    // rounding digits.
    float angle = 0.5f;
};

} // namespace

// Declared here because the templates below use these specialisations, and defined only at the end
// because they return the addresses of objects that do not exist yet.
template <> ScriptTypeInfo* scriptTypeInfo<Gauge>();
template <> ScriptTypeInfo* scriptTypeInfo<Dial>();

namespace
{

const luaL_Reg endMark = {nullptr, nullptr};

ScriptTypeInfo gaugeInfo("Gauge", "Vantrel.ScriptGauge", sizeof(Gauge), {"", constructUserObject<Gauge>},
                         {"", collectUserObject<Gauge>});

int gaugeReset(lua_State* state)
{
    // The check also accepts a derived object, which is how d:reset() on a Dial reaches the level
    // in its Gauge part.
    checkUserObject<Gauge>(state, 1)->level = 0;
    return 0;
}

// The contract for readers: push one value and return true, or push nothing and return false so
// that the search can go on.
bool readGauge(lua_State* state, Gauge& gauge, uint32_t key)
{
    // The hashes are case labels, so they have to be compile-time constants, and two names with
    // the same hash would not compile.
    switch (key)
    {
    case stringHashOf("level"):
        lua_pushinteger(state, gauge.level);
        return true;
    case stringHashOf("limit"):
        lua_pushinteger(state, gauge.limit);
        return true;
    case stringHashOf("broken"):
        throw std::runtime_error("gauge is broken");
    default:
        return false;
    }
}

bool writeGauge(lua_State* state, Gauge& gauge, uint32_t key)
{
    // Refusing "limit" here is all that makes it read only; the reader above still answers it.
    if (key != stringHashOf("level"))
        return false;
    // Position 3 is the assigned value, since Lua calls "__newindex" with the object, the key and
    // the value. getInt also takes numeric strings, so '7' is stored as 7.
    gauge.level = getInt(state, 3);
    return true;
}

const auto gaugeIndex = indexProperty<Gauge, readGauge>;
const auto gaugeNewIndex = newIndexProperty<Gauge, writeGauge>;
ScriptMethodRegistrar gaugeResetMethod(gaugeInfo, {"reset", gaugeReset});
ScriptGetterRegistrar gaugeGetter(gaugeInfo, {"__index", gaugeIndex}, gaugeIndex);
ScriptSetterRegistrar gaugeSetter(gaugeInfo, {"__newindex", gaugeNewIndex}, gaugeNewIndex);
// Objects in one file are constructed from top to bottom, so the end mark has to stay below the
// other registrars of its type.
ScriptMethodRegistrar gaugeEnd(gaugeInfo, endMark);

// The pointer to gaugeInfo makes Gauge the base type that is asked when Dial does not know a key.
ScriptTypeInfo dialInfo("Dial", "Vantrel.ScriptDial", sizeof(Dial), &gaugeInfo, {"", constructUserObject<Dial>},
                        {"", collectUserObject<Dial>});

bool readDial(lua_State* state, Dial& dial, uint32_t key)
{
    if (key != stringHashOf("angle"))
        return false;
    lua_pushnumber(state, double(dial.angle));
    return true;
}

bool writeDial(lua_State* state, Dial& dial, uint32_t key)
{
    // Only the type's own property is handled here. For "level" the false sends the write on to
    // writeGauge, where the value is still at position 3.
    if (key != stringHashOf("angle"))
        return false;
    dial.angle = getFloat(state, 3);
    return true;
}

const auto dialIndex = indexProperty<Dial, readDial>;
const auto dialNewIndex = newIndexProperty<Dial, writeDial>;
ScriptGetterRegistrar dialGetter(dialInfo, {"__index", dialIndex}, dialIndex);
ScriptSetterRegistrar dialSetter(dialInfo, {"__newindex", dialNewIndex}, dialNewIndex);
ScriptMethodRegistrar dialEnd(dialInfo, endMark);

} // namespace

template <> ScriptTypeInfo* scriptTypeInfo<Gauge>()
{
    return &gaugeInfo;
}

template <> ScriptTypeInfo* scriptTypeInfo<Dial>()
{
    return &dialInfo;
}

TEST(PropertyDispatch, ReadsAndWritesThroughTheTypeAndItsBase)
{
    struct Case
    {
        const char* code;
        const char* result; // the text of the one value returned, when no error
        const char* error;
    };
    // For Dial().level the method table has no match and readDial returns false, so readGauge
    // pushes 2. For d.limit = 1 both writers return false, and the message says Dial.limit, not
    // Gauge.limit.
    const Case cases[] = {
        {"return Dial().angle", "0.5", ""},
        {"return Dial().level", "2", ""}, // the base type's property
        {"return Dial().limit", "9", ""},
        {"local d = Dial() d.angle = 0.25 return d.angle", "0.25", ""},
        {"local d = Dial() d.level = '7' return d.level", "7", ""},
        {"local d = Dial() d:reset() return d.level", "0", ""},    // the base type's method
        {"return type(Dial().reset)", "function", ""},             // methods come first
        {"return Dial().__vantreltype", "Dial", ""},               // so does the type tag
        {"local g = Gauge() g.level = 5 return g.level", "5", ""}, // no base to ask
        {"return Dial().needle", "", "property not found or not readable: Dial.needle"},
        {"return Dial()[1]", "", "property not found or not readable: Dial.1"},
        {"return Dial()['']", "", "property not found or not readable: Dial."},
        {"return Gauge().needle", "", "property not found or not readable: Gauge.needle"},
        // The base's refusal names the type the script used.
        {"local d = Dial() d.limit = 1", "", "property not found or not writable: Dial.limit"},
        {"local d = Dial() d.needle = 1", "", "property not found or not writable: Dial.needle"},
        {"local g = Gauge() g.limit = 1", "", "property not found or not writable: Gauge.limit"},
        // Methods cannot be replaced: the writer does not look into the metatable.
        {"local d = Dial() d.reset = 1", "", "property not found or not writable: Dial.reset"},
        // Any other failure of the base passes unchanged.
        {"return Dial().broken", "", "gauge is broken"},
        {"return Dial()[{}]", "", "test:1: bad argument #2 to '__index' (string expected, got table)"},
        {"return Dial.angle", "", "invalid type 'table' at stack position 1, expected 'Dial'"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.code);
        LuaState lua;
        // The base type is registered first, before the type that refers to it.
        gaugeInfo.registerTo(lua);
        dialInfo.registerTo(lua);
        const std::string failure = lua.failureOf(c.code);
        EXPECT_EQ(failure, c.error);
        if (failure.empty() && *c.error == '\0')
        {
            ASSERT_EQ(lua_gettop(lua), 1);
            // lua_tostring gives null for other types, so this stops the case with a clear failure
            // before the texts are compared. A number is converted, which lets 0.5 be compared as
            // "0.5".
            ASSERT_EQ(lua_type(lua, -1) == LUA_TSTRING || lua_type(lua, -1) == LUA_TNUMBER, true);
            EXPECT_STREQ(lua_tostring(lua, -1), c.result);
        }
    }
}
