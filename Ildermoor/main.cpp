// Entry point of the client. The application states, window and main loop
// join here as they are built; for now it starts the log and says who it is.

#include "Utilities/ConsoleLog.h"
#include "Utilities/Platform.h"

#include <exception>

int main(int, char**)
{
    try
    {
        consoleLog << "Vantrel Editor 0.8.6 Beta, build 4847" << std::endl;
        consoleLog << "Running on " << getOSName() << ", " << getCPUDescription() << ", " << getInstalledMemory()
                   << " GB" << std::endl;
    }
    catch (const std::exception& e)
    {
        consoleLog << "Unhandled exception: " << e.what() << std::endl;
    }
    return 0;
}
