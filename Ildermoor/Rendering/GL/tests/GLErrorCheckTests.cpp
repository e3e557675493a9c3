/*
 * Checks the naming of error codes and the reporting of pending errors by checkGLError. The place
 * and call text are plain arguments there, so the tests pass invented ones and compare whole
 * lines.
 */
#include "Ildermoor/Rendering/tests/GLTesting.h"
#include "Ildermoor/Rendering/GL/GLErrorCheck.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"

#include <gtest/gtest.h>

TEST(GLErrorCheck, NamesEveryErrorCode)
{
    struct Case
    {
        GLenum code;
        const char* name;
    };
    // The codes are written as numbers to pin the names to the values of the GL standard. Unknown
    // ones print as unsigned decimals: 0x0507 is 5 * 256 + 7 = 1287.
    const Case cases[] = {
        {0x0500, "GL_INVALID_ENUM"},
        {0x0501, "GL_INVALID_VALUE"},
        {0x0502, "GL_INVALID_OPERATION"},
        {0x0503, "GL_STACK_OVERFLOW"},
        {0x0504, "GL_STACK_UNDERFLOW"},
        {0x0505, "GL_OUT_OF_MEMORY"},
        {0x0506, "GL_INVALID_FRAMEBUFFER_OPERATION"},
        {0x0507, "Unknown GL error code: 1287"},
        {0x0000, "Unknown GL error code: 0"},
        {0xFFFFFFFF, "Unknown GL error code: 4294967295"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(glErrorToString(c.code), c.name);
    }
}

TEST(GLErrorCheck, ReportsAPendingErrorOnceWithThePlaceGiven)
{
    ::glEnable(GL_ZERO);

    EXPECT_EQ(outputOf([] { checkGLError("void Rendering::clearZBuffer()", 123, "glClear(GL_DEPTH_BUFFER_BIT)"); }),
              "void Rendering::clearZBuffer():123: GLError in glClear(GL_DEPTH_BUFFER_BIT): GL_INVALID_ENUM\n");
    // The first check fetched the error, so a second one stays silent.
    EXPECT_EQ(outputOf([] { checkGLError("f()", 1, "g()"); }), "");
}

TEST(GLErrorCheck, AsksOnceAndLeavesFurtherErrorsForTheNextCheck)
{
    // The check of a() takes the first error and that of b() the second, which leaves nothing for
    // c().
    ScriptedGLErrors errors({GL_OUT_OF_MEMORY, GL_INVALID_OPERATION});

    EXPECT_EQ(outputOf([] { checkGLError("f()", 1, "a()"); }), "f():1: GLError in a(): GL_OUT_OF_MEMORY\n");
    EXPECT_EQ(outputOf([] { checkGLError("f()", 2, "b()"); }), "f():2: GLError in b(): GL_INVALID_OPERATION\n");
    EXPECT_EQ(outputOf([] { checkGLError("f()", 3, "c()"); }), "");
}
