/*
 * Passes each successful unlink on to the active recorder's observer once the real call has
 * removed the file. The newest recorder is the active one and destroying one leaves none active,
 * so their lifetimes must not overlap.
 */
#include "RemovalRecorder.h"

#include <cerrno>
#include <dlfcn.h>
#include <unistd.h>

namespace
{

RemovalRecorder* activeRemovalRecorder = nullptr;

} // namespace

RemovalRecorder::RemovalRecorder(Observer observer) : observer(std::move(observer))
{
    activeRemovalRecorder = this;
}

RemovalRecorder::~RemovalRecorder()
{
    activeRemovalRecorder = nullptr;
}

void RemovalRecorder::observe(const boost::filesystem::path& removed)
{
    RemovalRecorder* recorder = activeRemovalRecorder;
    if (recorder == nullptr || recorder->observing)
        return;
    recorder->observing = true;
    recorder->observer(removed);
    recorder->observing = false;
}

// Defined in the program itself, so it comes before the C library's.
extern "C" int unlink(const char* path)
{
    using Unlink = int (*)(const char*);
    static const auto realUnlink = reinterpret_cast<Unlink>(dlsym(RTLD_NEXT, "unlink"));

    const int result = realUnlink(path);
    if (result == 0)
    {
        // The observer may make calls that change errno; the code under test must find it as the
        // real unlink left it.
        const int cause = errno;
        RemovalRecorder::observe(path);
        errno = cause;
    }
    return result;
}
