// How much memory the process holds resident, for benchmarks that count what
// a workload keeps: allocations, the GL driver's texture storage, and what
// the allocator keeps of what was freed.
#pragma once

#include <cstdio>

// VmRSS of /proc/self/status in bytes; 0 where it cannot be read.
inline double benchResidentBytes()
{
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr)
        return 0.0;
    char line[256];
    double kibibytes = 0.0;
    while (std::fgets(line, sizeof line, status) != nullptr)
        if (std::sscanf(line, "VmRSS: %lf kB", &kibibytes) == 1)
            break;
    std::fclose(status);
    return kibibytes * 1024.0;
}

inline constexpr double benchMebibyte = 1024.0 * 1024.0;
