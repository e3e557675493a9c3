#include "ErrorBox.h"

#include "Logger.h"

#include <cstdlib>

namespace
{

int logAndShow(MessageBoxKind kind, const std::string& message)
{
    Logger& logger = Logger::getInstance();
    logger.getStream() << message << std::endl;
    // The box may block for long, and fatalError ends the process after it:
    // the line must be on disk first.
    logger.flush();
    return MessageBoxPresenter::get()->show(kind, "Error", message);
}

} // namespace

void fatalError(const std::string& message)
{
    logAndShow(MessageBoxKind::Error, message);
    Logger::getInstance().flush();
    std::exit(1);
}

int showErrorBox(const std::string& message)
{
    return logAndShow(MessageBoxKind::Error, message);
}

void showErrorMessage(const std::string& message)
{
    logAndShow(MessageBoxKind::Warning, message);
}
