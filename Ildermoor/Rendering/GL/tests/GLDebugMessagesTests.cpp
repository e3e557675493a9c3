/*
 * Checks the line that onGLError writes for a debug message. Most cases call the function directly
 * with made-up arguments, so that they cover sources and types a driver may not produce on demand.
 * The last test provokes a real error and follows it from the context to the captured output.
 */
#include "Ildermoor/Rendering/tests/GLTesting.h"
#include "Ildermoor/Rendering/GL/GLDebugMessages.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"

#include <gtest/gtest.h>
#include <string>

namespace
{

std::string outputOfMessage(GLenum source, GLenum type, GLuint id, GLenum severity, const std::string& message)
{
    // The length excludes the terminating zero, as GL passes it; the last argument is the user
    // pointer, unused by these cases.
    return outputOf([&] { onGLError(source, type, id, severity, GLsizei(message.size()), message.c_str(), nullptr); });
}

} // namespace

TEST(GLDebugMessages, WritesOneLineWithTheNamesOfSeverityTypeAndSource)
{
    struct Case
    {
        GLenum source;
        GLenum type;
        GLenum severity;
        const char* message;
        const char* output;
    };
    // The parts come in the order severity, type, source, id, text, while the arguments start with
    // the source. The names of the "other" values carry a suffix, OTHER_TYPE and OTHER_SOURCE,
    // which keeps the two apart in the line.
    const Case cases[] = {
        {GL_DEBUG_SOURCE_API, GL_DEBUG_TYPE_ERROR, GL_DEBUG_SEVERITY_HIGH, "bad enum",
         "GL DBG: HIGH TYPE_ERROR API 7: bad enum\n"},
        {GL_DEBUG_SOURCE_WINDOW_SYSTEM, GL_DEBUG_TYPE_DEPRECATED_BEHAVIOR, GL_DEBUG_SEVERITY_MEDIUM, "m",
         "GL DBG: MEDIUM DEPRECATED_BEHAVIOR WINDOW_SYSTEM 7: m\n"},
        {GL_DEBUG_SOURCE_SHADER_COMPILER, GL_DEBUG_TYPE_UNDEFINED_BEHAVIOR, GL_DEBUG_SEVERITY_LOW, "m",
         "GL DBG: LOW UNDEFINED_BEHAVIOR SHADER_COMPILER 7: m\n"},
        {GL_DEBUG_SOURCE_THIRD_PARTY, GL_DEBUG_TYPE_PORTABILITY, GL_DEBUG_SEVERITY_LOW, "m",
         "GL DBG: LOW PORTABILITY THIRD_PARTY 7: m\n"},
        {GL_DEBUG_SOURCE_APPLICATION, GL_DEBUG_TYPE_PERFORMANCE, GL_DEBUG_SEVERITY_LOW, "m",
         "GL DBG: LOW PERFORMANCE APPLICATION 7: m\n"},
        {GL_DEBUG_SOURCE_OTHER, GL_DEBUG_TYPE_OTHER, GL_DEBUG_SEVERITY_LOW, "m",
         "GL DBG: LOW OTHER_TYPE OTHER_SOURCE 7: m\n"},
        {GL_DEBUG_SOURCE_API, GL_DEBUG_TYPE_MARKER, GL_DEBUG_SEVERITY_LOW, "m", "GL DBG: LOW MARKER API 7: m\n"},
        {GL_DEBUG_SOURCE_API, GL_DEBUG_TYPE_PUSH_GROUP, GL_DEBUG_SEVERITY_LOW, "m",
         "GL DBG: LOW PUSH_GROUP API 7: m\n"},
        {GL_DEBUG_SOURCE_API, GL_DEBUG_TYPE_POP_GROUP, GL_DEBUG_SEVERITY_LOW, "m", "GL DBG: LOW POP_GROUP API 7: m\n"},
        // Values outside the tables.
        {0x1234, 0x1235, 0x1236, "m", "GL DBG: UNKNOWN_SEVERITY UNKNOWN_TYPE UNKNOWN_SOURCE 7: m\n"},
        // Trailing line feeds go, inner ones stay; exactly one line break follows.
        {GL_DEBUG_SOURCE_API, GL_DEBUG_TYPE_ERROR, GL_DEBUG_SEVERITY_HIGH, "a\nb\n\n\n",
         "GL DBG: HIGH TYPE_ERROR API 7: a\nb\n"},
        {GL_DEBUG_SOURCE_API, GL_DEBUG_TYPE_ERROR, GL_DEBUG_SEVERITY_HIGH, "\n", "GL DBG: HIGH TYPE_ERROR API 7: \n"},
        // Notifications are dropped, whatever their names.
        {GL_DEBUG_SOURCE_API, GL_DEBUG_TYPE_OTHER, GL_DEBUG_SEVERITY_NOTIFICATION, "m", ""},
        {0x1234, 0x1235, GL_DEBUG_SEVERITY_NOTIFICATION, "m", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.output);
        // The id is 7 throughout, which is the number before the colon in each expected line.
        EXPECT_EQ(outputOfMessage(c.source, c.type, 7, c.severity, c.message), c.output);
    }
}

// The callback is the one that the environment's Rendering::initialize
// installed; the environment keeps the context's messages off otherwise.
TEST(GLDebugMessages, TheDebugContextDeliversAnErrorToTheCallback)
{
    ::glEnable(GL_DEBUG_OUTPUT);
    ::glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);

    // Synchronous output makes the callback run before glEnable returns, so the line falls within
    // the capture. The call is made without GL_CHECK, which would fetch the error and could add a
    // line of its own.
    const std::string output = outputOf([] { ::glEnable(GL_ZERO); });

    ::glDisable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
    ::glDisable(GL_DEBUG_OUTPUT);
    // Also clears the error, so that it does not reach the next test.
    EXPECT_EQ(glGetError(), GLenum(GL_INVALID_ENUM));
    // rfind with position 0 tests the start only; the id and text that follow are the driver's
    // own.
    EXPECT_EQ(output.rfind("GL DBG: HIGH TYPE_ERROR API ", 0), 0u) << output;
    // The first line feed must be the last character, hence exactly one line. With empty output
    // both sides would be npos and agree, so it is the check of the start that rejects that case.
    EXPECT_EQ(output.find('\n'), output.size() - 1) << output;
}
