#include "IoLog.h"

#include "Utilities/Logger.h"

void logIo(const std::string& line)
{
    Logger::getInstance().getTraceStream(TraceType::IO) << line << std::endl;
}
