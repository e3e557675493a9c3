/*
 * Checks the six script vector types, in float and double with two to four components, from
 * construction to release. Lua texts cover conversion of arguments, printing, operators and
 * component access, including the error texts. Process-wide memory counters, read before and after
 * a step, show how many vectors were made and freed, also with several threads at work. Native
 * tests cover the operators that take a ScriptValue, the stored bytes and the pushing of glm
 * vectors into a script.
 */
#include "ScriptApiTesting.h"

#include "Persistence/tests/StreamTesting.h"
#include "ScriptApi/ScriptVector.h"
#include "Scripting/ClientScriptAPI.h"
#include "Scripting/DefaultScriptAPI.h"
#include "Scripting/ScriptTypeInfo.h"
#include "Scripting/ScriptValue.h"
#include "Utilities/MemoryStatistics.h"

#include <functional>
#include <gtest/gtest.h>
#include <lua.hpp>
#include <thread>

TEST(ScriptVector, ConstructsFromNumbersAndLeniently)
{
    // A vector takes no values or at least as many as it has components; a number in between gives
    // nil. Values that are no number do not stop the construction: true, a table and another
    // vector each become 0, while the text '1.5' is read as 1.5.
    expectCases(
        {
            {"return tostring(vec3())", "string (0, 0, 0)"},
            {"return tostring(vec2(1, 2, 3))", "string (1, 2)"}, // extra values are ignored
            {"return tostring(vec2('1.5', true))", "string (1.5, 0)"},
            {"return tostring(vec3:new(1, 2, 3))", "string (1, 2, 3)"},
            {"return tostring(vec4(1, 2, 3, 4))", "string (1, 2, 3, 4)"},
            {"return tostring(dvec2(1, {}))", "string (1, 0)"},
            {"return tostring(dvec3(1, 2, 3))", "string (1, 2, 3)"},
            {"return tostring(dvec4(1, 2, 3, vec2()))", "string (1, 2, 3, 0)"},
            // Position 1 holds what Lua passes as self: vec2.new(1, 2) misses y.
            {"return vec2.new(1, 2)", "nil nil"},
            {"return vec3(1, 2)", "nil nil"},
            {"return vec3().__vantreltype", "string vec3"},
            {"return dvec4().__vantreltype", "string dvec4"},
        },
        defaultScriptAPI());
}

TEST(ScriptVector, AFailedConstructionLogsOneLineAndGivesNil)
{
    // The type table is at position 1, x at 2 and y at 3, so the missing z is reported at position
    // 4.
    expectFailedConstruction("vec3(1, 2)", "error constructing vec3: not enough arguments, expected a value of "
                                           "type 'float' at stack position 4");
}

TEST(ScriptVector, WritesComponentsAsDoublesWithSixDigits)
{
    // Negating a zero component gives negative zero, which prints as -0. The value 0.1 stored as a
    // float comes back as 0.10000000149012, so comparing a float vector's component with a Lua
    // number can fail where a double vector's succeeds.
    expectCases(
        {
            {"return tostring(-vec2(0, 1))", "string (-0, -1)"},
            {"return tostring(vec3(1, 2.5, 1e7))", "string (1, 2.5, 1e+07)"},
            {"return tostring(dvec2(0.1, 1/3))", "string (0.1, 0.333333)"},
            {"return tostring(-dvec4(1, -2, 0, 1e-7))", "string (-1, 2, -0, -1e-07)"},
            {"return tostring(-vec4(0, 0, 0, 0))", "string (-0, -0, -0, -0)"},
            // Double vectors keep the double; float vectors the nearest float.
            {"return dvec3(0.1, 0, 0).x == 0.1", "boolean true"},
            {"return vec3(0.1, 0, 0).x", "number 0.10000000149012"},
            {"return (dvec3(0.1, 0, 0) * 3).x == 0.1 * 3", "boolean true"},
        },
        defaultScriptAPI());
}

