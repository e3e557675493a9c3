// Shader programs. For now only the process-wide memo of the current program,
// through which the clears of Rendering and every shader make a program
// current: nothing else calls glUseProgram, so the memo stays true to GL.
//
// Threads: the thread of the GL context only; the memo is not locked.
#pragma once

#include "GLTypes.h"

class Shader
{
public:
    // Makes the program current (0 for none); no GL call when it already is.
    static void useProgram(GLuint program);

private:
    // All bits set, which no caller passes: the first call always reaches GL,
    // also for program 0.
    inline static GLuint currentProgram = ~GLuint(0);
};
