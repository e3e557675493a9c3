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

// The file's tree, after the repair of an interrupted save; an empty tree
// when the file is missing, cannot be read or is no valid INI text (a line
// without "=", a repeated key or section). A UTF-8 byte-order mark at the
// start is skipped. Reports nothing: a broken file counts as an empty one.
boost::property_tree::ptree readIniFileOrEmpty(const boost::filesystem::path& path);

// Creates or replaces the file. Throws std::runtime_error naming the file
// when it cannot be written ("Could not write file: " + quoted path + ": " +
// the system's cause, or the safety copy's error); the old file is then
// whole.
void writeIniFile(const boost::filesystem::path& path, const boost::property_tree::ptree& tree);
// As writeIniFile, but only when the file does not hold exactly that text
// already; true when it wrote.
bool updateIniFile(const boost::filesystem::path& path, const boost::property_tree::ptree& tree);
