/*
 * Pins the message that carries a function name with encoded arguments and calls that function in
 * a Lua script. The arguments are written to a byte stream when the message is built; invoke
 * decodes them, pushes them and makes the call. The Lua functions below note what arrived in
 * globals, which the tests read back with getGlobal. Token counts the objects made and freed,
 * which shows who owns a user object. The failure tests check that an abandoned call leaves the
 * stack empty, the lock free and the script usable.
 */
#include "MessageTestTypes.h"

#include "Messages/InvokeScriptMessage.h"
#include "Persistence/DataStream.h"
#include "Persistence/tests/StreamTesting.h"
#include "Scripting/Script.h"
#include "Scripting/ScriptValueEncoding.h"

#include <cstring>
#include <future>
#include <gtest/gtest.h>
#include <lua.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using Bytes = std::vector<uint8_t>;

// describe(...) notes each argument as type:value in `seen` (a table by its
// first element, a user object kept in `kept`) and returns a table, which
// invoke has to drop without complaint.
const std::string functions = R"(
calls = 0
seen = ''
function describe(...)
    calls = calls + 1
    local parts = {}
    for i = 1, select('#', ...) do
        local v = select(i, ...)
        if type(v) == 'table' then v = v[1] end
        if type(v) == 'userdata' then kept = v; v = 'object' end
        parts[#parts + 1] = type(select(i, ...)) .. ':' .. tostring(v)
    end
    seen = table.concat(parts, ' ')
    return {}
end
function count() calls = calls + 1 end
)";

class InvokeScript : public ::testing::Test
{
protected:
    // Running the text defines both functions and sets calls to 0, so each test starts counting
    // afresh.
    InvokeScript() { script.initFromString(functions, api); }

    // std::get throws if the global holds another kind of value, which fails the test.
    std::string seen() { return std::get<std::string>(script.getGlobal("seen")); }
    double calls() { return std::get<double>(script.getGlobal("calls")); }

    // Declared before the script, so it is constructed first and destroyed last; the script is
    // initialised from it.
    TokenScriptAPI api;
    Script script;
};

// Whether another thread could take the script's lock now.
bool lockIsFree(Script& script)
{
    // The probe needs a thread of its own: try_lock on a mutex the caller already holds is
    // undefined for a plain mutex and succeeds for a recursive one. The async policy forces that
    // thread; a deferred call would run in the caller.
    return std::async(std::launch::async,
                      [&script]
                      {
                          const bool free = script.mutex.try_lock();
                          // Given back at once, so that the probe itself does not keep the script
                          // locked.
                          if (free)
                              script.mutex.unlock();
                          return free;
                      })
        .get();
}

// A message for `describe` whose argument stream holds the bytes.
InvokeScriptMessage withArgumentBytes(const Bytes& bytes)
{
    // Built with an empty list, whose stream is then overwritten, so invoke can meet bytes that
    // the constructors would not write.
    InvokeScriptMessage message(Coordinates(1, 1), 0, "describe", {});
    *message.arguments = streamOf(bytes);
    return message;
}

} // namespace

TEST(InvokeScriptMessage, StreamsTheFunctionNameBeforeTheScriptIndex)
{
    // Giving an entity index, 7, sets target kind 1. The final eight bytes are the argument
    // stream: its length 4, then the four bytes of a count of 0.
    const InvokeScriptMessage message(Coordinates(3, -4), 7, 2, "update", {});
    const Bytes bytes{31, 0,   0,   0,   3,   0,   0xFC, 0xFF, 1, 0, 0, 0, 7, 0, 0, 0, 6, 0, 0,
                      0,  'u', 'p', 'd', 'a', 't', 'e',  2,    0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0};
    DataStream stream;
    message.serialize(stream);
    EXPECT_EQ(bytesOf(stream), bytes);

    InvokeScriptMessage read;
    read.deserialize(stream);
    EXPECT_EQ(stream.getBytesLeft(), 0u);
    EXPECT_EQ(read.sector, Coordinates(3, -4));
    EXPECT_EQ(read.targetKind, 1);
    EXPECT_EQ(read.entityIndex, 7);
    EXPECT_EQ(read.scriptIndex, 2);
    EXPECT_EQ(read.functionName, "update");
    EXPECT_EQ(*read.arguments, *message.arguments);

    for (std::size_t length = 0; length < bytes.size(); ++length)
    {
        SCOPED_TRACE(length);
        DataStream shorter = streamOf(Bytes(bytes.begin(), bytes.begin() + std::ptrdiff_t(length)));
        EXPECT_NE(accessErrorOf([&] { read.deserialize(shorter); }), "");
    }
}

