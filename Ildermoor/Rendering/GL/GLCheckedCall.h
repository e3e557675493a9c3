// The one form in which OpenGL calls are made: GL_CHECK(call).
//
//     GL_CHECK(glBindFramebuffer(GL_FRAMEBUFFER, target.frameBuffer));
//     const GLuint program = GL_CHECK(glCreateProgram());
//
// The form keeps three texts fixed where the call is written: the enclosing
// function's signature as the compiler spells it ("void Rendering::clear(const
// Color&)"), the line, and the call as written ("glClear(GL_DEPTH_BUFFER_BIT)").
// Around the call it
// 1. logs "<signature>:<line>: Can't call  with Rendering == nullptr" and a
//    line break when no Rendering is reachable, and makes the call all the same;
// 2. makes the call and hands its result to the caller unchanged;
// 3. asks OpenGL once for a pending error and logs it (checkGLError).
// A call whose entry point GLEW has not loaded is skipped instead (yielding
// 0): "<signature>:<line>: GL entry point not loaded: <call>" and a line
// break are logged, and no error is asked for.
//
// The check only reports: it never throws, retries or changes what the caller
// does next. The wrapped call may also be one of our own functions that makes
// checked calls itself; an error can then be reported twice.
//
// Threads: the thread of the GL context only.
#pragma once

#include <string>
#include <type_traits>

#define GL_CHECK(call)                                                                                                 \
    (GLCheckedCall(__PRETTY_FUNCTION__, __LINE__, #call).make([&]() -> decltype(auto) { return call; }))

class GLCheckedCall
{
public:
    GLCheckedCall(const char* function, int line, const char* callText)
        : function(function), line(line), callText(callText)
    {
    }

    template <typename Call> decltype(auto) make(Call&& call) const
    {
        begin();
        if constexpr (std::is_void_v<std::invoke_result_t<Call&>>)
        {
            call();
            end();
        }
        else
        {
            auto result = call();
            end();
            return result;
        }
    }

private:
    const char* function;
    int line;
    const char* callText;

    void begin() const;
    void end() const;
    void logLine(const std::string& message) const;
};
