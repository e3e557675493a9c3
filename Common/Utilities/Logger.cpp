#include "Logger.h"

#include "AddTimeStamp.h"
#include "ErrorBox.h"
#include "LogLock.h"
#include "NullStream.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <boost/algorithm/string/trim.hpp>
#include <boost/filesystem/operations.hpp>
#include <fstream>
#include <iostream>
#include <map>
#include <stdexcept>

namespace
{

const std::array<const char*, traceTypeCount> traceTypeNames = {
    "network", "scripting", "threading", "io",   "database", "input", "error", "warning",
    "exception", "user",    "game",      "system", "debug",  "sound", "gl",
};

} // namespace

std::recursive_mutex& getLogMutex()
{
    static std::recursive_mutex mutex;
    return mutex;
}

class LogImpl
{
public:
    ~LogImpl()
    {
        restoreStandardStreams();
        timeStamp.reset();
        file.close();
        channels.clear();
    }

    void restoreStandardStreams()
    {
        if (coutRedirected)
            std::cout.rdbuf(savedCout);
        if (cerrRedirected)
            std::cerr.rdbuf(savedCerr);
        coutRedirected = cerrRedirected = false;
    }

    // The time stamp layer stays in front of the file stream across
    // reopening, so redirected standard streams keep pointing at a live
    // buffer; only what it writes to changes.
    void stampInto(std::streambuf* target)
    {
        if (!timeStamp)
            timeStamp = std::make_unique<AddTimeStamp>(file);
        timeStamp->setWrapped(target);
        timeStamp->startNewLine();
        file.clear();
    }

    bool cerrRedirected = false;
    bool coutRedirected = false;
    std::map<int32_t, bool> channels;
    std::ofstream file;
    nullstream null;
    std::unique_ptr<AddTimeStamp> timeStamp;
    std::streambuf* savedCout = nullptr;
    std::streambuf* savedCerr = nullptr;
};

Logger::Logger() : impl(std::make_shared<LogImpl>())
{
}

Logger& Logger::getInstance()
{
    static Logger instance;
    return instance;
}

void Logger::initialize(const boost::filesystem::path& path, const std::vector<std::string>& channelNames)
{
    openLogFile(path, getTraceTypes(channelNames));
}

void Logger::initialize(const boost::filesystem::path& path)
{
    openLogFile(path, {});
}

void Logger::openLogFile(const boost::filesystem::path& path, const std::vector<int32_t>& channels)
{
    std::lock_guard lock(getLogMutex());
    enableOnly(channels);

    impl->file.close();
    impl->file.open(path.string(), std::ios::out | std::ios::trunc);
    // Read the state now: the layer below clears it.
    const bool opened = impl->file.good();
    impl->stampInto(impl->file.rdbuf());

    const std::string absolute = quotedPath(boost::filesystem::absolute(path));
    if (!opened)
        fatalError("Failed to init logging in file: " + absolute);

    if (isTraceEnabled(int32_t(TraceType::IO)) || isTraceEnabled(int32_t(TraceType::Debug)) ||
        isTraceEnabled(int32_t(TraceType::System)))
    {
        std::cout << "Logging initialized in file: " << absolute << std::endl;
    }
}

void Logger::openConsoleLog(const std::vector<int32_t>& channels)
{
    std::lock_guard lock(getLogMutex());
    enableOnly(channels);
    impl->file.close();
    impl->stampInto(impl->coutRedirected ? impl->savedCout : std::cout.rdbuf());
}

void Logger::enableOnly(const std::vector<int32_t>& channels)
{
    std::lock_guard lock(getLogMutex());
    impl->channels.clear();
    enabledChannels = 0;
    for (int32_t id : channels)
        enableTrace(id);
}

void Logger::closeLogFile()
{
    std::lock_guard lock(getLogMutex());
    impl->file.close();
}

void Logger::flush()
{
    std::lock_guard lock(getLogMutex());
    std::cout.flush();
    std::cerr.flush();
    impl->file.flush();
}

std::ostream& Logger::getStream()
{
    return impl->file;
}

std::ostream& Logger::getTraceStream(int32_t channel)
{
    std::lock_guard lock(getLogMutex());
    auto [entry, inserted] = impl->channels.try_emplace(channel, false);
    return entry->second ? static_cast<std::ostream&>(impl->file) : impl->null;
}

void Logger::enableTrace(int32_t channel)
{
    std::lock_guard lock(getLogMutex());
    impl->channels[channel] = true;
    if (channel >= 0 && channel < 32)
        enabledChannels |= uint32_t(1) << channel;
}

bool Logger::isTraceEnabled(int32_t channel) const
{
    if (channel >= 0 && channel < 32)
        return (enabledChannels.load() >> channel) & 1;
    std::lock_guard lock(getLogMutex());
    auto entry = impl->channels.find(channel);
    return entry != impl->channels.end() && entry->second;
}

std::string Logger::getTraceTypeName(int32_t channel)
{
    if (channel < 0 || channel >= traceTypeCount)
        throw std::runtime_error("unknown trace type: " + std::to_string(channel));
    return traceTypeNames[size_t(channel)];
}

int32_t Logger::getTraceType(std::string name)
{
    boost::algorithm::trim(name);
    for (int32_t id = 0; id < traceTypeCount; ++id)
    {
        if (name == traceTypeNames[size_t(id)])
            return id;
    }
    throw std::runtime_error("unknown trace type: " + name);
}

std::vector<int32_t> Logger::getTraceTypes(const std::vector<std::string>& names)
{
    std::vector<int32_t> ids;
    for (const std::string& name : names)
    {
        if (name == "all")
        {
            ids.clear();
            for (int32_t id = 0; id < traceTypeCount; ++id)
                ids.push_back(id);
            break;
        }
        ids.push_back(getTraceType(name));
    }
    return ids;
}

std::vector<std::string> Logger::getTraceTypeNames()
{
    return {traceTypeNames.begin(), traceTypeNames.end()};
}

void Logger::redirectCout()
{
    std::lock_guard lock(getLogMutex());
    if (impl->coutRedirected)
        return;
    impl->coutRedirected = true;
    impl->savedCout = std::cout.rdbuf(impl->file.std::ostream::rdbuf());
}

void Logger::redirectCerr()
{
    std::lock_guard lock(getLogMutex());
    if (impl->cerrRedirected)
        return;
    impl->cerrRedirected = true;
    impl->savedCerr = std::cerr.rdbuf(impl->file.std::ostream::rdbuf());
}

void Logger::restoreStandardStreams()
{
    std::lock_guard lock(getLogMutex());
    impl->restoreStandardStreams();
}

bool Logger::isCoutRedirected() const
{
    return impl->coutRedirected;
}

bool Logger::isCerrRedirected() const
{
    return impl->cerrRedirected;
}

std::vector<std::ostream*> getLogSinks()
{
    Logger& logger = Logger::getInstance();
    if (logger.isCoutRedirected())
        return {&std::cout};
    return {&std::cout, &logger.getStream()};
}

std::string quotedPath(const boost::filesystem::path& path)
{
    std::string text = "\"";
    for (char c : path.string())
    {
        if (c == '"' || c == '&')
            text += '&';
        text += c;
    }
    return text + "\"";
}