TEST(ScriptVector, ComputesOperatorsPerComponentOrWithOneNumber)
{
    // A single number applies to each component. Here true counts as 1, unlike in a constructor,
    // where it gives 0. Floats near 1e8 lie 8 apart, so adding 1 rounds back to 1e8, while a
    // double holds the sum. The test v.x ~= v.x is true only for NaN, the result of 0 / 0.
    expectCases(
        {
            {"return tostring(vec3(1, 2, 3) + 1)", "string (2, 3, 4)"},
            {"return tostring(vec2(2, 3) * vec2(4, 5))", "string (8, 15)"},
            {"return tostring(vec2(1, 2) + '2')", "string (3, 4)"},
            {"return tostring(vec4(1, 2, 3, 4) - true)", "string (0, 1, 2, 3)"},
            {"return tostring(dvec2(4, 6) - dvec2(1, 2))", "string (3, 4)"},
            {"return tostring(dvec3(1, 2, 3) / dvec3(2, 4, 8))", "string (0.5, 0.5, 0.375)"},
            {"return tostring(dvec4(1, 2, 3, 4) * 0.5)", "string (0.5, 1, 1.5, 2)"},
            // No check for a zero divisor.
            {"local v = vec2(1, 1) / 0 return v.x == math.huge and v.y == math.huge", "boolean true"},
            {"local v = dvec2(0, 1) / 0 return v.x ~= v.x and v.y == math.huge", "boolean true"},
            // Float vectors compute in float: 1e8 + 1 is 1e8 there.
            {"return (vec2(1e8, 0) + 1).x == 1e8", "boolean true"},
            {"return (dvec2(1e8, 0) + 1).x == 1e8", "boolean false"},
            {"local a, b = vec2(1, 2), vec2(3, 4) local c = a + b return tostring(a) .. tostring(b) .. tostring(c)",
             "string (1, 2)(3, 4)(4, 6)"},
            {"return (vec3() + 1).__vantreltype", "string vec3"},
        },
        defaultScriptAPI());
}

TEST(ScriptVector, RefusesOperandsOfOtherKinds)
{
    // The vector has to stand on the left: for 1 + vec3(...) Lua still calls the vector's
    // operator, but with the number at position 1. Vectors of different types do not mix, not even
    // vec3 with dvec3. Two new vectors with equal components are unequal under ==, so scripts must
    // compare components.
    expectCases(
        {
            {"return 1 + vec3(1, 2, 3)", "", "invalid type 'number' at stack position 1, expected 'vec3'"},
            {"return 2 * dvec2()", "", "invalid type 'number' at stack position 1, expected 'dvec2'"},
            {"return vec3(1, 2, 3) + vec2(1, 2)", "", "tried converting user data to float"},
            {"return vec3(1, 2, 3) + dvec3(1, 2, 3)", "", "tried converting user data to float"},
            {"return dvec3(1, 2, 3) + vec3(1, 2, 3)", "", "tried converting user data to double"},
            {"return vec2(1, 2) - nil", "", "tried converting user data to float"},
            {"return vec2(1, 2) + 'abc'", "", "stof"},
            {"return vec2(1, 2) / {}", "", "invalid type 'table' at stack position 2"},
            {"return vec3() == vec3()", "boolean false"},
            {"return vec3() < vec3()", "", "attempt to compare two userdata values"},
        },
        defaultScriptAPI());
}

