/*
 * Links a program from two constant shaders; a failed compile or link marks the test as failed,
 * but construction still runs to its end.
 */
#include "TestProgram.h"

#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/Shaders/Shader.h"

#include <gtest/gtest.h>

namespace
{

GLuint compile(GLenum stage, const char* source)
{
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    // The name is returned even after a failure, so the caller can attach and delete it as usual.
    EXPECT_EQ(compiled, GL_TRUE);
    return shader;
}

} // namespace

TestProgram::TestProgram() : program(glCreateProgram())
{
    const GLuint vertex = compile(GL_VERTEX_SHADER, "#version 120\nvoid main() { gl_Position = vec4(0.0); }\n");
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, "#version 120\nvoid main() { gl_FragColor = vec4(1.0); }\n");
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    EXPECT_EQ(linked, GL_TRUE);
    // Attached shaders are only flagged for deletion here; GL frees them when the destructor
    // deletes the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
}

TestProgram::~TestProgram()
{
    // The memo of the current program must not outlive the program's name.
    Shader::useProgram(0);
    glDeleteProgram(program);
}
