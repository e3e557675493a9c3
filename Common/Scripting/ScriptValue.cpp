/*
 * Converts, compares and pushes script values according to the kind they hold. The conversions,
 * the comparisons and pushValue are std::visit calls over a set of lambdas, one per kind. The
 * comparisons visit the left operand and run the right one through the matching conversion, so
 * they are not symmetric and can throw. Only pushValue touches a Lua state, and it copies user
 * objects through the type registry.
 */
#include "ScriptValue.h"

#include "ScriptTypeRegistry.h"
#include "UserObjectStorage.h"
#include "Utilities/SaturatingTruncation.h"
#include "Utilities/ValueText.h"

#include <cstdint>
#include <functional>
#include <lua.hpp>
#include <stdexcept>

namespace
{

// Where a kind of value cannot be converted: every conversion refuses user objects.
[[noreturn]] void refuseUserData(const char* target)
{
    throw std::runtime_error(std::string("tried converting user data to ") + target);
}

// Merges lambdas into one callable whose overloads std::visit chooses from by the type held; an
// exact match wins, so an int does not slip into the double handler.
template <typename... Handlers> struct Overloaded : Handlers...
{
    using Handlers::operator()...;
};
// Compilers without deduction for aggregates (clang before 17) need the guide.
template <typename... Handlers> Overloaded(Handlers...) -> Overloaded<Handlers...>;

} // namespace

namespace Scripting
{

std::string toString(const ScriptValue& value)
{
    return std::visit(Overloaded{[](int number) { return std::to_string(number); },
                                 [](unsigned int number) { return std::to_string(number); },
                                 [](double number) { return ut::toString(number); },
                                 [](const std::string& text) { return text; },
                                 [](UserObject*) -> std::string { refuseUserData("string"); }},
                      value);
}

// A double compared with text on its right comes through here: 0.5 == "0.5" holds because 0.5 is
// exact in single precision, while 0.1 == "0.1" does not.
double toDouble(const ScriptValue& value)
{
    return std::visit(Overloaded{[](int number) { return double(number); },
                                 [](unsigned int number) { return double(number); },
                                 [](double number) { return number; },
                                 [](const std::string& text) { return double(std::stof(text)); },
                                 [](UserObject*) -> double { refuseUserData("double"); }},
                      value);
}

float toFloat(const ScriptValue& value)
{
    return std::visit(
        Overloaded{[](int number) { return float(number); }, [](unsigned int number) { return float(number); },
                   [](double number) { return float(number); }, [](const std::string& text) { return std::stof(text); },
                   [](UserObject*) -> float { refuseUserData("float"); }},
        value);
}

// Worked values: 3000000000u gives -1294967296, the double 3e9 gives 2147483647, -2.7 gives -2 and
// the text "12abc" gives 12.
int toInt(const ScriptValue& value)
{
    return std::visit(Overloaded{[](int number) { return number; }, [](unsigned int number) { return int(number); },
                                 [](double number) { return saturatingTruncation<int>(number); },
                                 [](const std::string& text) { return std::stoi(text); },
                                 [](UserObject*) -> int { refuseUserData("int"); }},
                      value);
}

// The detour through 64 bits lets negative doubles wrap as negative ints do: -1 and -1.0 both give
// 4294967295, and 4294967296.0 gives 0.
unsigned int toUInt(const ScriptValue& value)
{
    return std::visit(
        Overloaded{[](int number) { return unsigned(number); }, [](unsigned int number) { return number; },
                   [](double number) { return unsigned(uint64_t(saturatingTruncation<int64_t>(number))); },
                   [](const std::string& text) { return unsigned(std::stoi(text)); },
                   [](UserObject*) -> unsigned { refuseUserData("uint"); }},
        value);
}

bool isNil(const ScriptValue& value)
{
    // std::get_if gives null for another kind and otherwise the address of the stored pointer, so
    // both levels are tested; the int 0 is not nil.
    const auto* object = std::get_if<UserObject*>(&value);
    return object != nullptr && *object == nullptr;
}

void pushValue(lua_State* state, const ScriptValue& value)
{
    std::visit(Overloaded{[state](int number) { lua_pushinteger(state, lua_Integer(number)); },
                          [state](unsigned int number) { lua_pushinteger(state, lua_Integer(number)); },
                          [state](double number) { lua_pushnumber(state, number); },
                          [state](const std::string& text) { lua_pushstring(state, text.c_str()); },
                          [state](UserObject* object)
                          {
                              // The value does not own its object, so Lua gets a copy whose
                              // lifetime is independent of the original.
                              if (object == nullptr)
                                  lua_pushnil(state);
                              else
                                  pushUserObject(state, copyUserObject(*object), *getScriptTypeInfo(*object),
                                                 PlacedBy::push);
                          }},
               value);
}

} // namespace Scripting

namespace
{

// The right operand as a user object pointer: null unless it is of kind 4.
UserObject* pointerOf(const ScriptValue& value)
{
    const auto* object = std::get_if<UserObject*>(&value);
    return object != nullptr ? *object : nullptr;
}

} // namespace

// Being a non-template on ScriptValue itself, this is preferred over std::variant's own
// comparison, which calls values of different kinds unequal. Swapping operands can change the
// answer: the int 1 equals the double 1.5, but the double 1.5 does not equal the int 1.
bool operator==(const ScriptValue& left, const ScriptValue& right)
{
    using namespace Scripting;
    return std::visit(Overloaded{[&](int number) { return number == toInt(right); },
                                 [&](unsigned int number) { return number == toUInt(right); },
                                 [&](double number) { return number == toDouble(right); },
                                 [&](const std::string& text) { return text == toString(right); },
                                 [&](UserObject* object) { return object == pointerOf(right); }},
                      left);
}

// The left kind also decides the order used: the text "10" is less than the int 9, compared as
// text, while the int 10 is not less than the text "9", compared as numbers.
bool operator<(const ScriptValue& left, const ScriptValue& right)
{
    using namespace Scripting;
    return std::visit(Overloaded{[&](int number) { return number < toInt(right); },
                                 [&](unsigned int number) { return number < toUInt(right); },
                                 [&](double number) { return number < toDouble(right); },
                                 [&](const std::string& text) { return text < toString(right); },
                                 [&](UserObject* object) {
                                     // Without the kind test, pointerOf would turn a number or
                                     // text into null and compare it as nil. std::less gives a
                                     // total order even for pointers to unrelated objects, which
                                     // the built-in < does not promise.
                                     return std::holds_alternative<UserObject*>(right) &&
                                            std::less<UserObject*>()(object, pointerOf(right));
                                 }},
                      left);
}
