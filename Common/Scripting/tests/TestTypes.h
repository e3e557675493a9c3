// Bound classes for the tests, made visible to Lua the way binding files do:
// a descriptor, a maker and registrars per class, built during static
// initialisation (TestTypes.cpp).
//
//   Probe        "Probe"        Vantrel.ScriptProbe         Serializable; getValue, setValue; Probe(n)
//   FragileProbe "FragileProbe" Vantrel.ScriptFragileProbe  valid() answers its flag
//   Line         "Line"         Vantrel.Line                moving copy empties the text
//   Unmakeable   "Unmakeable"   Vantrel.ScriptUnmakeable    default construction throws
//   ArmedProbe   "IArmed"       Vantrel.ScriptArmed         base only, no maker; fire, property range
//   TurretProbe  "Turret"       Vantrel.ScriptTurret        base IArmed; turn, property size
//   -            "ProbeKind"    Vantrel.ScriptProbeKind     enum table: Small = 1, Large = 2
//
// The script APIs install Probe and FragileProbe in every script, Turret in
// game scripts and Line in client scripts (the layers of ScriptAPIContents.h);
// IArmed only lends its methods to Turret.
#pragma once

#include "Persistence/ValueEncoding.h"
#include "Scripting/ScriptAPI.h"
#include "Scripting/ScriptTypeInfo.h"
#include "Scripting/UserObject.h"

#include <stdexcept>
#include <string>

struct Probe : UserObject, Serializable
{
    Probe() = default;
    explicit Probe(int value) : value(value) {}

    void serialize(IOutDataStream& stream) const override { stream << value; }
    void deserialize(IInDataStream& stream) override { stream >> value; }

    int value = 0;
};

// A class derived from a bound class, without a maker of its own.
struct UnregisteredProbe : Probe
{
};

struct FragileProbe : UserObject
{
    bool valid() const override { return alive; }

    bool alive = true;
};

struct Line : UserObject
{
    Line() = default;
    explicit Line(std::string text) : text(std::move(text)) {}

    std::string text;
};

struct Unmakeable : UserObject
{
    Unmakeable() { throw std::runtime_error("invalid usage of unmakeable"); }
    Unmakeable(const Unmakeable&) = default;
};

struct ArmedProbe : UserObject
{
    int range = 7;
};

struct TurretProbe : ArmedProbe
{
    int size = 3;
};

template <> ScriptTypeInfo* scriptTypeInfo<Probe>();
template <> ScriptTypeInfo* scriptTypeInfo<FragileProbe>();
template <> ScriptTypeInfo* scriptTypeInfo<Line>();
template <> ScriptTypeInfo* scriptTypeInfo<Unmakeable>();
template <> ScriptTypeInfo* scriptTypeInfo<ArmedProbe>();
template <> ScriptTypeInfo* scriptTypeInfo<TurretProbe>();

// Registers every test type that a script can create, and the test functions:
//   fail(text)        Scripting::throwError with the text
//   failPlain(text)   throws std::runtime_error with the text
//   makeProbe(n)      pushes a Probe of value n through Scripting::pushValue
class TestScriptAPI : public ScriptAPI
{
public:
    void registerTo(Script& script) override;
};

// Registers the test types and functions into a bare state.
void registerTestTypes(lua_State* state);
void registerTestFunctions(lua_State* state);

// An API whose registerTo throws std::runtime_error "api failed" after
// installing the test types; it remembers the state it was given.
class FailingScriptAPI : public ScriptAPI
{
public:
    void registerTo(Script& script) override;

    lua_State* state = nullptr;
};
