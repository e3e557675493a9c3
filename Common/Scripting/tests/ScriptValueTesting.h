// Checking script values in tests by kind and value.
#pragma once

#include "Scripting/ScriptValue.h"

#include <gmock/gmock.h>
#include <ostream>

// Kind and value, for the messages of failed expectations.
inline void PrintTo(const ScriptValue& value, std::ostream* out)
{
    *out << "kind " << value.index() << " ";
    if (Scripting::isNil(value))
        *out << "nil";
    else if (std::holds_alternative<UserObject*>(value))
        *out << "user object";
    else
        *out << ::testing::PrintToString(Scripting::toString(value));
}

// Matches a value of the kind (0 int, 1 unsigned int, 2 double, 3 string,
// 4 user object or nil) that equals the value. ScriptValue's own == converts
// the right operand to the left one's kind, so a nil on the left equals any
// number or text: compared with it, a missing result would pass.
MATCHER_P2(expectScriptValue, kind, value,
           "a value of kind " + ::testing::PrintToString(kind) + " equal to " + ::testing::PrintToString(value))
{
    const ScriptValue expected(value);
    return arg.index() == std::size_t(kind) && expected == arg;
}
