// Small tools of the GL tests: the console output of a step, GL state read
// straight from the context, GLEW entry points nulled for a while, and errors
// that the error check is made to find.
#pragma once

#include "Ildermoor/Rendering/GL/GLErrorCheck.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"

#include <deque>
#include <gtest/gtest.h>
#include <string>
#include <utility>

// Where a checked call was written: its function text and line.
struct CallSite
{
    std::string function;
    int line = 0;
};

// What the step writes to the console (and so to the log).
template <typename Step> std::string outputOf(Step&& step)
{
    testing::internal::CaptureStdout();
    std::forward<Step>(step)();
    return testing::internal::GetCapturedStdout();
}

inline bool isEnabled(GLenum capability)
{
    return ::glIsEnabled(capability) == GL_TRUE;
}

inline GLint getInteger(GLenum name)
{
    GLint value = 0;
    ::glGetIntegerv(name, &value);
    return value;
}

// Sets a GLEW entry point to null and restores it at the end of the scope.
template <typename Pointer> class NulledEntryPoint
{
public:
    explicit NulledEntryPoint(Pointer& pointer) : pointer(pointer), saved(pointer) { pointer = nullptr; }
    ~NulledEntryPoint() { pointer = saved; }
    NulledEntryPoint(const NulledEntryPoint&) = delete;
    NulledEntryPoint& operator=(const NulledEntryPoint&) = delete;

private:
    Pointer& pointer;
    Pointer saved;
};

// The error check finds these errors, one per query, then none: a context of
// Mesa holds only one error at a time, so several pending errors can only be
// scripted.
class ScriptedGLErrors
{
public:
    explicit ScriptedGLErrors(std::deque<GLenum> errors) : previous(exchangeGLErrorQuery(&next))
    {
        pending() = std::move(errors);
    }
    ~ScriptedGLErrors() { exchangeGLErrorQuery(previous); }
    ScriptedGLErrors(const ScriptedGLErrors&) = delete;
    ScriptedGLErrors& operator=(const ScriptedGLErrors&) = delete;

private:
    GLErrorQuery previous;

    static std::deque<GLenum>& pending()
    {
        static std::deque<GLenum> errors;
        return errors;
    }

    static GLenum next()
    {
        if (pending().empty())
            return GL_NO_ERROR;
        const GLenum error = pending().front();
        pending().pop_front();
        return error;
    }
};
