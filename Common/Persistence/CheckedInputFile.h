// A file that the program does not control (a player's settings file, a
// saved ship, an XML file of the data folder), opened for reading only when
// the opened file itself is a regular file of bounded size.
//
// A check by path alone (checkFile) leaves a gap before the open: a FIFO put
// in the file's place meanwhile makes the open wait for a writer, a link to
// "/dev/zero" makes the read never end. So the file is opened without waiting
// (a FIFO opens at once, a terminal becomes nobody's controlling terminal),
// the opened descriptor is checked (regular file, links followed, at most
// maximumSize bytes), and only then does it read as usual, waiting for the
// disk. The path is checked first as well, so that a device or FIFO that
// stands there is refused without being opened at all: opening some devices
// does something.
//
// Nothing is read on construction. A file that grows after the check is read
// further by whoever reads it: readAtMost (CheckedFile.h) stops at a limit.
//
// Threads: an object belongs to one thread; no lock.
#pragma once

#include "CheckedFile.h"

#include <boost/filesystem/path.hpp>
#include <cstdint>
#include <istream>
#include <memory>
#include <streambuf>

class CheckedInputFile
{
public:
    // Opens the file when it passes the checks; getCheck tells the outcome.
    CheckedInputFile(const boost::filesystem::path& path, std::uintmax_t maximumSize);
    ~CheckedInputFile();
    CheckedInputFile(const CheckedInputFile&) = delete;
    CheckedInputFile& operator=(const CheckedInputFile&) = delete;

    // Readable when the stream reads the file; else why nothing is read:
    // Missing, NotRegularFile (a folder, a FIFO, a device, a socket, a link
    // that leads nowhere or in a loop), TooLarge or CannotOpen.
    FileCheck getCheck() const { return check; }
    // The system's cause (errno) when it refused to open the file; 0 when it
    // did not.
    int getCause() const { return cause; }
    // The file's bytes from its start, binary; a failed stream (badbit) when
    // the file was refused.
    std::istream& getStream() { return stream; }

private:
    FileCheck check;
    int cause = 0;
    std::unique_ptr<std::streambuf> buffer;
    std::istream stream;

    void open(const boost::filesystem::path& path, std::uintmax_t maximumSize);
};
