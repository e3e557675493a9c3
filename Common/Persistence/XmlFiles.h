// XML files of property trees, saved crash-safely through FileSecurer.
// No lock is taken; callers do not save one path from two threads.
#pragma once

#include <boost/filesystem/path.hpp>
#include <boost/property_tree/ptree_fwd.hpp>
#include <cstdint>

// The XML reader recurses once per nested element; a text nested deeper is
// refused before it is read, so that a hostile file cannot overflow the stack
// of the thread that loads it (worker threads included).
constexpr int maximumXmlNesting = 256;

// The largest XML file that is read: 256 MiB. The whole text is held in memory
// before it is parsed, so a larger file, or a device that never ends, is
// refused before it is read.
constexpr std::uintmax_t maximumXmlFileSize = std::uintmax_t(256) << 20;

// Writes the tree with an "utf-8" declaration and one tab per level, escaped
// so that loadXmlFile reads it back as it is (XmlWriter.h). A failed
// write throws std::runtime_error "Could not write file: " + quoted path + ": "
// + the cause, and leaves the previous file in place.
void saveXmlFile(const boost::property_tree::ptree& tree, const boost::filesystem::path& path);
// Replaces the tree's content by the file's, with white space trimmed and
// comments kept, and returns 0; returns 1 when the file does not exist (the
// tree is untouched). Parse errors of the XML reader reach the caller as
// boost::property_tree::xml_parser_error naming the file and the line; a text
// nested deeper than maximumXmlNesting throws std::runtime_error "XML nesting
// deeper than 256 levels: " + quoted path, the tree untouched. A path that
// names no regular file (a folder, a FIFO, a device such as "/dev/zero")
// throws std::runtime_error "Not a regular file: " + quoted path, and a file
// larger than maximumXmlFileSize "XML file larger than 256 MiB: " + quoted
// path, before anything is read; the tree is untouched. The opened file is
// what is checked (CheckedInputFile.h): a FIFO swapped in after a look at the
// path is refused as well, without waiting for a writer.
int loadXmlFile(boost::property_tree::ptree& tree, const boost::filesystem::path& path);
