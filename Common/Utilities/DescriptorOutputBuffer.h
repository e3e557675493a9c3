// An output stream buffer that writes to a file descriptor it owns, as a
// file stream's buffer does to its file: for a file that was opened by the
// system call itself (a new file made without following a link, NewFile.h),
// which a standard file stream cannot take.
//
// Text is kept in a buffer of its own and written when that fills, on sync
// and on close. Writes while no descriptor is attached fail, as those to a
// closed file stream do.
//
// Threads: one writer at a time; the caller locks (the log lock).
#pragma once

#include <array>
#include <streambuf>

class DescriptorOutputBuffer : public std::streambuf
{
public:
    DescriptorOutputBuffer();
    // Writes what is left and closes the descriptor.
    ~DescriptorOutputBuffer() override;

    DescriptorOutputBuffer(const DescriptorOutputBuffer&) = delete;
    DescriptorOutputBuffer& operator=(const DescriptorOutputBuffer&) = delete;

    // Closes a descriptor attached before, then writes to this one.
    void attach(int descriptor);
    bool isOpen() const { return descriptor >= 0; }
    // The attached descriptor; -1 when none is.
    int getDescriptor() const { return descriptor; }
    // Writes what is left and closes the descriptor. False when either
    // fails, or when none was attached.
    bool close();

protected:
    int_type overflow(int_type c) override;
    int sync() override;

private:
    // Writes the buffered text, resuming after interruptions and partial writes.
    bool writeBuffered();

    int descriptor = -1;
    std::array<char, 8192> buffer = {};
};
