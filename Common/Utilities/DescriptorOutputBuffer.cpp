/*
 * Collects stream text in a fixed array and passes it to a descriptor with the write system call.
 * attach opens the put area and close removes it; a full array leads to overflow, a flush to sync,
 * and both empty it through writeBuffered.
 */
#include "DescriptorOutputBuffer.h"

#include <cerrno>
#include <unistd.h>

DescriptorOutputBuffer::DescriptorOutputBuffer()
{
    setp(nullptr, nullptr);
}

DescriptorOutputBuffer::~DescriptorOutputBuffer()
{
    close();
}

void DescriptorOutputBuffer::attach(int newDescriptor)
{
    close();
    descriptor = newDescriptor;
    setp(buffer.data(), buffer.data() + buffer.size());
}

bool DescriptorOutputBuffer::close()
{
    if (descriptor < 0)
        return false;
    const bool written = writeBuffered();
    const bool closed = ::close(descriptor) == 0;
    // Forgotten even when closing failed, so that the destructor does not close the same number
    // again.
    descriptor = -1;
    // Without a put area every write reaches overflow, which refuses it.
    setp(nullptr, nullptr);
    return written && closed;
}

DescriptorOutputBuffer::int_type DescriptorOutputBuffer::overflow(int_type c)
{
    if (descriptor < 0 || !writeBuffered())
        return traits_type::eof();
    // An end-of-file argument asks for a flush without a character; success must then be some
    // value other than eof.
    if (traits_type::eq_int_type(c, traits_type::eof()))
        return traits_type::not_eof(c);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
}

int DescriptorOutputBuffer::sync()
{
    return descriptor >= 0 && writeBuffered() ? 0 : -1;
}

bool DescriptorOutputBuffer::writeBuffered()
{
    const char* next = pbase();
    while (next < pptr())
    {
        const ssize_t written = ::write(descriptor, next, size_t(pptr() - next));
        if (written < 0 && errno == EINTR)
            continue;
        // A result of zero also ends the loop, which would otherwise spin without progress.
        if (written <= 0)
            break;
        next += written;
    }
    const bool complete = next == pptr();
    // What could not be written is dropped, so that a full disk does not
    // hold every later line back.
    setp(buffer.data(), buffer.data() + buffer.size());
    return complete;
}
