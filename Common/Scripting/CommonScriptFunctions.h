// The common global functions of every script: ending the program, writing to
// the console and the log, and money texts. Each takes exactly one value
// (exitGame none) and names itself in its argument-count error, so "print"
// reports "writeConsole" and "printlog" reports "writeLog":
//
//   exitGame()                  ends the process with status -1, saving nothing
//   writeLog(v), printlog(v)    the text of v and a line end to the log file
//   writeTrace(v)               the same to the trace channel "user" (nothing
//                               while that channel is off)
//   writeConsole(v), print(v)   the same to every log sink (console and log)
//   createMonetaryString(v)     "1.234.567" for v = 1234567, "-1.000" for -1000
//
// The functions run on the thread that runs the calling state and write to
// the shared streams without a lock of their own.
#pragma once

class Script;

namespace Scripting
{

// Installs the functions into the script, in the order of the list above,
// through Script::registerFunction (so nothing for an invalid script).
void registerCommonFunctions(Script& script);

} // namespace Scripting
