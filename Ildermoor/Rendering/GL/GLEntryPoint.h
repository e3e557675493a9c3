// A GL function that GLEW loads at run time, reached through its pointer.
//
// OpenGL.h routes every such function through GLEntryPoint, so a call of an
// entry point that is still null (before glewInit, or missing in the driver)
// does not jump to address 0: it is skipped, yields a zero result and is noted
// for the checked call around it (GLCheckedCall), which logs it. Testing an
// entry point for presence ("if (glDebugMessageCallback)") still works.
//
// Threads: the thread of the GL context only; the note is not locked.
#pragma once

// Notes that a call was skipped because its entry point was null.
void noteSkippedGLCall();
// Clears the note of a skipped call and tells whether there was one.
bool takeSkippedGLCallNote();

template <typename Result, typename... Arguments> class GLEntryPoint
{
public:
    using Function = Result (*)(Arguments...);

    explicit GLEntryPoint(Function function) : function(function) {}

    explicit operator bool() const { return function != nullptr; }

    Result operator()(Arguments... arguments) const
    {
        if (function == nullptr)
        {
            noteSkippedGLCall();
            return Result();
        }
        return function(arguments...);
    }

private:
    Function function;
};

template <typename Result, typename... Arguments>
GLEntryPoint<Result, Arguments...> glEntryPoint(Result (*function)(Arguments...))
{
    return GLEntryPoint<Result, Arguments...>(function);
}
