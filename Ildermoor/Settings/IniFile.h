// Whole INI files as property trees: the form of "settings.ini" and
// "client.ini". A key's path is the section name, a dot and the key name.
//
// Files are rewritten crash-safely (SecureFileAccess.h): whenever the process
// dies, the next read finds the old or the new text, never a mix; a write
// that fails leaves the old file whole.
//
// Include only in units that read or write such files: it brings in the
// property tree.
#pragma once

#include <boost/filesystem/path.hpp>
#include <boost/property_tree/ptree.hpp>
#include <cstdint>

// The largest INI file that is read: the whole text is held in memory.
constexpr std::uintmax_t maximumIniFileSize = std::uintmax_t(1) << 20;

// The file's tree, after the repair of an interrupted save, read as
// parseIniText reads it (IniParser.h): a line that a hand edit broke is
// passed over with one log line, and every other value is kept. A UTF-8
// byte-order mark at the start is skipped. An empty tree when the file is
// missing or cannot be read, and when it is refused before it is read (one
// log line): anything but a regular file (a FIFO would block, "/dev/zero"
// never end) or a file larger than maximumIniFileSize. A file that cannot be
// opened (one the user may not read) costs one log line with the cause,
// which says that the file is kept: a save cannot copy it aside, so it fails
// and leaves the file as it is.
boost::property_tree::ptree readIniFileOrEmpty(const boost::filesystem::path& path);

// What readIniFileOrEmpty reads, and whether a file's text was read at all
// (an empty or garbled one included). Without one the tree is empty for a
// reason of its own: no file yet, a link to a file not made yet, a restore
// that waits for the file behind a link, or a file refused or one the user
// may not read, whose log line said why already.
struct IniFileContent
{
    boost::property_tree::ptree tree;
    bool read = false;
};
IniFileContent readIniFile(const boost::filesystem::path& path);

// Creates or replaces the file. Throws std::runtime_error naming the file
// when it cannot be written ("Could not write file: " + quoted path + ": " +
// the system's cause, or the safety copy's error); the old file is then
// whole. A symbolic link at the path is followed and stays; one that leads to
// no file yet gets its file made at its end. Anything else that is not a
// regular file (a FIFO, a link to a device, a folder) is left as it is, with
// the line "Not writing " + quoted path + ": " + what stands there ("a FIFO
// stands at its name"): it is the user's. A file larger than
// maximumIniFileSize, which reads as missing, is set aside before the new one
// is written (setFileAside: "<name>.broken" or the next free name, in one log
// line); while it cannot be, nothing is written.
void writeIniFile(const boost::filesystem::path& path, const boost::property_tree::ptree& tree);
// As writeIniFile, but only when the file does not hold exactly that text
// already, and never over a file that exists but cannot be opened for
// reading (one the user may not read: readIniFileOrEmpty said that it is
// kept), nor, without a log line, over what writeIniFile leaves alone (the
// read before it said that it was not read); true when it wrote.
bool updateIniFile(const boost::filesystem::path& path, const boost::property_tree::ptree& tree);
