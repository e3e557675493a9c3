#include "SecureFileAccess.h"

#include "FileHelpers.h"
#include "FileIdentity.h"
#include "FileListing.h"
#include "FileSecurer.h"
#include "NewFileLeftovers.h"
#include "OpenedFile.h"
#include "Utilities/ConsoleLog.h"
#include "Utilities/Logger.h"

#include <boost/filesystem/operations.hpp>
#include <cerrno>
#include <exception>
#include <ext/stdio_filebuf.h>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace
{

[[noreturn]] void throwWriteError(const boost::filesystem::path& path, const std::string& reason)
{
    throw std::runtime_error("Could not write file: " + quotedPath(path) + ": " + reason);
}

[[noreturn]] void throwWriteError(const boost::filesystem::path& path, int cause)
{
    throwWriteError(path, cause != 0 ? std::generic_category().message(cause) : std::string("write error"));
}

// Opening a FIFO would wait for a reader, and a device would take the bytes
// and keep nothing; neither is looked into, and no side file is made for it.
// A missing file, or a link that leads nowhere, is a new file.
void requireRegularFileOrNone(const boost::filesystem::path& path)
{
    const std::string hindrance = describeHindranceToSaving(path);
    if (!hindrance.empty())
        throwWriteError(path, hindrance);
}

// The file that the save writes: the file itself, or a first save's new
// file (FileSecurer.h).
OpenedFile openFileToWrite(const boost::filesystem::path& path)
{
    OpenedFile file = FileSecurer::openFileToWrite(path);
    if (!file.isOpen())
        throwWriteError(path, file.failure());
    return file;
}

// A writer that gives up because the stream failed (the XML writer throws its
// own "write error" without a file name) reports the failed write instead.
void writeOrReportFailure(std::ostream& file, const boost::filesystem::path& path,
                          const std::function<void(std::ostream&)>& writeContent)
{
    try
    {
        writeContent(file);
    }
    catch (...)
    {
        const int cause = errno;
        if (!file.fail())
            throw;
        throwWriteError(path, cause);
    }
}

// The file whose secure save the side file belongs to, its copy, status or
// a first save's new file; empty for any other name.
boost::filesystem::path fileOfSideFile(const boost::filesystem::path& path)
{
    const boost::filesystem::path firstSaved = FileSecurer::fileOfNewFile(path);
    if (!firstSaved.empty())
        return firstSaved;
    const std::string& text = path.native();
    // The side files' names are the file's with a suffix appended.
    for (const boost::filesystem::path& suffix : {FileSecurer::getCopyPath({}), FileSecurer::getStatusPath({})})
    {
        const std::string& ending = suffix.native();
        const bool hasName = path.filename().native().size() > ending.size();
        if (hasName && text.ends_with(ending))
            return text.substr(0, text.size() - ending.size());
    }
    return {};
}

} // namespace

void writeFileSecurely(const boost::filesystem::path& path, std::ios::openmode mode,
                       const std::function<void(std::ostream&)>& writeContent)
{
    requireRegularFileOrNone(path);
    FileSecurer::beginWrite(path, true);
    try
    {
        // The stream writes into the checked descriptor: opening the path
        // again could meet another entry than the one checked.
        OpenedFile opened = openFileToWrite(path);
        // The end of the save checks that this file is the one at the name.
        const FileIdentity written = *opened.identity();
        const int descriptor = opened.release();
        // The stream keeps no cause of its own; the failed system call leaves it here.
        errno = 0;
        __gnu_cxx::stdio_filebuf<char> buffer(descriptor, mode | std::ios::out);
        if (!buffer.is_open())
        {
            const int cause = errno;
            ::close(descriptor);
            throwWriteError(path, cause);
        }
        std::ostream file(&buffer);
        writeOrReportFailure(file, path, writeContent);
        // Closing flushes the last bytes, so only its result tells that all arrived.
        const bool closed = buffer.close() != nullptr;
        if (!closed || file.fail())
            throwWriteError(path, errno);
        FileSecurer::endWrite(path, written);
    }
    catch (...)
    {
        FileSecurer::abortWrite(path);
        throw;
    }
}

bool existsAfterRepair(const boost::filesystem::path& path)
{
    // An existing file is repaired by the load that reads it.
    if (fileExists(path))
        return true;
    FileSecurer::recover(path);
    return fileExists(path);
}

void repairSideFilesWithoutTheirFile(const boost::filesystem::path& folder)
{
    const std::vector<boost::filesystem::path> entries = listDirectory(folder);
    // The repairs below, and the loads that follow the sweep, find the new
    // files that no status names in this listing rather than in an older one.
    NewFileLeftovers::learn(folder, entries);
    // A copy and a status of one file are settled together, once.
    std::set<boost::filesystem::path> files;
    for (const boost::filesystem::path& entry : entries)
    {
        const boost::filesystem::path file = fileOfSideFile(entry);
        if (!file.empty())
            files.insert(file);
    }
    for (const boost::filesystem::path& file : files)
    {
        try
        {
            existsAfterRepair(file);
        }
        catch (const std::exception& error)
        {
            consoleLog << "Could not repair the interrupted save of " << quotedPath(file) << ": " << error.what()
                       << std::endl;
        }
    }
}
