// Trading goods in scripts: the Lua type TradingGood, whose objects each own
// a copy of a TradingGood.
//
// Lua name "TradingGood", metatable "Vantrel.ScriptTradingGood"; game scripts
// have it.
//   TradingGood(), TradingGood:new()   empty texts, price 0 and size 0
//   TradingGood(name, plural, description, icon, price, size)
//                                      texts "string" (a number is taken as
//                                      its text), numbers "float"; all six
//                                      are required once a value is given.
//                                      A missing or unreadable argument logs
//                                      "error constructing TradingGood: ..."
//                                      and gives nil
//   tostring(g)                        "<name>, <plural>, '<description>',
//                                      <icon>, price: <price>, size: <size>",
//                                      the numbers with six decimals
//   g.name, g.plural, g.description, g.icon (read, write)   texts; a number
//                                      written is stored as its text
//   g.price, g.size (read, write)      numbers, single precision; a text
//                                      written is read as Lua reads numbers
// An unknown key raises "property not found or not readable: TradingGood.<key>"
// (or "not writable").
//
// Stored form: the good's own stream form (GameValueEncoding.h), 24 bytes for
// the default good.
// Threads: a plain value; the bindings run on the thread of their script.
#pragma once

#include "Persistence/Serializable.h"
#include "Scripting/UserObject.h"
#include "Utilities/TradingGood.h"

class ScriptTypeInfo;
struct lua_State;

class ScriptTradingGood : public TradingGood, public UserObject, public Serializable
{
public:
    ScriptTradingGood() = default;
    explicit ScriptTradingGood(const TradingGood& good) : TradingGood(good) {}

    void serialize(IOutDataStream& stream) const override;
    void deserialize(IInDataStream& stream) override;
};

template <typename T> ScriptTypeInfo* scriptTypeInfo();
template <> ScriptTypeInfo* scriptTypeInfo<ScriptTradingGood>();

namespace Scripting
{

// A new TradingGood object holding a copy of the good; returns 1.
int push(lua_State* state, const TradingGood& good);

} // namespace Scripting
