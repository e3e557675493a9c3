#include "SecureFileAccess.h"

#include "FileHelpers.h"
#include "FileListing.h"
#include "FileSecurer.h"
#include "Utilities/ConsoleLog.h"
#include "Utilities/Logger.h"

#include <cerrno>
#include <exception>
#include <fstream>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <system_error>

namespace
{

[[noreturn]] void throwWriteError(const boost::filesystem::path& path, int cause)
{
    const std::string reason = cause != 0 ? std::generic_category().message(cause) : std::string("write error");
    throw std::runtime_error("Could not write file: " + quotedPath(path) + ": " + reason);
}

// A writer that gives up because the stream failed (the XML writer throws its
// own "write error" without a file name) reports the failed write instead.
void writeOrReportFailure(std::ofstream& file, const boost::filesystem::path& path,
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

// The file whose secure save the side file belongs to; empty for any other name.
boost::filesystem::path fileOfSideFile(const boost::filesystem::path& path)
{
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
    const bool isNewFile = isFreeName(path);
    FileSecurer::beginWrite(path, true);
    try
    {
        // The stream keeps no cause of its own; the failed system call leaves it here.
        errno = 0;
        std::ofstream file(path.string(), mode | std::ios::out | std::ios::trunc);
        writeOrReportFailure(file, path, writeContent);
        // Closing flushes the last bytes, so only its result tells that all arrived.
        file.close();
        if (file.fail())
            throwWriteError(path, errno);
        FileSecurer::endWrite(path, true);
    }
    catch (...)
    {
        FileSecurer::abortWrite(path, isNewFile);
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
    // A copy and a status of one file are settled together, once.
    std::set<boost::filesystem::path> files;
    for (const boost::filesystem::path& entry : listDirectory(folder))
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
