/*
 * Remembers the current program so that repeated requests skip OpenGL.
 */
#include "Shader.h"

#include "GLCheckedCall.h"
#include "OpenGL.h"

void Shader::useProgram(GLuint program)
{
    if (program == currentProgram)
        return;
    currentProgram = program;
    GL_CHECK(glUseProgram(program));
}
