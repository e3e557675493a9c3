// Bound classes for the message tests, registered the way binding files do
// (MessageTestTypes.cpp):
//
//   Token  "Token"  Vantrel.ScriptToken  Serializable (its int32 value); counts its objects
//   Seal   "Seal"   Vantrel.ScriptSeal   not Serializable
//
// TokenScriptAPI installs both in a script; a script of BareScriptAPI knows neither.
#pragma once

#include "Persistence/Serializable.h"
#include "Persistence/ValueEncoding.h"
#include "Scripting/ScriptAPI.h"
#include "Scripting/ScriptTypeInfo.h"
#include "Scripting/UserObject.h"

struct Token : UserObject, Serializable
{
    Token() { ++made; }
    explicit Token(int value) : value(value) { ++made; }
    Token(const Token& other) : UserObject(other), Serializable(other), value(other.value) { ++made; }
    ~Token() override { ++freed; }

    void serialize(IOutDataStream& stream) const override { stream << value; }
    void deserialize(IInDataStream& stream) override { stream >> value; }

    int value = 0;

    // Objects constructed and destroyed since the program began.
    static inline int made = 0;
    static inline int freed = 0;
};

struct Seal : UserObject
{
};

template <> ScriptTypeInfo* scriptTypeInfo<Token>();
template <> ScriptTypeInfo* scriptTypeInfo<Seal>();

class TokenScriptAPI : public ScriptAPI
{
public:
    void registerTo(Script& script) override;
};

class BareScriptAPI : public ScriptAPI
{
public:
    void registerTo(Script&) override {}
};
