#include "CrashHandler.h"

#include <boost/filesystem/operations.hpp>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <execinfo.h>
#include <link.h>
#include <pthread.h>
#include <string>
#include <sys/mman.h>
#include <sys/wait.h>
#include <ucontext.h>
#include <unistd.h>

extern char** environ;

namespace
{

const int crashSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGTRAP};
constexpr size_t crashAlternateStackSize = 128 * 1024;
// The kernel keeps a gap of this size between a growing stack and the mapping
// below it; a fault this close to the stack's lowest address, on either side,
// is the stack running out.
constexpr uintptr_t crashStackGuardSpan = 1024 * 1024;
constexpr int crashMaximumFrames = 256;
// As much of the executable's path as a command line shows.
constexpr size_t crashCommandPathLimit = 256;

// Everything the handler reads, prepared before any fault.
struct CrashPreparation
{
    char executablePath[4096] = {};
    uintptr_t loadBase = 0;
    char addr2linePath[4096] = {};
    // The guard area around the lowest address the main thread's stack may reach.
    uintptr_t stackGuardLow = 0;
    uintptr_t stackGuardHigh = 0;
    int logFile = -1;
    void* alternateStack = nullptr;
};

CrashPreparation crashPreparation;
volatile sig_atomic_t crashHandlerEntered = 0;

// A text of at most 511 characters, built without allocating, as the handler
// builds its lines.
class CrashLine
{
public:
    CrashLine& append(const char* text, size_t limit = SIZE_MAX)
    {
        for (size_t index = 0; text[index] != 0 && index < limit && length + 1 < sizeof(buffer); ++index)
            buffer[length++] = text[index];
        return *this;
    }

    // "0x" and lower-case hexadecimal digits without leading zeros.
    CrashLine& appendHex(uintptr_t value)
    {
        char digits[2 * sizeof(uintptr_t)];
        size_t count = 0;
        do
        {
            digits[count++] = "0123456789abcdef"[value & 0xf];
            value >>= 4;
        } while (value != 0);
        append("0x");
        while (count > 0 && length + 1 < sizeof(buffer))
            buffer[length++] = digits[--count];
        return *this;
    }

    // Between double quotes, an ampersand before every inner '"' and '&'.
    CrashLine& appendQuoted(const char* text)
    {
        append("\"");
        for (size_t index = 0; text[index] != 0; ++index)
        {
            if (text[index] == '"' || text[index] == '&')
                append("&");
            const char character[2] = {text[index], 0};
            append(character);
        }
        return append("\"");
    }

    const char* text() const { return buffer; }

private:
    char buffer[512] = {};
    size_t length = 0;
};