TEST(InvokeScriptMessage, ConstructorsSetTheTargetAndWriteTheArguments)
{
    const InvokeScriptMessage empty;
    EXPECT_EQ(empty.getType(), MessageType::MESSAGE_INVOKESCRIPT);
    EXPECT_EQ(empty.sector, Coordinates(0, 0));
    EXPECT_EQ(empty.targetKind, 0);
    EXPECT_EQ(empty.entityIndex, 0);
    EXPECT_EQ(empty.scriptIndex, 0);
    EXPECT_EQ(empty.functionName, "");
    ASSERT_NE(empty.arguments, nullptr);
    // A default message holds a stream with nothing in it, not even the count of 0 that an empty
    // argument list writes.
    EXPECT_EQ(empty.arguments->getBuffer().size(), 0u);

    const InvokeScriptMessage forScene(Coordinates(5, 6), 3, "f",
                                       {ScriptValue(5), ScriptValue(std::string("ab")), ScriptValue()});
    EXPECT_EQ(forScene.targetKind, 0);
    EXPECT_EQ(forScene.entityIndex, 0);
    EXPECT_EQ(forScene.scriptIndex, 3);
    // A count of 3, then a kind byte and the data of each value: 0 with the int 5, 3 with the
    // length 2 and "ab", and 4 alone for nil.
    EXPECT_EQ(bytesOf(*forScene.arguments), (Bytes{3, 0, 0, 0, 0, 5, 0, 0, 0, 3, 2, 0, 0, 0, 'a', 'b', 4}));

    const InvokeScriptMessage copy(forScene);
    // A copy shares the argument stream with its source; this compares the pointers, not the
    // contents.
    EXPECT_EQ(copy.arguments, forScene.arguments);
    EXPECT_EQ(copy.functionName, "f");

    // A type that cannot be serialized fails while the message is built, before there is a script
    // to call.
    Seal seal;
    EXPECT_EQ(errorOf<std::runtime_error>(
                  [&] { InvokeScriptMessage(Coordinates(), 1, "f", {ScriptValue(static_cast<UserObject*>(&seal))}); }),
              "type Seal is not serializable");
}

TEST_F(InvokeScript, PushesEachKindOfArgumentAndDropsTheResults)
{
    Token token(12);
    // The string holds a zero byte and reaches Lua cut there: three characters go in and
    // "string:a" is noted.
    InvokeScriptMessage message(Coordinates(1, 2), 4, 0, "describe",
                                {ScriptValue(5), ScriptValue(std::string("a\0b", 3)), ScriptValue(), ScriptValue(2.5),
                                 ScriptValue(7u), ScriptTable{{1, "x"}},
                                 ScriptValue(static_cast<UserObject*>(&token))});
    // Since the copy shares the stream, its call gets the arguments only if the first one left
    // them readable from the start.
    InvokeScriptMessage copy(message);
    message.invoke(script);
    copy.invoke(script);

    EXPECT_EQ(seen(), "number:5 string:a nil:nil number:2.5 number:7 table:x userdata:object");
    EXPECT_EQ(calls(), 2.0);
    // The table that describe returns must not stay on the stack.
    EXPECT_EQ(lua_gettop(script.luaState), 0);
    EXPECT_TRUE(script.valid);
    EXPECT_EQ(dynamic_cast<Token*>(std::get<UserObject*>(script.getGlobal("kept")))->value, 12);
}

