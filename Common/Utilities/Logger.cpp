/*
 * Routes log text to a file or to the console, optionally together with standard output and error.
 * Opening a log sets the enabled channels, closes the previous file, attaches the new descriptor
 * and points the time stamp layer at it. Enabled trace channels share the one log stream, while
 * disabled ones get a stream that discards text. The state sits in LogImpl and is changed under
 * the recursive log lock, which nested calls take again.
 */
#include "Logger.h"

#include "AddTimeStamp.h"
#include "DescriptorOutputBuffer.h"
#include "ErrorBox.h"
#include "LogLock.h"
#include "NewFile.h"
#include "NullStream.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <boost/algorithm/string/trim.hpp>
#include <boost/filesystem/operations.hpp>
#include <cerrno>
#include <fcntl.h>
#include <iostream>
#include <map>
#include <stdexcept>
#include <utility>

namespace
{

// A channel's number is its position here, so reordering the names would renumber the channels.
const std::array<const char*, traceTypeCount> traceTypeNames = {
    "network", "scripting", "threading", "io",   "database", "input", "error", "warning",
    "exception", "user",    "game",      "system", "debug",  "sound", "gl",
};

} // namespace

std::recursive_mutex& getLogMutex()
{
    // Made on first use, so it is ready even for code that logs during static initialisation.
    static std::recursive_mutex mutex;
    return mutex;
}

class LogImpl
{
public:
    ~LogImpl()
    {
        // The standard streams outlive this object, so they must get their own buffers back before
        // the layer and the file buffer go.
        restoreStandardStreams();
        timeStamp.reset();
        fileBuffer.close();
        channels.clear();
    }

    // As a file stream's close: a close that fails, or finds nothing open,
    // leaves the stream failed.
    void closeFile()
    {
        if (!fileBuffer.close())
            file.setstate(std::ios::failbit);
    }

    // The log goes to the opened descriptor from now on; false when none
    // could be opened (-1).
    bool writeTo(int descriptor)
    {
        closeFile();
        if (descriptor >= 0)
            fileBuffer.attach(descriptor);
        stampInto(&fileBuffer);
        return descriptor >= 0;
    }

    void restoreStandardStreams()
    {
        // The flag guards against installing a null buffer when nothing was saved.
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
        // closeFile leaves the stream failed when no file was open, as on the first opening.
        // Without this reset the stream would refuse all text.
        file.clear();
    }

    bool cerrRedirected = false;
    bool coutRedirected = false;
    // False marks a channel that was asked for but not enabled.
    std::map<int32_t, bool> channels;
    // The file is opened by the system call, so that a new one can be made
    // without following a link; the stream writes through this buffer.
    DescriptorOutputBuffer fileBuffer;
    std::ostream file{&fileBuffer};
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
    // The names are resolved first, so an unknown one throws before the current log is touched.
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
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    // errno is read at once, before another call can change it.
    const std::error_code cause(descriptor < 0 ? errno : 0, std::generic_category());
    if (!impl->writeTo(descriptor))
        fatalError("Failed to init logging in file: " + quotedPath(boost::filesystem::absolute(path)) + ": " +
                   cause.message());
    announceLogFile(path);
}

std::string Logger::openNewLogFile(NewFile&& made, const boost::filesystem::path& path,
                                   const std::vector<int32_t>& channels)
{
    std::lock_guard lock(getLogMutex());
    enableOnly(channels);
    NewFile file = std::move(made);
    // The descriptor passes to the log's buffer, which closes it later. A failure is returned as
    // text, where openLogFile would end the process; an empty text means success.
    if (!impl->writeTo(file.release()))
        return file.getFailure();
    announceLogFile(path);
    return {};
}

void Logger::announceLogFile(const boost::filesystem::path& path)
{
    if (isTraceEnabled(int32_t(TraceType::IO)) || isTraceEnabled(int32_t(TraceType::Debug)) ||
        isTraceEnabled(int32_t(TraceType::System)))
    {
        // Goes to standard output, so it reaches the file just when that is redirected.
        std::cout << "Logging initialized in file: " << quotedPath(boost::filesystem::absolute(path)) << std::endl;
    }
}

void Logger::openConsoleLog(const std::vector<int32_t>& channels)
{
    std::lock_guard lock(getLogMutex());
    enableOnly(channels);
    impl->closeFile();
    // While redirected, std::cout's current buffer is the log's own; wrapping that would make the
    // layer write into itself, so the saved console buffer is used.
    impl->stampInto(impl->coutRedirected ? impl->savedCout : std::cout.rdbuf());
}

void Logger::enableOnly(const std::vector<int32_t>& channels)
{
    std::lock_guard lock(getLogMutex());
    impl->channels.clear();
    // Readers of the mask take no lock and may briefly see every channel off here.
    enabledChannels = 0;
    for (int32_t id : channels)
        enableTrace(id);
}

void Logger::closeLogFile()
{
    std::lock_guard lock(getLogMutex());
    // The stream stays failed and drops text until a log is opened again.
    impl->closeFile();
}

int Logger::duplicateLogFileDescriptor() const
{
    std::lock_guard lock(getLogMutex());
    const int descriptor = impl->fileBuffer.getDescriptor();
    // The caller owns the duplicate and must close it. It shares the file position with the log's
    // descriptor and is not inherited by programs started with exec. -1 means no open file or a
    // failed duplication.
    return descriptor >= 0 ? ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0) : -1;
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
    // Reopening keeps this stream object, so the reference stays good across log files.
    return impl->file;
}

std::ostream& Logger::getTraceStream(int32_t channel)
{
    std::lock_guard lock(getLogMutex());
    auto [entry, inserted] = impl->channels.try_emplace(channel, false);
    // The choice is made at the time of the call: a reference kept from a disabled channel stays
    // silent after enableTrace.
    return entry->second ? static_cast<std::ostream&>(impl->file) : impl->null;
}

void Logger::enableTrace(int32_t channel)
{
    std::lock_guard lock(getLogMutex());
    impl->channels[channel] = true;
    // Channels 0 to 31 are mirrored in a bit mask, which lets isTraceEnabled answer without the
    // lock; channel 3 sets the value 8. Others live in the map alone.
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
    // Surrounding blanks are ignored but case counts: " io " gives 3, "IO" throws.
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
        // Replaces the names before it and ends the list, so names after it are not even checked.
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
    // A second redirection would save the log's buffer as the original, and the console's could no
    // longer be restored.
    if (impl->coutRedirected)
        return;
    impl->coutRedirected = true;
    impl->savedCout = std::cout.rdbuf(impl->file.rdbuf());
}

void Logger::redirectCerr()
{
    std::lock_guard lock(getLogMutex());
    if (impl->cerrRedirected)
        return;
    impl->cerrRedirected = true;
    impl->savedCerr = std::cerr.rdbuf(impl->file.rdbuf());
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
    // Redirected output already ends in the log, so listing both streams would write each line
    // there twice.
    if (logger.isCoutRedirected())
        return {&std::cout};
    return {&std::cout, &logger.getStream()};
}

std::string quotedPath(const boost::filesystem::path& path)
{
    std::string text = "\"";
    for (char c : path.string())
    {
        // The name a"b&c becomes "a&"b&&c", so an inner quote cannot be taken for the closing one.
        if (c == '"' || c == '&')
            text += '&';
        text += c;
    }
    return text + "\"";
}
