/*
 * Checks that Shader::useProgram remembers the current program and calls GL only when the name
 * changes.
 */
#include "GLCallRecorder.h"
#include "GLTesting.h"
#include "Ildermoor/Rendering/OpenGL.h"
#include "Ildermoor/Rendering/Shader.h"
#include "TestProgram.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using Calls = std::vector<std::string>;

TEST(Shader, UseProgramCallsGLOnlyForAnotherProgram)
{
    TestProgram program;
    // Puts the memo at 0 before recording starts, so the four calls below make two changes: to the
    // program and back.
    Shader::useProgram(0);
    GLCallRecorder recorder;

    Shader::useProgram(program.getName());
    const GLint bound = getInteger(GL_CURRENT_PROGRAM);
    Shader::useProgram(program.getName());
    Shader::useProgram(0);
    Shader::useProgram(0);

    EXPECT_EQ(bound, GLint(program.getName()));
    EXPECT_EQ(getInteger(GL_CURRENT_PROGRAM), 0);
    EXPECT_EQ(recorder.getCalls(), (Calls{"glUseProgram(program)", "glUseProgram(program)"}));
}
