#include "Worker.h"

#include "ConsoleLog.h"
#include "LogLock.h"

#include <mutex>
#include <ostream>

namespace ut
{

void logWorkerException(const std::string& message)
{
    // One lock around the text and its line end keeps the line whole when
    // several workers fail at once.
    std::lock_guard lock(getLogMutex());
    consoleLog << "Exception in WorkPool worker thread: " + message << std::endl;
}

} // namespace ut
