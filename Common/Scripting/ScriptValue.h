// The loosely typed value exchanged between native code and Lua.
//
// Its kind is the index of the alternative, stored in saved tables, so the
// order is fixed: 0 int, 1 unsigned int, 2 double, 3 std::string,
// 4 UserObject*. Nil is kind 4 with a null pointer (also the default value);
// Lua booleans arrive as the int 0 or 1. The UserObject* is never owned:
// copying a value copies the pointer, and a pointer read from a Lua stack
// stays valid only while that Lua value lives.
//
// Comparison and conversion follow the left operand's kind: the right operand
// is converted to it, so nil == 5 is true while 5 == nil throws. None of the
// operations keeps state; a value is used by one thread at a time.
#pragma once

#include <string>
#include <variant>

class UserObject;
struct lua_State;

class ScriptValue : public std::variant<int, unsigned int, double, std::string, UserObject*>
{
public:
    using variant::variant;

    // Nil.
    ScriptValue() : variant(static_cast<UserObject*>(nullptr)) {}
};

// Left kind decides: int, unsigned int, double and string compare with the
// right operand converted (so the int 1 equals the double 1.5); a user object
// compares pointers, the right operand counting as null unless it is of kind 4.
// Throws what the conversion throws.
bool operator==(const ScriptValue& left, const ScriptValue& right);
// By the same rule; a user object is less only than a user object of a higher
// address. Exact within one kind, not a strict weak order across kinds.
bool operator<(const ScriptValue& left, const ScriptValue& right);

namespace Scripting
{

// Conversions never change the value. A user object or nil throws
// std::runtime_error "tried converting user data to <string|double|float|int|uint>".
// Strings are read as std::stof / std::stoi read them: the longest valid
// prefix after white space; no digits throw std::invalid_argument "stof" /
// "stoi", a value out of range std::out_of_range with the same text.

// "%d", "%u", the double with 6 significant digits ("0.1", "1e+06"), the string.
std::string toString(const ScriptValue& value);
// A string is read with single precision: "0.1" gives the float nearest 0.1.
double toDouble(const ScriptValue& value);
float toFloat(const ScriptValue& value);
// The unsigned int's 32 bits read as signed; a double truncated toward zero,
// saturating at the int range (NaN gives 0).
int toInt(const ScriptValue& value);
// The int's 32 bits read as unsigned; a double truncated toward zero to a
// 64-bit integer (saturating at its range, NaN giving 0) whose low 32 bits
// form the result; a string's std::stoi bits read as unsigned.
unsigned int toUInt(const ScriptValue& value);

bool isNil(const ScriptValue& value);

// The object the value holds, when it is a T; null otherwise (nil included).
template <typename T> T* userObjectCast(const ScriptValue& value)
{
    const auto* object = std::get_if<UserObject*>(&value);
    if (object == nullptr || *object == nullptr)
        return nullptr;
    return dynamic_cast<T*>(*object);
}

// Pushes one Lua value: integers as Lua integers (an unsigned int
// zero-extended), a double as a number, a string up to its first zero byte,
// nil as nil, and a user object as a new user object of the same type holding
// a copy, owned by the state and bound to its script. Throws
// std::out_of_range "map::at" for an object whose class has no maker.
void pushValue(lua_State* state, const ScriptValue& value);

} // namespace Scripting
