#include "ProgramEntry.h"

#include "Client.h"
#include "ClientLogFiles.h"
#include "CrashHandler.h"
#include "Persistence/SettingsFolder.h"
#include "Utilities/ConsoleLog.h"
#include "Utilities/Logger.h"

#include <boost/program_options.hpp>
#include <cstdint>
#include <ctime>
#include <iostream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace
{

// The running client; set right after construction, read only here.
Client* runningClient = nullptr;

boost::program_options::options_description makeProgramOptions()
{
    namespace options = boost::program_options;
    options::options_description description("Allowed options", 80, 40);
    description.add_options()("help", "show help message");
    description.add_options()("datapath", options::value<std::string>(), "folder the data will be stored in");
    description.add_options()("trace,t", options::value<std::vector<std::string>>()->multitoken(),
                              traceOptionDescription().c_str());
    return description;
}

std::tm localTimeNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local = {};
    localtime_r(&now, &local);
    return local;
}

// Opens this run's log file, then lets only the newest logs stay. Where no
// log file can be had (the settings folder cannot be searched or written, or
// every name of the second is taken), the game still starts: its log goes to
// the console, after one line that says why, and the old logs stay.
void startLogging(const std::vector<int32_t>& traceChannels)
{
    const boost::filesystem::path folder = gut::getSettingsFolder();
    ClientLogFile log = makeClientLogFile(folder, localTimeNow());
    Logger& logger = Logger::getInstance();
    const std::string failure =
        log.file ? logger.openNewLogFile(std::move(*log.file), log.name.path, traceChannels) : log.name.failure;
    if (failure.empty())
    {
        setCrashLog(logger.duplicateLogFileDescriptor());
        pruneClientLogs(folder, log.name.path);
    }
    else
        logger.openConsoleLog(traceChannels);
    // From here on every line reaches the log's place once, time-stamped.
    logger.redirectCerr();
    logger.redirectCout();
    if (!failure.empty())
        consoleLog << "Logging to the console only: " << failure << std::endl;
}

} // namespace

std::string traceOptionDescription()
{
    std::string text = "tracing options. Can be more than one. Allowed values are: ";
    for (const std::string& name : Logger::getTraceTypeNames())
        text += name + " ";
    return text + "all";
}

void fmain(int argumentCount, char** arguments)
{
    namespace options = boost::program_options;
    const options::options_description description = makeProgramOptions();
    options::variables_map values;
    options::store(options::parse_command_line(argumentCount, arguments, description), values);
    options::notify(values);

    if (values.count("help") != 0)
    {
        std::cout << description << std::endl;
        return;
    }
    // Every option is checked before the settings folder is looked for,
    // which makes folders: a mistyped channel leaves no trace on disk.
    std::vector<int32_t> traceChannels;
    if (values.count("trace") != 0)
        traceChannels = Logger::getTraceTypes(values["trace"].as<std::vector<std::string>>());
    if (values.count("datapath") != 0)
        setSettingsFolder(values["datapath"].as<std::string>());

    startLogging(traceChannels);

    // An exception from initialize or run leaves the client undeleted: its
    // shut-down saves what a broken start-up may not have made.
    runningClient = new Client();
    runningClient->initialize(nullptr);
    runningClient->run();
    delete runningClient;
    runningClient = nullptr;
}

std::string exceptionReport(const std::exception& error)
{
    if (const auto* systemError = dynamic_cast<const std::system_error*>(&error))
    {
        const std::error_code& code = systemError->code();
        return "system_error with code " + std::string(code.category().name()) + ":" + std::to_string(code.value()) +
               ", what: " + error.what() + ", msg: " + code.message();
    }
    return std::string("An exception occurred: ") + error.what();
}
