// Asks that a named function of one script be called with arguments: a
// script of an entity of the sector (target kind 1) or of the sector's scene
// (target kind 0).
//
// Byte layout, after the sector header (type int32 31, sector x, y int16 each):
//   target kind        int32
//   entity index       int32
//   function name      uint32 length + bytes
//   script index       int32
//   arguments          uint32 byte count + bytes: the argument list, a
//                      uint32 count and each value tagged
//                      (Scripting/ScriptValueDecoding.h)
// Without arguments and with the name "update": 8 + 4 + 4 + 10 + 4 + 8 = 38 bytes.
//
// The arguments stay encoded until invoke: a copy shares the stream with its
// source (reading into either replaces the shared bytes), and every invoke
// starts from the stream's beginning. A failed read leaves the fields read
// before it; a half-read message is dropped, never invoked.
//
// Threads: the thread that runs the script; a message and its copies must not
// be invoked or streamed from two threads at once, since both move the shared
// stream's positions.
#pragma once

#include "Scene/SectorDependentMessage.h"
#include "Scripting/LuaValue.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class DataStream;
class Script;

class InvokeScriptMessage final : public SectorDependentMessage
{
public:
    // Sector (0, 0), target kind 0, indices 0, no name, an empty stream.
    InvokeScriptMessage();
    // A script of an entity; the arguments are written at once, so what the
    // writer throws ("type <name> is not serializable" for a user object
    // that cannot write itself) leaves the constructor.
    InvokeScriptMessage(const Coordinates& sector, int32_t entityIndex, int32_t scriptIndex,
                        const std::string& functionName, const std::vector<LuaValue>& arguments);
    // A script of the sector's scene; entity index 0.
    InvokeScriptMessage(const Coordinates& sector, int32_t scriptIndex, const std::string& functionName,
                        const std::vector<LuaValue>& arguments);
    // Shares the arguments stream.
    InvokeScriptMessage(const InvokeScriptMessage&) = default;
    InvokeScriptMessage& operator=(const InvokeScriptMessage&) = default;

    void serialize(IOutDataStream& stream) const override;
    void deserialize(IInDataStream& stream) override;

    // Reads the arguments and calls the function in the script, dropping its
    // results. Numbers and strings arrive as plain Lua values (a string up to
    // its first zero byte), a user object as that very object, now owned by
    // the Lua state, a table as a new Lua table holding copies of the objects
    // in it. Nothing is called in a script that is invalid or terminated.
    // A Lua error inside the function is the script's own (Script.h). The
    // reading errors (Scripting/ScriptValueDecoding.h) and a value that
    // cannot be pushed (std::invalid_argument for a table key that is nil or
    // NaN, std::runtime_error for a type the script does not know or more
    // arguments than its stack takes) leave invoke; the call is then
    // abandoned, and the script stays callable.
    void invoke(Script& script);

    int32_t targetKind = 0;
    int32_t entityIndex = 0;
    int32_t scriptIndex = 0;
    std::string functionName;
    // Never null.
    std::shared_ptr<DataStream> arguments;
};