void writeAll(int file, const char* text)
{
    if (file < 0)
        return;
    size_t left = std::strlen(text);
    while (left > 0)
    {
        const ssize_t written = write(file, text, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        text += written;
        left -= size_t(written);
    }
}

// Where the "exec " lines go: the log file, or the standard error for a run
// whose log has no file (it went to the console), so that they are not lost.
int execLineFile()
{
    return crashPreparation.logFile >= 0 ? crashPreparation.logFile : STDERR_FILENO;
}

uintptr_t instructionPointerOf(const void* context)
{
    const auto* machine = &static_cast<const ucontext_t*>(context)->uc_mcontext;
#if defined(__x86_64__)
    return uintptr_t(machine->gregs[REG_RIP]);
#elif defined(__aarch64__)
    return uintptr_t(machine->pc);
#else
    (void)machine;
    return 0;
#endif
}

// addr2line for one address, which it is given relative to the load base.
// The log shows the path as given in pathInCommand.
void lookUpAddress(const char* pathInCommand, const char* executablePath, uintptr_t address)
{
    CrashLine addressText;
    addressText.appendHex(address - crashPreparation.loadBase);
    CrashLine command;
    command.append("addr2line -i -e ")
        .append(pathInCommand, crashCommandPathLimit)
        .append(" ")
        .append(addressText.text())
        .append(" 2>&1");
    const char* const arguments[] = {"addr2line", "-i", "-e", executablePath, addressText.text(), nullptr};
    runCommand(command.text(), crashPreparation.addr2linePath, arguments);
}

void onCrashSignal(int signal, siginfo_t* info, void* context)
{
    if (crashHandlerEntered != 0)
        _exit(1);
    crashHandlerEntered = 1;

    const uintptr_t faultAddress = uintptr_t(info->si_addr);
    const bool inStackGuard = signal == SIGSEGV && faultAddress >= crashPreparation.stackGuardLow &&
                              faultAddress < crashPreparation.stackGuardHigh;
    const char* text = crashReportText(signal, info->si_code, inStackGuard);
    writeAll(STDERR_FILENO, text);
    writeAll(crashPreparation.logFile, text);

    const uintptr_t instruction = instructionPointerOf(context);
    if (inStackGuard)
        printAddressSource(crashPreparation.executablePath, instruction); // no stack left to walk
    else
        printStackTrace(instruction);

    struct sigaction defaultAction = {};
    defaultAction.sa_handler = SIG_DFL;
    sigemptyset(&defaultAction.sa_mask);
    sigaction(signal, &defaultAction, nullptr);
    raise(signal);
}

void prepareExecutable()
{
    const ssize_t length =
        readlink("/proc/self/exe", crashPreparation.executablePath, sizeof(crashPreparation.executablePath) - 1);
    crashPreparation.executablePath[length > 0 ? length : 0] = 0;
    // The first object the loader lists is the executable; addr2line wants
    // its addresses without the offset it was loaded at.
    dl_iterate_phdr(
        [](dl_phdr_info* object, size_t, void*)
        {
            crashPreparation.loadBase = uintptr_t(object->dlpi_addr);
            return 1;
        },
        nullptr);
}

void findAddr2line()
{
    const char* searchPath = std::getenv("PATH");
    std::string folders = searchPath != nullptr ? searchPath : "";
    size_t start = 0;
    while (start <= folders.size())
    {
        size_t end = folders.find(':', start);
        if (end == std::string::npos)
            end = folders.size();
        const std::string folder = end > start ? folders.substr(start, end - start) : ".";
        const std::string candidate = boost::filesystem::absolute(folder + "/addr2line").string();
        if (access(candidate.c_str(), X_OK) == 0 && candidate.size() < sizeof(crashPreparation.addr2linePath))
        {
            std::strcpy(crashPreparation.addr2linePath, candidate.c_str());
            return;
        }
        start = end + 1;
    }
}

void findStackGuard()
{
    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) != 0)
        return;
    void* lowest = nullptr;
    size_t size = 0;
    if (pthread_attr_getstack(&attributes, &lowest, &size) == 0)
    {
        crashPreparation.stackGuardLow = uintptr_t(lowest) - crashStackGuardSpan;
        crashPreparation.stackGuardHigh = uintptr_t(lowest) + crashStackGuardSpan;
    }
    pthread_attr_destroy(&attributes);
}

// A stack overflow leaves no stack to run the handler on.
void installAlternateStack()
{
    if (crashPreparation.alternateStack == nullptr)
    {
        void* memory =
            mmap(nullptr, crashAlternateStackSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED)
            return;
        crashPreparation.alternateStack = memory;
    }
    stack_t stack = {};
    stack.ss_sp = crashPreparation.alternateStack;
    stack.ss_size = crashAlternateStackSize;
    sigaltstack(&stack, nullptr);
}

} // namespace

void installCrashHandler()
{
    prepareExecutable();
    findAddr2line();
    findStackGuard();
    // The first call loads the unwinder's library, which the handler could not.
    void* frame = nullptr;
    backtrace(&frame, 1);
    installAlternateStack();

    struct sigaction action = {};
    action.sa_sigaction = &onCrashSignal;
    // SA_NODEFER: a second fault of the same kind during the report enters
    // the handler again, which ends the process, instead of being held back.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    for (int signal : crashSignals)
        sigaction(signal, &action, nullptr);
}

