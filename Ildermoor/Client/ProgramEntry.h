// The program's body, which main runs inside its exception guard: the
// command line, the settings folder, the log file and the one Client from
// construction to deletion.
//
// The log file is a new "clientlog <time>.txt" in the settings folder
// (ClientLogFiles.h); where no such name can be had, the log goes to the
// standard output alone, after the line "Logging to the console only: " and
// the reason.
//
// Options ("Allowed options"): "help" prints them and ends, touching no
// folder and no file; "datapath" <folder> is the settings folder's base;
// "trace,t" <channel>... enables log channels ("all" for every one).
//
// Errors: a malformed command line throws the option library's error, an
// unknown channel std::runtime_error "unknown trace type: <name>", both
// before any folder or file is made; what the settings folder, the logger and the
// client throw passes through, and the client is then not deleted. Threads:
// the main thread, once.
#pragma once

#include <exception>
#include <string>

// "tracing options. Can be more than one. Allowed values are: " and the
// channel names joined by blanks, ending in " all".
std::string traceOptionDescription();

void fmain(int argumentCount, char** arguments);

// What main reports of an exception that escaped fmain, without a line end:
// for a std::system_error "system_error with code <category>:<value>, what:
// <what>, msg: <the code's message>", for any other "An exception occurred:
// <what>".
std::string exceptionReport(const std::exception& error);
