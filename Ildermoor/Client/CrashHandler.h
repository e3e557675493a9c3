// The crash report of the process. When the program faults (an invalid memory
// access, a bus error, an illegal instruction, an arithmetic fault or a
// trap), the handler writes "Error: EXCEPTION_<name>" and a line break to the
// standard error and to the log file, runs addr2line once per frame of the
// faulting thread's stack (once, for the faulting instruction, after a stack
// overflow), then gives the signal back its default action and raises it
// again, so the process ends as it would have without the handler.
//
// A faulting process may hold any lock, so the handler runs no shell and only
// makes async-signal-safe calls: write(2) for text formatted by hand, a fork
// without fork handlers, execve, waitpid, sigaction, raise and _exit. What it
// needs is prepared by installCrashHandler: an alternate signal stack, the
// executable's path and load base, addr2line's absolute path from PATH and the
// unwinder (loaded by a first backtrace call); setCrashLog adds the log
// file's descriptor. Without a log file (a run whose log went to the
// console), the "exec " lines go to the standard error, after the
// "Error: ..." line. A handler entered while it runs (a fault during the
// report) ends the process with exit code 1 at once.
//
// Threads: install on the main thread before other threads start. The
// handler runs on the thread that faulted; the alternate stack is the main
// thread's, so a stack overflow on another thread ends the process unreported.
#pragma once

#include <cstdint>

// Installs the handler for SIGSEGV, SIGBUS, SIGILL, SIGFPE and SIGTRAP with
// its preparations. Failures to prepare leave parts of the report out (no
// addr2line, no stack overflow detection) but never the handler.
void installCrashHandler();
// Takes a descriptor of the log file, which the handler owns from then on;
// the report goes there besides the standard error. It is the log's own
// file, a duplicate of its descriptor (Logger::duplicateLogFileDescriptor),
// not the file's name opened once more: whatever took the name since (a
// link, a FIFO, a file or a hard link put in its place) gets nothing. -1
// leaves the report without a log file.
void setCrashLog(int logFileDescriptor);

// The report's first line, by signal and si_code, "\n" included: SIGSEGV
// gives ACCESS_VIOLATION, or STACK_OVERFLOW when the fault lies in the guard
// area of the main thread's stack; SIGBUS BUS_ADRALN DATATYPE_MISALIGNMENT,
// else IN_PAGE_ERROR; SIGILL ILL_PRVOPC PRIV_INSTRUCTION, else
// ILLEGAL_INSTRUCTION; SIGFPE by its code (INT_DIVIDE_BY_ZERO, INT_OVERFLOW,
// FLT_DIVIDE_BY_ZERO, FLT_OVERFLOW, FLT_UNDERFLOW, FLT_INEXACT_RESULT,
// FLT_INVALID_OPERATION, ARRAY_BOUNDS_EXCEEDED); SIGTRAP TRAP_TRACE
// SINGLE_STEP, else BREAKPOINT. Anything else is "Error: Unrecognized
// exception\n".
const char* crashReportText(int signal, int code, bool inStackGuard);

// One addr2line run per frame of the calling thread's stack, from the
// faulting instruction outward (at most 256 frames), the path quoted in the
// log line. Async-signal-safe once installCrashHandler has run.
void printStackTrace(uintptr_t faultingInstruction);
// One addr2line run for the address, the path unquoted in the log line.
void printAddressSource(const char* executablePath, uintptr_t address);
// Writes "exec " + commandText and a line break to the log file (the
// standard error when none was opened), then runs
// the program with the argument vector (null-terminated), its standard error
// joined to its standard output, and waits for it; its result is not examined.
void runCommand(const char* commandText, const char* program, const char* const arguments[]);
