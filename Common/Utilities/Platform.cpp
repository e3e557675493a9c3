/*
 * Wraps calls to SDL, POSIX and the processor, turning failed queries into plain fallbacks such as
 * an empty text, 0 or "Unknown" instead of errors.
 */
#include "Platform.h"

#include <SDL2/SDL.h>
#include <chrono>
#include <cstdlib>
#include <pwd.h>
#include <sys/utsname.h>
#include <thread>
#include <unistd.h>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <cstring>
#endif

void sleepMicroseconds(uint32_t microseconds)
{
    sleepMilliseconds(int32_t(microseconds / 1000));
}

void sleepMilliseconds(int32_t milliseconds)
{
    if (milliseconds <= 0)
        std::this_thread::yield();
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

std::string getClipboardText()
{
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || !SDL_HasClipboardText())
        return {};
    char* text = SDL_GetClipboardText();
    if (text == nullptr)
        return {};
    // SDL allocates the text, so it is copied before SDL_free gives it back.
    std::string result = text;
    SDL_free(text);
    return result;
}

uint64_t getInstalledMemoryKilobytes()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return 0;
    // Widened before multiplying, so that the byte count cannot overflow a 32-bit long.
    return uint64_t(pages) * uint64_t(pageSize) / 1024;
}

std::string getInstalledMemory()
{
    // 2^20 kilobytes make one gibibyte: 16300000 gives 15.
    return std::to_string(getInstalledMemoryKilobytes() >> 20);
}

std::string getCPUVendor()
{
#if defined(__x86_64__) || defined(__i386__)
    unsigned int eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (__get_cpuid(0, &eax, &ebx, &ecx, &edx))
    {
        char vendor[13] = {};
        // CPUID leaf 0 spreads the text over EBX, EDX and ECX in that order; the thirteenth byte
        // stays zero and ends the string.
        std::memcpy(vendor, &ebx, 4);
        std::memcpy(vendor + 4, &edx, 4);
        std::memcpy(vendor + 8, &ecx, 4);
        return vendor;
    }
#endif
    return "Unknown";
}

std::string getCPUDescription()
{
    return getCPUVendor() + " " + std::to_string(std::thread::hardware_concurrency()) + " Cores";
}

std::string getOSName()
{
    utsname names{};
    if (uname(&names) != 0)
        return "Unknown Linux Version";
    return std::string(names.sysname) + " " + names.release;
}

std::string getUserName()
{
    passwd entry{};
    passwd* found = nullptr;
    char buffer[4096];
    // A return of 0 with found still null means that the user has no entry, so both are tested.
    // The name points into buffer and is copied into the result before buffer goes.
    if (getpwuid_r(geteuid(), &entry, buffer, sizeof(buffer), &found) == 0 && found != nullptr)
        return found->pw_name;
    const char* user = std::getenv("USER");
    return user != nullptr ? user : "";
}
