// Text values as an INI file keeps them.
//
// The INI reader ends a value at the line break and drops the blanks around
// it, and a line without "=" makes the whole file unreadable. So a text that
// would lose something on that way (a control character such as a line break
// or a tab, a blank at either end) or that starts with a double quote is
// written between double quotes, with the escapes \\ \" \n \r \t and \xHH for
// any other control byte; every other text is written as it is, as the file
// has always held it.
//
// Reading undoes the quoting of a value that is one whole quoted form as
// written here; any other value, also one with quotes of another form, is
// taken as it is.
//
// Pure functions; any thread.
#pragma once

#include <string>

std::string quoteIniText(const std::string& text);
std::string unquoteIniText(const std::string& value);
