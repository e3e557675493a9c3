// A section of a profiler that lasts for the scope, opened only when the
// profiler runs, so code that a frame profiles also runs outside any frame.
//
// Openings: Start appends a new section; Resume reopens the current
// section's last child of that name, so a step repeated within one frame
// adds up in one section; RootWhenIdle is the frame itself: it starts a root
// of that name when nothing runs and closes it (with whatever is still open)
// at the end of the scope, and opens nothing when a caller's section runs, so
// the frame's sections nest under the caller's.
#pragma once

#include "Utilities/Profiler.h"

#include <string>

class ScopedProfilerSection
{
public:
    enum class Opening
    {
        Start,
        Resume,
        RootWhenIdle,
    };

    ScopedProfilerSection(Profiler& profiler, const std::string& name, Opening opening = Opening::Start)
        : profiler(profiler), opening(opening), opened(profiler.isRunning() != (opening == Opening::RootWhenIdle))
    {
        if (!opened)
            return;
        if (opening == Opening::Start)
            profiler.startSection(name);
        else if (opening == Opening::Resume)
            profiler.resumeSection(name);
        else
            profiler.start(name);
    }
    ScopedProfilerSection(const ScopedProfilerSection&) = delete;
    ScopedProfilerSection& operator=(const ScopedProfilerSection&) = delete;
    ~ScopedProfilerSection()
    {
        if (!opened)
            return;
        if (opening != Opening::RootWhenIdle)
        {
            profiler.endSection();
            return;
        }
        // Sections left open by an exception are closed with the root, so the
        // next frame starts a fresh root instead of nesting in a stale one.
        while (profiler.isRunning())
            profiler.endSection();
    }

private:
    Profiler& profiler;
    Opening opening;
    bool opened;
};
