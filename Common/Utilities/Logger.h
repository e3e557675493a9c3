// The process-wide log: one file per run (or the console, for a run that
// can have no file), 15 trace channels, and the redirection of standard
// output and standard error into it.
//
// Set-up (initialize, redirect) happens once on the main thread before other
// threads start. Writes may come from any thread: they are serialised by the
// log lock, so the streams are never corrupted (lines of different threads
// may still interleave).
#pragma once

#include "TraceType.h"

#include <atomic>
#include <boost/filesystem/path.hpp>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

class LogImpl;
class NewFile;

class Logger
{
public:
    static Logger& getInstance();

    // Turns channel names into ids ("all" stands for every channel and ends
    // the list) and opens the log file. Unknown names throw before anything opens.
    void initialize(const boost::filesystem::path& path, const std::vector<std::string>& channelNames);
    void initialize(const boost::filesystem::path& path);
    // Enables exactly the given channels and (re)opens the file, truncating it:
    // for a file of the caller's own choosing. A file that cannot be opened
    // ends the process through fatalError, with the system's cause.
    void openLogFile(const boost::filesystem::path& path, const std::vector<int32_t>& channels);
    // The same for the file that the caller made new at the path (NewFile.h:
    // the run's own log, at a name that a search found free), so whatever
    // took the name before (a file, a link, a FIFO) is neither written into
    // nor waited for. Returns the file's failure when it was not made, "the
    // file "<absolute path>" cannot be made: <cause>", and leaves the log
    // without a file then, for the caller's fallback (openConsoleLog); empty
    // when the file is open.
    std::string openNewLogFile(NewFile&& made, const boost::filesystem::path& path,
                               const std::vector<int32_t>& channels);
    // For a run that can have no log file: enables exactly the given
    // channels and writes what would go to the file to the standard output
    // instead, time-stamped as in the file. Redirecting the standard streams
    // afterwards makes every line reach the console once. openLogFile
    // returns to a file.
    void openConsoleLog(const std::vector<int32_t>& channels);
    void closeLogFile();
    // A second descriptor of the open log file (close-on-exec), which the
    // caller owns: it writes into the file the log writes into, whatever
    // takes the file's name later. -1 without a log file.
    int duplicateLogFileDescriptor() const;
    // Writes what the file's buffer holds to disk.
    void flush();

    // The log file stream; every line gets the time stamp once the file is open.
    std::ostream& getStream();
    // The log file stream for an enabled channel, a null stream otherwise.
    std::ostream& getTraceStream(int32_t channel);
    std::ostream& getTraceStream(TraceType channel) { return getTraceStream(int32_t(channel)); }
    void enableTrace(int32_t channel);
    bool isTraceEnabled(int32_t channel) const;
    // The same for a named channel, inline and without the instance: hot
    // paths (every call into a script) ask it each time.
    static bool isTraceEnabled(TraceType channel) { return (enabledChannels.load() >> uint32_t(channel)) & 1; }

    static std::string getTraceTypeName(int32_t channel);
    // Trims the name; throws std::runtime_error "unknown trace type: <name>".
    static int32_t getTraceType(std::string name);
    // The ids of the names in order, "all" standing for every channel and
    // ending the list; throws as getTraceType for an unknown name.
    static std::vector<int32_t> getTraceTypes(const std::vector<std::string>& names);
    static std::vector<std::string> getTraceTypeNames();

    void redirectCout();
    void redirectCerr();
    // Gives standard output and error their own buffers back (also done at exit).
    void restoreStandardStreams();
    bool isCoutRedirected() const;
    bool isCerrRedirected() const;

private:
    Logger();
    void enableOnly(const std::vector<int32_t>& channels);
    // "Logging initialized in file: " on the standard output, when the io,
    // debug or system channel is enabled.
    void announceLogFile(const boost::filesystem::path& path);
    std::shared_ptr<LogImpl> impl;

    // The enabled flags of channels 0 to 31, readable without the log lock.
    static inline std::atomic<uint32_t> enabledChannels{0};
    static_assert(traceTypeCount <= 32, "every named channel has its flag");
};

// The streams that script output goes to: standard output, and the log file
// as long as standard output is not already redirected into it (so a line
// reaches the file once).
std::vector<std::ostream*> getLogSinks();

// A path as log text: between double quotes, "&" before every inner '"' and '&'.
std::string quotedPath(const boost::filesystem::path& path);