TEST(ScriptVector, ReadsAndWritesComponentsByName)
{
    // Writing is as lenient as constructing: the text 'abc' and nil store 0, where 'abc' as an
    // operand raises an error. Plain assignment shares the object, so w.y = 5 shows in v, and only
    // copy separates them. Components have names but no indexes, so [1] is looked up as a property
    // called 1 and refused.
    expectCases(
        {
            {"local v = vec3() v.x = '3' return v.x", "number 3"},
            {"local v = vec3(1, 1, 1) v.x = 'abc' return v.x", "number 0"},
            {"local v = vec3(1, 1, 1) v.z = nil return tostring(v)", "string (1, 1, 0)"},
            {"local v = dvec4() v.w = 0.1 v.y = 2 return tostring(v)", "string (0, 2, 0, 0.1)"},
            {"local v = dvec4() v.w = 0.1 return v.w == 0.1", "boolean true"},
            {"local v = vec4() v.w = 0.1 return v.w == 0.1", "boolean false"}, // stored as a float
            {"local v = vec2(1, 2) local w = v w.y = 5 return v.y", "number 5"},
            // copy makes a second object through the type's maker.
            {"local v = dvec3(1, 2, 3) local w = copy(v) w.x = 5 return tostring(v) .. tostring(w)",
             "string (1, 2, 3)(5, 2, 3)"},
            {"return vec3().w", "", "property not found or not readable: vec3.w"},
            {"return vec2().z", "", "property not found or not readable: vec2.z"},
            {"return vec3()[1]", "", "property not found or not readable: vec3.1"},
            {"local v = vec3() v.foo = 1", "", "property not found or not writable: vec3.foo"},
            {"local v = dvec2() v.z = 1", "", "property not found or not writable: dvec2.z"},
        },
        defaultScriptAPI());
}

TEST(ScriptVector, ASecondCollectionFreesNothing)
{
    // The first collect call releases the vector and the second must do nothing. Reading v.x
    // afterwards has to give an error rather than touch freed memory.
    expectCase({"local v = vec3(1, 2, 3) local collect = v.__gc collect(v) collect(v) return v.x", "",
                "invalid userobject of type vec3 at stack position 1"},
               defaultScriptAPI());

    // The rows run one after another and share the global kept, so their order matters. A vector
    // built by a script counts 1, 1 in the first two columns, but the result of an operator counts
    // 1, 0. In the last row two collect calls and a full collection together still count one
    // release.
    expectCounts(
        {
            {"kept = vec3(1, 2, 3)", 1, 1, 0},
            {"kept = kept + 1", 1, 0, 0},
            {"kept = nil collectgarbage()", 0, 0, 1},
            {"do local v = dvec4() local collect = v.__gc collect(v) collect(v) end collectgarbage()", 1, 1, 1},
        },
        defaultScriptAPI());
}

TEST(ScriptVector, VectorsMadeAfterTheirGcWasRemovedAreFreedWithTheScript)
{
    // LeakSanitizer reports any of these vectors that outlive their script.
    const MemoryStatistics before = getMemoryStatistics();
    {
        // The inner block ends the script's life before the closing counters are read.
        ApiScript script(defaultScriptAPI());
        // debug.getmetatable reaches the real metatable even where a __metatable field hides it
        // from getmetatable. With __gc removed, a Lua collection can no longer release the native
        // vectors.
        script.run("debug.getmetatable(vec3()).__gc = nil "
                   "for i = 1, 20000 do local v = vec3(i, i, i) end collectgarbage()");
        EXPECT_TRUE(script.valid);
        // The script has collected its garbage, yet not one vector may have been released so far.
        EXPECT_EQ(getMemoryStatistics().deallocations, before.deallocations);
    }
    const MemoryStatistics closed = getMemoryStatistics();
    // The loop makes 20000 vectors, and the one made to reach the metatable brings the count to
    // 20001. All of them are released when the script closes.
    EXPECT_EQ(closed.deallocations - before.deallocations, 20001u);
    EXPECT_EQ(closed.currentBytes, before.currentBytes);
}

TEST(ScriptVector, CountsEveryVectorOfScriptsOnSeveralThreads)
{
    constexpr int threadCount = 4;
    // Being constexpr, this value can be used in the thread's lambda without a capture.
    constexpr uint64_t vectorsPerScript = 20000;
    const MemoryStatistics before = getMemoryStatistics();
    {
        // A std::jthread joins when destroyed, so leaving this block waits for all the threads and
        // their scripts before the counters are read.
        std::vector<std::jthread> threads;
        for (int i = 0; i < threadCount; ++i)
            threads.emplace_back(
                []
                {
                    // Each thread has a script of its own; what they share is the interface and
                    // the memory counters.
                    ApiScript script(defaultScriptAPI());
                    script.run("for i = 1, " + std::to_string(vectorsPerScript) +
                               " do local v = vec2(i, i) end collectgarbage()");
                });
    }
    const MemoryStatistics after = getMemoryStatistics();
    // Four scripts with 20000 vectors each must add up to exactly 80000. One lost update between
    // threads would make the total fall short.
    EXPECT_EQ(after.luaAllocations - before.luaAllocations, threadCount * vectorsPerScript);
    EXPECT_EQ(after.deallocations - before.deallocations, threadCount * vectorsPerScript);
    // Allocations and releases must also cancel out in bytes, not only in number.
    EXPECT_EQ(after.currentBytes, before.currentBytes);
}

