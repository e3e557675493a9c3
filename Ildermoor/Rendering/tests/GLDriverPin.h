// Keeps the GL driver loaded until the process ends.
//
// Deleting the last GL context unloads Mesa's driver library, and with it the
// globals through which the driver still reaches a few blocks it keeps
// (glGenerateMipmap leaves two behind). LeakSanitizer would report those at
// exit as leaks of an unknown module, which no suppression can name; with the
// driver still loaded they stay reachable. Call it once a context exists.
#pragma once

#include <cstring>
#include <dlfcn.h>
#include <link.h>

inline void keepGLDriverLoaded()
{
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*)
        {
            const char* const suffix = "_dri.so";
            const size_t length = std::strlen(info->dlpi_name);
            const size_t suffixLength = std::strlen(suffix);
            if (length > suffixLength && std::strcmp(info->dlpi_name + length - suffixLength, suffix) == 0)
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}
