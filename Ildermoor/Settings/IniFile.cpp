#include "IniFile.h"

#include "IniParser.h"
#include "Persistence/CheckedInputFile.h"
#include "Persistence/FileHelpers.h"
#include "Persistence/SecureFileAccess.h"
#include "Persistence/SetAsideFile.h"
#include "Utilities/ConsoleLog.h"
#include "Utilities/Logger.h"

#include <boost/property_tree/ini_parser.hpp>
#include <exception>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>

namespace pt = boost::property_tree;

namespace ini_file
{

// Editors on some systems start a UTF-8 text with these bytes.
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// A file the user may not read is not the program's to replace: a save
// cannot copy it aside, so it fails and the file stays as it is.
void reportUnopened(const boost::filesystem::path& path, int cause)
{
    const std::string why = cause != 0 ? std::generic_category().message(cause) : std::string("not opened");
    consoleLog << "Could not read " << quotedPath(path) << ": " << why << "; the file is kept and the defaults stay"
               << std::endl;
}

// Why the file was not read, in one log line: one the user may not read is
// kept (reportUnopened), anything else was refused before it was read.
void reportRefusal(const boost::filesystem::path& path, const CheckedInputFile& file)
{
    if (file.getCheck() == FileCheck::CannotOpen)
        reportUnopened(path, file.getCause());
    else
        consoleLog << "Not reading " << quotedPath(path) << ": "
                   << describeFileCheck(file.getCheck(), maximumIniFileSize) << std::endl;
}

// The file's text after the repair of an interrupted save; nothing when it is
// missing, cannot be read, or is refused before it is read: anything but a
// regular file (a FIFO would block the start, "/dev/zero" never end) or a
// file larger than maximumIniFileSize counts as missing, with one log line
// when report is set. The opened file is what is checked, so nothing put in
// its place meanwhile is read either.
std::optional<std::string> readText(const boost::filesystem::path& path, bool report)
{
    try
    {
        if (!existsAfterRepair(path))
            return std::nullopt;
        std::optional<std::string> text;
        readFileSecurely(path, maximumIniFileSize,
                         [&](CheckedInputFile& file)
                         {
                             if (file.getCheck() == FileCheck::Readable)
                                 text = readAtMost(file.getStream(), maximumIniFileSize);
                             else if (report)
                                 reportRefusal(path, file);
                         });
        return text;
    }
    catch (const std::exception&)
    {
        return std::nullopt;
    }
}

std::string textOf(const pt::ptree& tree)
{
    std::ostringstream text;
    pt::write_ini(text, tree);
    return text.str();
}

// Whether a save may write the file, with one log line when not: what
// stands at the path that is neither a regular file nor a link to one or to
// no file yet (a FIFO, a link to a device, a folder) is the user's and
// stays, and the line names it. A link to no file yet is how a player keeps
// the settings in another folder before they exist there: the save makes the
// file at the link's end. A file too large to be read counted as missing, yet
// it holds what the player wrote: it is set aside (which also spares the
// crash-safe save a copy of gigabytes); while it cannot be, it stays too.
bool mayReplace(const boost::filesystem::path& path, bool report = true)
{
    const std::string hindrance = describeHindranceToSaving(path);
    if (!hindrance.empty())
    {
        if (report)
            consoleLog << "Not writing " << quotedPath(path) << ": " << hindrance << std::endl;
        return false;
    }
    const FileCheck check = checkFile(path, maximumIniFileSize);
    if (check == FileCheck::TooLarge)
        return setAsideBeforeSaving(path, quotedPath(path) +
                                              " was not read: " + describeFileCheck(check, maximumIniFileSize));
    return true;
}

// A regular file that exists but cannot be opened for reading: one the user
// may not read. Its start already said that it is kept.
bool cannotBeOpened(const boost::filesystem::path& path)
{
    return CheckedInputFile(path, anyFileSize).getCheck() == FileCheck::CannotOpen;
}

void writeText(const boost::filesystem::path& path, const std::string& text)
{
    writeFileSecurely(path, std::ios::out, [&](std::ostream& file) { file << text; });
}

} // namespace ini_file

pt::ptree readIniFileOrEmpty(const boost::filesystem::path& path)
{
    return readIniFile(path).tree;
}

IniFileContent readIniFile(const boost::filesystem::path& path)
{
    IniFileContent content;
    std::optional<std::string> text = ini_file::readText(path, true);
    content.read = text.has_value();
    if (!text)
        return content;
    if (text->starts_with(ini_file::byteOrderMark))
        text->erase(0, ini_file::byteOrderMark.size());
    content.tree = parseIniText(*text, path.filename().string());
    return content;
}

void writeIniFile(const boost::filesystem::path& path, const pt::ptree& tree)
{
    // Formatted first: a tree the INI form cannot hold leaves the file alone.
    const std::string text = ini_file::textOf(tree);
    if (ini_file::mayReplace(path))
        ini_file::writeText(path, text);
}

bool updateIniFile(const boost::filesystem::path& path, const pt::ptree& tree)
{
    const std::string text = ini_file::textOf(tree);
    const std::optional<std::string> current = ini_file::readText(path, false);
    if (current == text)
        return false;
    // A write-back nobody asked for leaves a file it could not read as it is:
    // it could not copy it aside, and a failed write would end the start.
    // Only a file that gave no text is opened once more to tell.
    if ((!current && ini_file::cannotBeOpened(path)) || !ini_file::mayReplace(path, false))
        return false;
    ini_file::writeText(path, text);
    return true;
}
