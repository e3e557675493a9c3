// Whole INI files as property trees: the form of "settings.ini" and
// "client.ini". A key's path is the section name, a dot and the key name.
//
// Include only in units that read or write such files: it brings in the
// property tree.
#pragma once

#include <boost/filesystem/path.hpp>
#include <boost/property_tree/ptree.hpp>

// The file's tree; an empty tree when the file is missing, cannot be read or
// is no valid INI text (a line without "=", a repeated key or section).
// Reports nothing: a broken file counts as an empty one.
boost::property_tree::ptree readIniFileOrEmpty(const boost::filesystem::path& path);

// Creates or replaces the file. When it cannot be opened for writing, the INI
// writer's error (boost::property_tree::ini_parser_error, a
// std::runtime_error) names the file; the old file is then untouched.
void writeIniFile(const boost::filesystem::path& path, const boost::property_tree::ptree& tree);