void setCrashLog(int logFileDescriptor)
{
    if (crashPreparation.logFile >= 0)
        close(crashPreparation.logFile);
    crashPreparation.logFile = logFileDescriptor;
}

const char* crashReportText(int signal, int code, bool inStackGuard)
{
    switch (signal)
    {
    case SIGSEGV:
        return inStackGuard ? "Error: EXCEPTION_STACK_OVERFLOW\n" : "Error: EXCEPTION_ACCESS_VIOLATION\n";
    case SIGBUS:
        return code == BUS_ADRALN ? "Error: EXCEPTION_DATATYPE_MISALIGNMENT\n" : "Error: EXCEPTION_IN_PAGE_ERROR\n";
    case SIGILL:
        return code == ILL_PRVOPC ? "Error: EXCEPTION_PRIV_INSTRUCTION\n" : "Error: EXCEPTION_ILLEGAL_INSTRUCTION\n";
    case SIGTRAP:
        return code == TRAP_TRACE ? "Error: EXCEPTION_SINGLE_STEP\n" : "Error: EXCEPTION_BREAKPOINT\n";
    case SIGFPE:
        switch (code)
        {
        case FPE_INTDIV:
            return "Error: EXCEPTION_INT_DIVIDE_BY_ZERO\n";
        case FPE_INTOVF:
            return "Error: EXCEPTION_INT_OVERFLOW\n";
        case FPE_FLTDIV:
            return "Error: EXCEPTION_FLT_DIVIDE_BY_ZERO\n";
        case FPE_FLTOVF:
            return "Error: EXCEPTION_FLT_OVERFLOW\n";
        case FPE_FLTUND:
            return "Error: EXCEPTION_FLT_UNDERFLOW\n";
        case FPE_FLTRES:
            return "Error: EXCEPTION_FLT_INEXACT_RESULT\n";
        case FPE_FLTINV:
            return "Error: EXCEPTION_FLT_INVALID_OPERATION\n";
        case FPE_FLTSUB:
            return "Error: EXCEPTION_ARRAY_BOUNDS_EXCEEDED\n";
        default:
            break;
        }
        break;
    default:
        break;
    }
    return "Error: Unrecognized exception\n";
}

void printStackTrace(uintptr_t faultingInstruction)
{
    void* frames[crashMaximumFrames];
    const int count = backtrace(frames, crashMaximumFrames);
    // The frames of the handler come first; the walk starts at the fault.
    int first = 0;
    while (first < count && uintptr_t(frames[first]) != faultingInstruction)
        ++first;
    CrashLine quotedPath;
    quotedPath.appendQuoted(crashPreparation.executablePath);
    const char* executablePath = crashPreparation.executablePath;
    // An unwinder that could not pass the signal frame: the fault, then what it found.
    if (first == count)
    {
        lookUpAddress(quotedPath.text(), executablePath, faultingInstruction);
        first = 0;
    }
    for (int index = first; index < count; ++index)
        lookUpAddress(quotedPath.text(), executablePath, uintptr_t(frames[index]));
}

void printAddressSource(const char* executablePath, uintptr_t address)
{
    lookUpAddress(executablePath, executablePath, address);
}

void runCommand(const char* commandText, const char* program, const char* const arguments[])
{
    CrashLine line;
    line.append("exec ").append(commandText).append("\n");
    writeAll(execLineFile(), line.text());
    if (program == nullptr || program[0] == 0)
        return;

    // _Fork runs no fork handlers, which might wait for a lock the fault holds.
    const pid_t child = _Fork();
    if (child == 0)
    {
        dup2(STDOUT_FILENO, STDERR_FILENO);
        execve(program, const_cast<char* const*>(arguments), environ);
        _exit(127);
    }
    if (child < 0)
        return;
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR)
    {
    }
}
