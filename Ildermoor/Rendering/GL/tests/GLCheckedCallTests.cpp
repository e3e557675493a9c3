/*
 * Checks what GL_CHECK writes, skips and returns. Helper functions make the checked calls and
 * return their own place as a CallSite; a test captures the output with outputOf and builds the
 * expected line from that place with lineOf. Failures are provoked with an invalid capability,
 * scripted errors or a GLEW pointer set to null for a scope.
 */
#include "Ildermoor/Rendering/tests/GLCallRecorder.h"
#include "Ildermoor/Rendering/tests/GLTesting.h"
#include "Ildermoor/Rendering/GL/GLCheckedCall.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/tests/ScopedRendering.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <regex>
#include <string>

namespace
{

// Each makes checked calls and says where the first one stands.

CallSite enableBlending()
{
    GL_CHECK(::glEnable(GL_BLEND));
    // The return must stay directly below the check, as the place is counted back from this line;
    // a line put between them would break the expected output.
    return {__PRETTY_FUNCTION__, __LINE__ - 1};
}

CallSite enableCapability(GLenum cap)
{
    // The log carries the source text of the call, so it shows "cap" and not the value passed.
    GL_CHECK(::glEnable(cap));
    return {__PRETTY_FUNCTION__, __LINE__ - 1};
}

CallSite reverseSubtract()
{
    GL_CHECK(glBlendEquation(GL_FUNC_REVERSE_SUBTRACT));
    return {__PRETTY_FUNCTION__, __LINE__ - 1};
}

CallSite createProgram(GLuint& program)
{
    // The new name leaves through the reference, because the return value is taken by the call
    // site.
    program = GL_CHECK(glCreateProgram());
    return {__PRETTY_FUNCTION__, __LINE__ - 1};
}

CallSite flushAndFinish()
{
    GL_CHECK(glFlush());
    GL_CHECK(glFinish());
    // Two lines back is glFlush, the first call; tests reach glFinish with a line offset of 1.
    return {__PRETTY_FUNCTION__, __LINE__ - 2};
}

std::string lineOf(const CallSite& site, int lineOffset, const std::string& message)
{
    return site.function + ":" + std::to_string(site.line + lineOffset) + message + "\n";
}

} // namespace

TEST(GLCheckedCall, WithoutRenderingLogsTheGuardLineAndStillMakesTheCall)
{
    ::glDisable(GL_BLEND);
    ScopedRendering none(nullptr);
    CallSite site;

    const std::string output = outputOf([&] { site = enableBlending(); });

    EXPECT_EQ(output, lineOf(site, 0, ": Can't call  with Rendering == nullptr"));
    // The compiler's own spelling of the anonymous namespace differs (GCC
    // "{anonymous}", clang "(anonymous namespace)").
    EXPECT_THAT(site.function, ::testing::AllOf(::testing::StartsWith("CallSite "),
                                                ::testing::EndsWith("::enableBlending()")));
    // Blending was switched off at the start, so finding it on proves that the call went through.
    EXPECT_TRUE(isEnabled(GL_BLEND));
    ::glDisable(GL_BLEND);
}

TEST(GLCheckedCall, WithRenderingAndNoErrorWritesNothing)
{
    EXPECT_EQ(outputOf([] { enableBlending(); }), "");
    ::glDisable(GL_BLEND);
}

TEST(GLCheckedCall, LogsTheErrorOfTheCallWithItsPlaceAndText)
{
    CallSite site;

    const std::string output = outputOf([&] { site = enableCapability(GL_ZERO); });

    EXPECT_EQ(output, lineOf(site, 0, ": GLError in ::glEnable(cap): GL_INVALID_ENUM"));
    // The check has already fetched the error, so none is left for a later call to be blamed for.
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST(GLCheckedCall, NamesTheEnclosingMemberFunctionWithItsParameterTypes)
{
    ScopedRendering rendering;

    const std::string output = outputOf([&] { rendering->glEnable(GL_ZERO); });

    // A pattern is used because the line number lies in the source of Rendering and changes with
    // it.
    EXPECT_TRUE(std::regex_match(
        output,
        std::regex(R"(void Rendering::glEnable\(GLenum\):[0-9]+: GLError in ::glEnable\(cap\): GL_INVALID_ENUM\n)")))
        << output;
}

TEST(GLCheckedCall, ReportsTwoPendingErrorsInTwoChecksTheSecondNamingTheNextCall)
{
    // Each check fetches one error, so the second waits for the check of glFinish, although that
    // call did not cause it.
    ScriptedGLErrors errors({GL_INVALID_ENUM, GL_INVALID_VALUE});
    CallSite site;

    const std::string output = outputOf([&] { site = flushAndFinish(); });

    EXPECT_EQ(output, lineOf(site, 0, ": GLError in glFlush(): GL_INVALID_ENUM") +
                          lineOf(site, 1, ": GLError in glFinish(): GL_INVALID_VALUE"));
}

TEST(GLCheckedCall, SkipsAndLogsACallWhoseEntryPointIsNotLoaded)
{
    ::glBlendEquation(GL_FUNC_ADD);
    // Comes after the equation is set to GL_FUNC_ADD, which needs the pointer. Reading that value
    // back at the end shows that the skipped call changed nothing.
    NulledEntryPoint nulled(__glewBlendEquation);
    CallSite site;

    const std::string output = outputOf([&] { site = reverseSubtract(); });

    EXPECT_EQ(output, lineOf(site, 0, ": GL entry point not loaded: glBlendEquation(GL_FUNC_REVERSE_SUBTRACT)"));
    EXPECT_EQ(getInteger(GL_BLEND_EQUATION_RGB), GL_FUNC_ADD);
}

TEST(GLCheckedCall, GivesZeroForASkippedCallWithAResult)
{
    NulledEntryPoint nulled(__glewCreateProgram);
    // A value other than 0, so that the zero below must come from the skipped call.
    GLuint program = 99;
    CallSite site;

    const std::string output = outputOf([&] { site = createProgram(program); });

    EXPECT_EQ(program, 0u);
    EXPECT_EQ(output, lineOf(site, 0, ": GL entry point not loaded: glCreateProgram()"));
}

TEST(GLCheckedCall, AnEntryPointTestsForPresence)
{
    EXPECT_TRUE(bool(glCreateProgram));
    NulledEntryPoint nulled(__glewCreateProgram);
    EXPECT_FALSE(bool(glCreateProgram));
}

TEST(GLCheckedCall, ASkipOutsideTheCheckIsNotBlamedOnTheNextCheckedCall)
{
    {
        // The inner scope restores the pointer before the next check. The unchecked call returns 0
        // as well, and the skip must leave no trace that the following GL_CHECK would report.
        NulledEntryPoint nulled(__glewCreateProgram);
        EXPECT_EQ(glCreateProgram(), 0u);
    }
    EXPECT_EQ(outputOf([] { enableBlending(); }), "");
    ::glDisable(GL_BLEND);
}

TEST(GLCheckedCall, TellsTheRecorderEveryCallTextInOrder)
{
    GLCallRecorder recorder;

    flushAndFinish();

    EXPECT_EQ(recorder.getCalls(), (std::vector<std::string>{"glFlush()", "glFinish()"}));
}
