/*
 * Carries out single-file work on top of the file system calls and turns their error codes into a
 * bool, a cause, a describing text or an exception. The lookups differ in whether they follow a
 * symbolic link: fileExists and the first stat of describeHindranceToSaving do, while
 * isSymbolicLink, endOfLinks and removeLoneFile look at the entry itself. Reading goes through one
 * path, in which readFileToString relies on readFile and each failure is logged before it is
 * thrown. No state is kept between calls.
 */
#include "FileHelpers.h"

#include "CheckedInputFile.h"
#include "FreeNameSearch.h"
#include "IoLog.h"
#include "Utilities/ConsoleLog.h"
#include "Utilities/Logger.h"

#include <boost/filesystem/operations.hpp>
#include <cerrno>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace fs = boost::filesystem;

namespace
{

std::string absoluteQuoted(const fs::path& path)
{
    // Made absolute so that the logged path can be understood without knowing the working
    // directory.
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
    // The status follows links, so a link that leads nowhere counts as missing here.
    return !error && fs::exists(status);
}

bool isFreeName(const fs::path& path)
{
    return !tryFreeName(path);
}

bool isSymbolicLink(const fs::path& path)
{
    boost::system::error_code error;
    // The error needs no check of its own: a failed lookup yields a status whose type is not a
    // symlink.
    return fs::is_symlink(fs::symlink_status(path, error));
}

std::string describeEntryKind(mode_t mode)
{
    // Can only match a mode taken with lstat, since stat reports what the link leads to.
    if (S_ISLNK(mode))
        return "a symbolic link";
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    if (S_ISSOCK(mode))
        return "a socket";
    return "a file";
}

std::string describeHindranceToSaving(const fs::path& path)
{
    // Asked before the stat below, because its own system call could overwrite the errno that is
    // read after that stat.
    const bool throughLink = isSymbolicLink(path);
    struct stat entry = {};
    if (::stat(path.c_str(), &entry) == 0)
    {
        if (S_ISREG(entry.st_mode))
            return {};
        const std::string kind = describeEntryKind(entry.st_mode);
        return (throughLink ? "a symbolic link to " + kind : kind) + " stands at its name";
    }
    // Nothing at the path, or a link to no file yet. Where the link's folder
    // is missing too, or the path cannot be looked at (its folder is a file,
    // or may not be searched), the save itself fails and says why.
    if (errno == ENOENT || !throughLink)
        return {};
    return "a symbolic link that cannot be followed stands at its name: " + std::generic_category().message(errno);
}

fs::path endOfLinks(const fs::path& path, std::error_code& cause)
{
    // The number of links that the system follows in one path before ELOOP.
    constexpr int mostLinksFollowed = 40;
    fs::path end = path;
    // Runs up to 41 times: a chain of 40 links is followed in the first 40 rounds and its end
    // recognised in the last, while a 41st link falls out of the loop as ELOOP.
    for (int followed = 0; followed <= mostLinksFollowed; ++followed)
    {
        struct stat entry = {};
        const bool stands = ::lstat(end.c_str(), &entry) == 0;
        // A missing name is a result, not a failure: a new file would be created there.
        if ((stands && !S_ISLNK(entry.st_mode)) || (!stands && errno == ENOENT))
        {
            cause.clear();
            return end;
        }
        if (!stands)
        {
            cause = std::error_code(errno, std::generic_category());
            return {};
        }
        boost::system::error_code error;
        const fs::path leadsTo = fs::read_symlink(end, error);
        if (error)
        {
            cause = std::error_code(error.value(), std::generic_category());
            return {};
        }
        // A relative target counts from the folder of the link, not from the working directory:
        // "/a/b" leading to "../c" becomes "/a/../c". The ".." is left for the system to resolve,
        // since "a" may itself be a link.
        end = leadsTo.is_absolute() ? leadsTo : end.parent_path() / leadsTo;
    }
    cause = std::make_error_code(std::errc::too_many_symbolic_link_levels);
    return {};
}

bool createFolder(const fs::path& path)
{
    std::error_code cause;
    return createFolder(path, cause);
}

bool createFolder(const fs::path& path, std::error_code& cause)
{
    logIo("Creating folder: " + absoluteQuoted(path));
    boost::system::error_code error;
    fs::create_directories(path, error);
    // On success the value is 0, which clears whatever cause the caller passed in.
    cause = std::error_code(error.value(), std::generic_category());
    // Something that is no folder has the name. Where a look through it
    // fails (a link in a loop), that says more than "File exists".
    boost::system::error_code throughLinks;
    if (cause == std::errc::file_exists && fs::status(path, throughLinks).type() == fs::status_error)
        cause = std::error_code(throughLinks.value(), std::generic_category());
    return !error;
}

bool removeFile(const fs::path& path)
{
    boost::system::error_code error;
    fs::remove(path, error);
    return !error;
}

bool removeLoneFile(const fs::path& path)
{
    struct stat entry = {};
    if (::lstat(path.c_str(), &entry) != 0 || !S_ISREG(entry.st_mode) || entry.st_nlink != 1)
        return false;
    return ::unlink(path.c_str()) == 0;
}

bool copyFile(const fs::path& source, const fs::path& target)
{
    // The copy refuses an existing target file, so that is removed first; a link at the target is
    // itself removed and its destination left untouched.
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
    // The number is appended to the text, not joined as a path part: base "saves/a" with suffix
    // ".txt" gives "saves/a0.txt" first.
    const auto nameOf = [&](int number) { return fs::path(base.string() + std::to_string(number) + suffix); };
    const FreeName name = findFreeName(nameOf, 0, lastFreeFileNumber);
    if (name)
        return name.path;
    throw std::runtime_error("no name found: " + name.failure);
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
    // Only an absent result means a failed read; empty content is returned as an empty vector.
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