TEST_F(InvokeScript, AUserObjectIsHandedToLuaAndOneInATableIsCopied)
{
    Token token(3);
    const ScriptValue object(static_cast<UserObject*>(&token));
    struct Case
    {
        const char* name;
        LuaValue argument;
        int made; // objects constructed during invoke
    };
    // Decoding makes one object. As an argument, that object itself passes to Lua; inside a table
    // it is copied, which makes a second, and the decoded one is freed. Either way one object
    // remains.
    const Case cases[] = {
        {"the argument itself", object, 1},
        {"inside a table", ScriptTable{{1, object}}, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        InvokeScriptMessage message(Coordinates(), 0, "describe", {c.argument});
        // Taken after the message is built, so only what invoke constructs is counted.
        const int madeBefore = Token::made;
        const int liveBefore = Token::made - Token::freed;
        {
            // Each case has a script of its own, so leaving the block closes the Lua state and
            // frees what it holds before the last check.
            Script callee;
            callee.initFromString(functions, api);
            message.invoke(callee);
            EXPECT_EQ(Token::made - madeBefore, c.made);
            // Only the object in Lua is left.
            EXPECT_EQ(Token::made - Token::freed, liveBefore + 1);
            EXPECT_EQ(dynamic_cast<Token*>(std::get<UserObject*>(callee.getGlobal("kept")))->value, 3);
        }
        // Closing the state freed it, once.
        EXPECT_EQ(Token::made - Token::freed, liveBefore);
    }
}

TEST(InvokeScriptMessage, AnArgumentThatCannotBePushedAbandonsTheCall)
{
    struct Case
    {
        const char* name;
        Bytes arguments;
        bool scriptKnowsTheTestTypes;
        std::string error;
    };
    const int32_t tokenId = scriptTypeInfo<Token>()->scriptTypeId;
    Bytes token{2, 0, 0, 0, 0, 1, 0, 0, 0, 6, 0, 0, 0, 0, 5, 0, 0, 0};
    // The type id is known only at run time. It sits at offset 10, behind the count (4), the int 1
    // with its kind byte (5) and the kind byte of the object (1).
    std::memcpy(token.data() + 10, &tokenId, 4);
    // More values than a Lua stack takes.
    Bytes nils{0x41, 0x42, 0x0F, 0};
    // The count in front is 0x000F4241, which is 1,000,001; each nil takes a single byte, the kind
    // 4.
    nils.resize(nils.size() + 1000001, 4);
    // Except in the case of the many nils, a good value, 1, comes ahead of the bad one, so the
    // failure arrives with the list partly handled.
    const Case cases[] = {
        // {nil = 1}, which no Lua table can hold.
        {"a nil key",
         {2, 0, 0, 0, 0, 1, 0, 0, 0, 5, 1, 0, 0, 0, 4, 0, 1, 0, 0, 0},
         true,
         "a Lua table cannot take a nil or NaN key"},
        {"a type the script does not know", token, false, "type Token is not registered in this script"},
        {"too many arguments", nils, true, "too many arguments (1000001) for a call of 'describe'"},
        {"an unreadable list", {2, 0, 0, 0, 0, 1, 0, 0, 0, 6, 0x78, 0x56, 0x34, 0x12}, true, "map::at"},
    };
    TokenScriptAPI tokenApi;
    BareScriptAPI bareApi;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Script script;
        // The cast gives both branches the type ScriptAPI&, so the script gets the chosen object
        // itself, not a copy.
        script.initFromString(functions, c.scriptKnowsTheTestTypes ? static_cast<ScriptAPI&>(tokenApi) : bareApi);
        const int liveBefore = Token::made - Token::freed;
        EXPECT_EQ(errorOf([&] { withArgumentBytes(c.arguments).invoke(script); }), c.error);
        // An object decoded before the failure must have been freed again.
        EXPECT_EQ(Token::made - Token::freed, liveBefore);
        EXPECT_EQ(lua_gettop(script.luaState), 0);
        EXPECT_FALSE(script.isRunning());
        EXPECT_TRUE(lockIsFree(script));
        // The script still takes calls. A result of 1 also proves that describe never ran, since
        // it would have raised the same counter.
        script.call("count", {});
        EXPECT_EQ(std::get<double>(script.getGlobal("calls")), 1.0);
    }
}

TEST_F(InvokeScript, AnInvalidScriptIsNotCalled)
{
    // Makes the script invalid; invoke then has to return without an error, without running count
    // and without keeping the lock.
    script.onError("broken on purpose");
    InvokeScriptMessage(Coordinates(), 0, "count", {ScriptValue(1)}).invoke(script);
    EXPECT_EQ(lua_gettop(script.luaState), 0);
    EXPECT_EQ(calls(), 0.0);
    EXPECT_TRUE(lockIsFree(script));
}