TEST(ScriptVector, NativeOperatorsTakeAScriptValue)
{
    const vec3 left(glm::vec3(1, 2, 3));
    EXPECT_EQ(glm::vec3(left + ScriptValue(1.0)), glm::vec3(2, 3, 4));
    // A text operand is parsed as a number, so '0.5' is taken from each component.
    EXPECT_EQ(glm::vec3(left - ScriptValue(std::string("0.5"))), glm::vec3(0.5f, 1.5f, 2.5f));

    // A named variable is needed because the ScriptValue is given its address.
    vec2 factor(glm::vec2(4, 5));
    // A vector operand works per component: 2 * 4 = 8 and 3 * 5 = 15.
    EXPECT_EQ(glm::vec2(vec2(glm::vec2(2, 3)) * ScriptValue(&factor)), glm::vec2(8, 15));
    EXPECT_EQ(glm::dvec2(dvec2(glm::dvec2(1, 3)) / ScriptValue(2)), glm::dvec2(0.5, 1.5));

    vec3 single;
    // The float vector is refused by the double one, with the target number type named in the
    // message.
    EXPECT_EQ(errorOf([&] { (void)(dvec3() + ScriptValue(&single)); }), "tried converting user data to double");
    // An empty ScriptValue gives the same message as a vector of the wrong type, so the text alone
    // does not tell the two apart.
    EXPECT_EQ(errorOf([&] { (void)(vec3() + ScriptValue()); }), "tried converting user data to float");
    // A text that is no number fails with another exception type, the std::invalid_argument thrown
    // by the standard conversion, so a caller catching only the conversion error above would miss
    // it.
    EXPECT_EQ(errorOf<std::invalid_argument>([&] { (void)(vec3() + ScriptValue(std::string("abc"))); }), "stof");
}

namespace
{

// The vector takes the bytes and reads back equal.
template <typename V> void expectStoredForm(const typename V::Vector& value, size_t bytes)
{
    // The type name goes into failure messages, as the calls for different vector types share
    // these lines.
    SCOPED_TRACE(scriptTypeInfo<V>()->name);
    DataStream stream;
    V(value).serialize(stream);
    EXPECT_EQ(stream.getBuffer().size(), bytes);
    V read;
    read.deserialize(stream);
    // Exact comparison is right even for 0.1, because the components are stored as raw bytes and
    // never pass through text.
    EXPECT_EQ(static_cast<const typename V::Vector&>(read), value);
}

} // namespace

TEST(ScriptVector, StoresRawLittleEndianComponents)
{
    DataStream stream;
    vec3(glm::vec3(1, 2, 3)).serialize(stream);
    // Three floats of 4 bytes make 12 bytes, with no type or length in front. The reader must
    // therefore know which vector type to expect.
    EXPECT_EQ(bytesOf(stream),
              (std::vector<uint8_t>{0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x40, 0x40}));
    vec3 read;
    read.deserialize(stream);
    EXPECT_EQ(glm::vec3(read), glm::vec3(1, 2, 3));

    // The sizes are component count times component size: a vec2 takes 2 * 4 = 8 bytes and a dvec3
    // takes 3 * 8 = 24.
    expectStoredForm<vec2>({1, 2}, 8);
    expectStoredForm<vec4>({1, 2, 3, 4}, 16);
    expectStoredForm<dvec2>({0.1, 2}, 16);
    expectStoredForm<dvec3>({0.1, 2, 3}, 24);
    expectStoredForm<dvec4>({0.1, 2, 3, -4}, 32);
}

