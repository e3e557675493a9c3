// The exception of script errors raised by native code: its text is the
// message, "\nstack traceback:\n" and the Lua call stack at the moment it was
// raised. Made by Scripting::throwError.
#pragma once

#include <stdexcept>
#include <string>

namespace Scripting
{

class traced_error : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace Scripting
