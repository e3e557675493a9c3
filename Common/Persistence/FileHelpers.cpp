#include "FileHelpers.h"

#include "CheckedInputFile.h"
#include "IoLog.h"
#include "Utilities/ConsoleLog.h"
#include "Utilities/Logger.h"

#include <boost/filesystem/operations.hpp>
#include <fstream>
#include <optional>
#include <stdexcept>

namespace fs = boost::filesystem;

namespace
{

std::string absoluteQuoted(const fs::path& path)
{
    return quotedPath(fs::absolute(path));
}

// Logs the message on the console and throws it.
[[noreturn]] void failReading(const std::string& message)
{
    consoleLog << message << std::endl;
    throw std::runtime_error(message);
}

} // namespace

bool fileExists(const fs::path& path)
{
    boost::system::error_code error;
    const fs::file_status status = fs::status(path, error);
    return !error && fs::exists(status);
}

bool isFreeName(const fs::path& path)
{
    boost::system::error_code error;
    return fs::symlink_status(path, error).type() == fs::file_not_found;
}

bool createFolder(const fs::path& path)
{
    logIo("Creating folder: " + absoluteQuoted(path));
    boost::system::error_code error;
    fs::create_directories(path, error);
    return !error;
}

bool removeFile(const fs::path& path)
{
    boost::system::error_code error;
    fs::remove(path, error);
    return !error;
}

bool copyFile(const fs::path& source, const fs::path& target)
{
    removeFile(target);
    return copyFileNoOverwrite(source, target);
}

bool copyFileNoOverwrite(const fs::path& source, const fs::path& target)
{
    boost::system::error_code error;
    fs::copy(source, target, error);
    return !error;
}

void writeFile(const fs::path& path, const std::string& bytes)
{
    std::ofstream file(path.string(), std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), std::streamsize(bytes.size()));
}

std::wstring getExecutablePath()
{
    boost::system::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    return error ? std::wstring() : executable.wstring();
}

fs::path findFreeFileName(const fs::path& base, const std::string& suffix)
{
    for (int32_t counter = 0; counter <= 99999; ++counter)
    {
        const fs::path candidate(base.string() + std::to_string(counter) + suffix);
        if (isFreeName(candidate))
            return candidate;
    }
    throw std::runtime_error("no name found");
}

std::vector<char> readFile(const fs::path& path)
{
    logIo("Reading content of file: " + absoluteQuoted(path));

    boost::system::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (error || !fs::exists(status))
        failReading("File does not exist: " + absoluteQuoted(path));

    // Only a regular file is read: a folder has no content, a FIFO would
    // wait for a writer and a device such as "/dev/zero" never end.
    CheckedInputFile file(path, anyFileSize);
    if (file.getCheck() != FileCheck::Readable)
        failReading("Could not open file: " + absoluteQuoted(path));
    const std::optional<std::string> content = readAtMost(file.getStream(), anyFileSize);
    if (!content)
        failReading("Could not read file: " + absoluteQuoted(path));
    return std::vector<char>(content->begin(), content->end());
}

std::string readFileToString(const fs::path& path)
{
    const std::vector<char> content = readFile(path);
    return std::string(content.begin(), content.end());
}
