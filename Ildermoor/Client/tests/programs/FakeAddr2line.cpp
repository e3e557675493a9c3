// Stands in for addr2line in the crash handler's tests. It appends its whole
// argument vector, one argument a line and an empty line after, to the file
// that FAKE_ADDR2LINE_RECORD names; with FAKE_ADDR2LINE_SIGNAL set, it then
// sends that signal to the process that started it (a fault arriving while
// the crash report runs). It answers as addr2line does for an unknown address.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

int main(int argumentCount, char** arguments)
{
    if (const char* record = std::getenv("FAKE_ADDR2LINE_RECORD"))
    {
        if (std::FILE* file = std::fopen(record, "a"))
        {
            for (int index = 0; index < argumentCount; ++index)
                std::fprintf(file, "%s\n", arguments[index]);
            std::fprintf(file, "\n");
            std::fclose(file);
        }
    }
    if (const char* signal = std::getenv("FAKE_ADDR2LINE_SIGNAL"))
        kill(getppid(), std::stoi(signal));
    std::printf("??\n??:0\n");
    return 0;
}
