// Entry point of the client: the crash handler first, then the program's body
// (ProgramEntry.h) inside a guard that reports every exception escaping it.
//
// Exit codes: 0 for a normal end, 1 after a reported exception.

#include "CrashHandler.h"
#include "ProgramEntry.h"
#include "Utilities/ConsoleLog.h"

#include <exception>
#include <system_error>

int main(int argumentCount, char** arguments)
{
    installCrashHandler();
    try
    {
        fmain(argumentCount, arguments);
    }
    catch (const std::system_error& error)
    {
        consoleLog << "system_error with code " << error.code() << ", what: " << error.what()
                   << ", msg: " << error.code().message() << std::endl;
        return 1;
    }
    catch (const std::exception& error)
    {
        consoleLog << "An exception occurred: " << error.what() << std::endl;
        return 1;
    }
    return 0;
}
