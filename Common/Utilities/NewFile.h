// A file made new for writing, for a name that a search found free (a log, a
// screenshot, a probe): the name is taken in the same step as the file is
// made, so nothing put there meanwhile is written into. Whatever has the name
// by then makes it fail with "File exists": a file is not truncated, a
// symbolic link is not followed (not even one that leads nowhere), and a
// FIFO neither holds the caller until a reader comes nor gets the bytes.
//
// The descriptor is opened close-on-exec and belongs to the object until
// released; a failure is a result with its text, never an exception.
//
// Threads: any; one owner per object.
#pragma once

#include <boost/filesystem/path.hpp>
#include <string>
#include <sys/types.h>
#include <system_error>

class NewFile
{
public:
    // Makes the file, for writing only, with the permissions less the
    // process's umask.
    static NewFile make(const boost::filesystem::path& path, mode_t permissions = 0666);

    NewFile(NewFile&& other) noexcept;
    NewFile& operator=(NewFile&& other) noexcept;
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;
    // Closes the descriptor unless it was released.
    ~NewFile();

    explicit operator bool() const { return descriptor >= 0; }
    // -1 after a failure.
    int getDescriptor() const { return descriptor; }
    // Hands the descriptor over; the caller closes it.
    int release();

    // The system's cause of a failure; none when the file was made.
    std::error_code getCause() const { return cause; }
    // "the file "<absolute path>" cannot be made: <cause>"; empty when made.
    const std::string& getFailure() const { return failure; }

private:
    NewFile(int descriptor, std::error_code cause, std::string failure);

    int descriptor = -1;
    std::error_code cause;
    std::string failure;
};
