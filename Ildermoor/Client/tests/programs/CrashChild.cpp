// Crashes on request under the client's crash handler, for its tests:
//   CrashChild <fault> <log file>
// installs the handler as main does, opens the log file as the program entry
// does (the log file "-": none, the log goes to the console as when no log
// name could be had), prints "fault offset 0x<hex>" (the faulting function's address
// relative to the executable's load base) and then faults: "access" writes
// to a page without access, "overflow" recurses without end, "divide"
// divides an integer by zero. With CRASH_CHILD_PUT_AT_LOG set, the log is
// renamed to "<log file>.moved" after it was made and before the crash log is
// set, and something else takes its name: "link:<file>" a symbolic link to
// that file, "hardlink:<file>" a hard link of it, "file" a new empty file.
// The sanitizers' own fault handling must be off
// (ASAN_OPTIONS=handle_segv=0:handle_sigfpe=0 ...).

#include "Ildermoor/Client/CrashHandler.h"
#include "Utilities/Logger.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace
{

volatile int crashChildNeverReached = -1;

__attribute__((noinline)) void writeToForbiddenPage()
{
    void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    *static_cast<volatile int*>(page) = 1;
}

__attribute__((noinline)) int recurseWithoutEnd(int depth)
{
    volatile char frame[1024];
    frame[0] = char(depth);
    if (depth == crashChildNeverReached)
        return 0;
    return recurseWithoutEnd(depth + 1) + frame[0];
}

__attribute__((noinline, no_sanitize("undefined"))) int divideByZero()
{
    volatile int numerator = 1;
    volatile int denominator = 0;
    return numerator / denominator;
}

void printOffsetOf(void* function)
{
    Dl_info object = {};
    dladdr(function, &object);
    std::printf("fault offset 0x%jx\n", uintmax_t(uintptr_t(function) - uintptr_t(object.dli_fbase)));
    std::fflush(stdout);
}

// Whatever takes the log's name between the log's making and the crash
// log's setting.
void putInTheLogsPlace(const std::string& log, const std::string& taker)
{
    std::rename(log.c_str(), (log + ".moved").c_str());
    const std::string linkPrefix = "link:";
    const std::string hardLinkPrefix = "hardlink:";
    if (taker.rfind(linkPrefix, 0) == 0)
        symlink(taker.substr(linkPrefix.size()).c_str(), log.c_str());
    else if (taker.rfind(hardLinkPrefix, 0) == 0)
        link(taker.substr(hardLinkPrefix.size()).c_str(), log.c_str());
    else
        std::fclose(std::fopen(log.c_str(), "w"));
}

} // namespace

int main(int argumentCount, char** arguments)
{
    if (argumentCount != 3)
        return 2;
    installCrashHandler();
    if (std::strcmp(arguments[2], "-") == 0)
        Logger::getInstance().openConsoleLog({});
    else
    {
        Logger::getInstance().initialize(arguments[2]);
        if (const char* taker = std::getenv("CRASH_CHILD_PUT_AT_LOG"))
            putInTheLogsPlace(arguments[2], taker);
        setCrashLog(Logger::getInstance().duplicateLogFileDescriptor());
    }

    const char* fault = arguments[1];
    if (std::strcmp(fault, "access") == 0)
    {
        printOffsetOf(reinterpret_cast<void*>(&writeToForbiddenPage));
        writeToForbiddenPage();
    }
    else if (std::strcmp(fault, "overflow") == 0)
    {
        printOffsetOf(reinterpret_cast<void*>(&recurseWithoutEnd));
        return recurseWithoutEnd(0);
    }
    else if (std::strcmp(fault, "divide") == 0)
    {
        printOffsetOf(reinterpret_cast<void*>(&divideByZero));
        return divideByZero();
    }
    return 3;
}
