// A section of a profiler that lasts for the scope, opened only when the
// profiler runs, so code that a frame profiles also runs outside any frame.
#pragma once

#include "Utilities/Profiler.h"

#include <string>

class ScopedProfilerSection
{
public:
    ScopedProfilerSection(Profiler& profiler, const std::string& name)
        : profiler(profiler), opened(profiler.isRunning())
    {
        if (opened)
            profiler.startSection(name);
    }
    ScopedProfilerSection(const ScopedProfilerSection&) = delete;
    ScopedProfilerSection& operator=(const ScopedProfilerSection&) = delete;
    ~ScopedProfilerSection()
    {
        if (opened)
            profiler.endSection();
    }

private:
    Profiler& profiler;
    bool opened;
};