TEST(ScriptVector, PushesNativeVectorsAsNewObjects)
{
    struct Case
    {
        // The lambdas have different types and call different push overloads, and std::function
        // lets them stand in one table.
        std::function<int(lua_State*)> push;
        const char* result;
    };
    const Case cases[] = {
        {[](lua_State* s) { return Scripting::push(s, glm::vec2(1, 2)); }, "vec2 (1, 2)"},
        {[](lua_State* s) { return Scripting::push(s, glm::vec3(1, 2, 3)); }, "vec3 (1, 2, 3)"},
        {[](lua_State* s) { return Scripting::push(s, glm::vec4(1, 2, 3, 4)); }, "vec4 (1, 2, 3, 4)"},
        {[](lua_State* s) { return Scripting::push(s, glm::dvec2(0.5, 2)); }, "dvec2 (0.5, 2)"},
        {[](lua_State* s) { return Scripting::push(s, glm::dvec3(0.5, 2, 3)); }, "dvec3 (0.5, 2, 3)"},
        {[](lua_State* s) { return Scripting::push(s, glm::dvec4(0.5, 2, 3, 4)); }, "dvec4 (0.5, 2, 3, 4)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.result);
        ApiScript script(defaultScriptAPI());
        // Read after the script exists, so that objects made while setting it up are not counted.
        const MemoryStatistics before = getMemoryStatistics();
        // The return value is the number of values left on the stack, as Lua expects from a C
        // function, so a binding can return it directly.
        EXPECT_EQ(c.push(script.luaState), 1);
        const MemoryStatistics after = getMemoryStatistics();
        EXPECT_EQ(after.allocations - before.allocations, 1u);
        // A native push counts as an allocation but not as a Lua allocation, which is kept for
        // vectors that a script constructs itself.
        EXPECT_EQ(after.luaAllocations - before.luaAllocations, 0u);
        // This takes the object off the stack and names it, so that the Lua text can reach it.
        lua_setglobal(script.luaState, "pushed");
        const std::vector<ScriptValue> results = script.run("return pushed.__vantreltype .. ' ' .. tostring(pushed)");
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0], ScriptValue(std::string(c.result)));
    }
}

TEST(ScriptVector, EveryKindOfScriptHasTheTypesAndFunctions)
{
    // The text returns the name of the first global that is missing or of the wrong kind, so a
    // failure shows which one. Types are tables, although they can be called, and the vector
    // functions are plain functions.
    const char* const check = "for _, name in ipairs({'vec2', 'vec3', 'vec4', 'dvec2', 'dvec3', 'dvec4'}) do "
                              "  if type(_G[name]) ~= 'table' then return name end "
                              "end "
                              "for _, name in ipairs({'dot', 'cross', 'normalize', 'normalize_ip', 'length', "
                              "    'length2', 'distance', 'distance2'}) do "
                              "  if type(_G[name]) ~= 'function' then return name end "
                              "end "
                              "return 'all'";
    // An array cannot hold references, so the interfaces are listed by pointer.
    ScriptAPI* const apis[] = {&defaultScriptAPI(), &CommonScriptAPI::shared(), &ClientScriptAPI::shared()};
    for (ScriptAPI* api : apis)
    {
        ApiScript script(*api);
        EXPECT_EQ(script.run(check), std::vector<ScriptValue>{ScriptValue(std::string("all"))});
        // This looks in the Lua registry, where the metatable is kept under its prefixed name, not
        // under the global name vec3.
        luaL_getmetatable(script.luaState, "Vantrel.vec3");
        EXPECT_TRUE(lua_istable(script.luaState, -1));
        // The lookup leaves one value on the stack whether or not it finds a table, so one is
        // taken off.
        lua_pop(script.luaState, 1);
    }
    EXPECT_EQ(scriptTypeInfo<vec3>()->metatableName, "Vantrel.vec3");
    EXPECT_EQ(scriptTypeInfo<dvec4>()->metatableName, "Vantrel.dvec4");
}
