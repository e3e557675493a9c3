// Entry point of the client: the crash handler first, then the program's body
// (ProgramEntry.h) inside a guard that reports every exception escaping it.
//
// Exit codes: 0 for a normal end, 1 after a reported exception.

#include "Ildermoor/Client/CrashHandler.h"
#include "Ildermoor/Client/ProgramEntry.h"
#include "Utilities/ConsoleLog.h"

#include <exception>

int main(int argumentCount, char** arguments)
{
    installCrashHandler();
    try
    {
        fmain(argumentCount, arguments);
    }
    catch (const std::exception& error)
    {
        consoleLog << exceptionReport(error) << std::endl;
        return 1;
    }
    return 0;
}
