// Saving and loading a whole file through FileSecurer.
//
// The caller's function writes or reads the opened stream; everything else
// (repair of an interrupted save, the safety copy, checking the write) is done
// here. No lock is taken.
#pragma once

#include <boost/filesystem/path.hpp>
#include <functional>
#include <iosfwd>

// Creates or truncates the file and lets writeContent fill it. When the file
// cannot be opened, written or closed, or writeContent throws, the file keeps
// its previous content (or is removed when it is new) and the error is thrown:
// writeContent's own, or std::runtime_error "Could not write file: " + path.
void writeFileSecurely(const boost::filesystem::path& path, std::ios::openmode mode,
                       const std::function<void(std::ostream&)>& writeContent);

// Repairs an interrupted save of the file, opens it and lets readContent read
// it. Opening is not checked here: readContent meets the failed stream.
void readFileSecurely(const boost::filesystem::path& path, std::ios::openmode mode,
                      const std::function<void(std::istream&)>& readContent);
