#include "WorkerPool.h"

#include "LogLock.h"
#include "Logger.h"

#include <ios>

namespace ut
{

void keepLogAliveLongerThanPool()
{
    // Objects of static storage are destroyed in the reverse order of their
    // construction: whatever is first made here dies after the pool.
    static const std::ios_base::Init standardStreams;
    getLogMutex();
    Logger::getInstance();
}

} // namespace ut
