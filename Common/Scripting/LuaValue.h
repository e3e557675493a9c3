// The name under which script values travel in messages: a ScriptValue or a
// whole table of them (ScriptTableValue.h). Their stream form is written by
// ScriptValueEncoding.h and read by ScriptValueDecoding.h.
#pragma once

#include "ScriptTableValue.h"

using LuaValue = ScriptTableValue;
