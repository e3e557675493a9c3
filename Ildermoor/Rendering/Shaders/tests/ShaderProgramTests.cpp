/*
 * Requests programs through Shader::getProgram for small fixture stages on a live GL context, then
 * checks the result against trace lines, recorded GL calls and captured console text. A recorded
 * call is the source text of the call, argument names included, so renaming a variable in the
 * program builder changes the counts found here. The program cache and the global define lines are
 * static state shared by the tests: the test class empties the first, and a test that sets the
 * second puts it back.
 */
#include "Ildermoor/Rendering/tests/GLCallRecorder.h"
#include "Ildermoor/Rendering/tests/GLTesting.h"
#include "Ildermoor/Rendering/tests/GLTraceLog.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/Shaders/ProgramAccessCache.h"
#include "Ildermoor/Rendering/Shaders/Shader.h"

#include "Persistence/FileHelpers.h"
#include "Persistence/tests/StreamTesting.h"
#include "Utilities/Logger.h"
#include "Utilities/tests/TemporaryFolder.h"

#include <algorithm>
#include <boost/filesystem/path.hpp>
#include <chrono>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = boost::filesystem;

namespace
{

using ShaderDefines = std::vector<std::string>;

const fs::path shaderFixtures = fs::path("Ildermoor") / "Rendering" / "tests" / "shaders";
// GLSL wants #version ahead of everything but comments and blanks. loadSource puts the define
// lines before the file's text, so this entry has to stay first.
const ShaderDefines highLevelDefines = {"#version 330 core", "#define HIGH"};

fs::path shaderFixture(const std::string& name)
{
    return shaderFixtures / name;
}

// Works on a copy and puts the line last, where the builder puts its own stage line; a source
// reloaded with it equals the one that was compiled.
ShaderDefines withDefineLine(ShaderDefines defines, const std::string& line)
{
    defines.push_back(line);
    return defines;
}

size_t recordedCallCount(const GLCallRecorder& recorder, const std::string& call)
{
    return size_t(std::count(recorder.getCalls().begin(), recorder.getCalls().end(), call));
}

// Every test starts and ends without cached programs, so that no build is
// served from the cache of another test.
class ShaderProgramTest : public testing::Test
{
protected:
    // Clearing also empties the resource manager, so stage files are read from disk again; it
    // leaves the global define lines alone.
    ShaderProgramTest() { Shader::clearCaches(); }
    ~ShaderProgramTest() override { Shader::clearCaches(); }
};

} // namespace

// Four requests make two builds, because a key found in the cache returns before any file is read
// or stage compiled.
TEST_F(ShaderProgramTest, BuildsOneProgramPerPathsAndDefineLines)
{
    const fs::path vertex = shaderFixture("plain.vert");
    const fs::path fragment = shaderFixture("plain.frag");
    const GLTraceLog log;

    const GLuint first = Shader::getProgram(vertex, fragment, withDefineLine(highLevelDefines, "#define A"));
    const GLuint again = Shader::getProgram(vertex, fragment, withDefineLine(highLevelDefines, "#define A"));
    const GLuint reordered = Shader::getProgram(vertex, fragment, {"#version 330 core", "#define A", "#define HIGH"});
    // The key is the texts concatenated: one line split in two is the same key.
    const GLuint split = Shader::getProgram(vertex, fragment, {"#version 330 core", "#define HIGH#define", " A"});

    EXPECT_NE(first, 0u);
    EXPECT_EQ(again, first);
    EXPECT_EQ(split, first);
    EXPECT_NE(reordered, first);
    const std::string paths = quotedPath(vertex) + ", " + quotedPath(fragment);
    EXPECT_EQ(log.countLines("Compiled " + paths + " to program " + std::to_string(first)), 1u) << log.text();
    EXPECT_EQ(log.countLines("Compiled " + paths + " to program " + std::to_string(reordered)), 1u);
    EXPECT_EQ(log.countLines("Compiling vertex shader :" + quotedPath(vertex)), 2u);
    EXPECT_EQ(log.countLines("Compiling fragment shader :" + quotedPath(fragment)), 2u);
    EXPECT_EQ(log.countLines("Code loaded, compiling..."), 4u);
    EXPECT_EQ(log.countLines("Linking the program..."), 2u);
}

// Shows both sides of the cache: an edited file goes unnoticed while its program is cached, and is
// compiled once the caches are cleared.
TEST_F(ShaderProgramTest, ClearingDeletesTheProgramsAndReadsTheFilesAgain)
{
    TemporaryFolder folder;
    const fs::path vertex = folder / "edited.vert";
    const fs::path fragment = folder / "edited.frag";
    writeFile(vertex, readFileToString(shaderFixture("plain.vert")));
    writeFile(fragment, readFileToString(shaderFixture("plain.frag")));
    const ShaderDefines savedGlobals = Shader::getGlobalDefines();
    Shader::setGlobalDefines(highLevelDefines);

    const GLuint program = Shader::getProgram(vertex, fragment, Shader::getGlobalDefines());
    // The key holds paths and define lines, not file contents, so the broken text is not looked at
    // yet.
    writeFile(fragment, readFileToString(shaderFixture("broken.frag")));
    EXPECT_EQ(Shader::getProgram(vertex, fragment, Shader::getGlobalDefines()), program);

    Shader::clearCaches();

    // GL frees a program's name at once only when the program is not in use; nothing here made it
    // current.
    EXPECT_EQ(::glIsProgram(program), GL_FALSE);
    EXPECT_EQ(Shader::getGlobalDefines(), highLevelDefines);
    std::string error;
    outputOf(
        [&] {
            error =
                errorOf<std::runtime_error>([&] { Shader::getProgram(vertex, fragment, Shader::getGlobalDefines()); });
        });
    // rfind at position 0 tests for a prefix. The fragment path in it shows that the vertex stage,
    // compiled first, passed and that the new fragment text was read.
    EXPECT_EQ(error.rfind(fragment.string() + ": ", 0), 0u) << error;
    // The checks above are EXPECTs, so a failed one does not skip this restore.
    Shader::setGlobalDefines(savedGlobals);
}

TEST_F(ShaderProgramTest, AStageThatFailsShowsItsSourceAndLeavesNothingBehind)
{
    const fs::path vertex = shaderFixture("plain.vert");
    const fs::path fragment = shaderFixture("broken.frag");
    GLCallRecorder recorder;

    std::string error;
    const std::string console = outputOf(
        [&] { error = errorOf<std::runtime_error>([&] { Shader::getProgram(vertex, fragment, highLevelDefines); }); });

    const std::string prefix = fragment.string() + ": ";
    ASSERT_EQ(error.rfind(prefix, 0), 0u) << error;
    const std::string log = error.substr(prefix.size());
    EXPECT_FALSE(log.empty());
    const std::string source =
        Shader::loadSource(fragment, withDefineLine(highLevelDefines, "#define FRAGMENT_SHADER"));
    EXPECT_NE(console.find(quotedPath(fragment) + ":\n" + log + "\n" + source + "\n"), std::string::npos) << console;
    // The vertex stage compiled first; no program was made.
    EXPECT_EQ(recordedCallCount(recorder, "glCompileShader(shader)"), 2u);
    EXPECT_EQ(recordedCallCount(recorder, "glCreateProgram()"), 0u);
    EXPECT_EQ(recordedCallCount(recorder, "glDeleteShader(vertexShader)"), 1u);
    EXPECT_EQ(recordedCallCount(recorder, "glDeleteShader(fragmentShader)"), 1u);

    // Nothing was cached: the next request builds again.
    outputOf([&] { EXPECT_THROW(Shader::getProgram(vertex, fragment, highLevelDefines), std::runtime_error); });
    // Stages are not kept between builds, so the vertex stage is compiled again as well: 2 + 2.
    EXPECT_EQ(recordedCallCount(recorder, "glCompileShader(shader)"), 4u);
}

// Both stages compile on their own here, and the failure comes from glLinkProgram.
// linkShaderProgram deletes the program before it throws, then createProgram deletes the stages on
// the way out.
TEST_F(ShaderProgramTest, ALinkFailureNamesBothStagesAndDeletesTheProgram)
{
    const fs::path vertex = shaderFixture("plain.vert");
    const fs::path fragment = shaderFixture("unlinked.frag");
    GLCallRecorder recorder;

    std::string error;
    const std::string console = outputOf(
        [&] { error = errorOf<std::runtime_error>([&] { Shader::getProgram(vertex, fragment, highLevelDefines); }); });

    const std::string prefix = vertex.string() + " + " + fragment.string() + ": ";
    ASSERT_EQ(error.rfind(prefix, 0), 0u) << error;
    const std::string log = error.substr(prefix.size());
    EXPECT_FALSE(log.empty());
    // An exact match: neither stage wrote a log of its own, and a link failure prints no source.
    EXPECT_EQ(console, quotedPath(vertex) + " + " + quotedPath(fragment) + ":\n" + log + "\n");
    EXPECT_EQ(recordedCallCount(recorder, "glDeleteProgram(program)"), 1u);
    EXPECT_EQ(recordedCallCount(recorder, "glDeleteShader(vertexShader)"), 1u);
    EXPECT_EQ(recordedCallCount(recorder, "glDeleteShader(fragmentShader)"), 1u);
}

TEST_F(ShaderProgramTest, AStageWithWarningsIsShownAndStillBuilt)
{
    const fs::path fragment = shaderFixture("warning.frag");
    // Mesa skips compiling a source that its disk cache holds, and then has no
    // warnings to give: a line of this run makes the source new.
    const ShaderDefines defines = withDefineLine(
        highLevelDefines, "#define RUN " + std::to_string(std::chrono::system_clock::now().time_since_epoch().count()));
    GLuint program = 0;

    const std::string console =
        outputOf([&] { program = Shader::getProgram(shaderFixture("plain.vert"), fragment, defines); });

    EXPECT_NE(program, 0u);
    const std::string source = Shader::loadSource(fragment, withDefineLine(defines, "#define FRAGMENT_SHADER"));
    const std::string head = quotedPath(fragment) + ":\n";
    const std::string tail = "\n" + source + "\n";
    ASSERT_EQ(console.rfind(head, 0), 0u) << console;
    // Strictly greater leaves at least one character for the log, and keeps the subtraction below
    // from wrapping.
    ASSERT_GT(console.size(), head.size() + tail.size()) << "a log of warnings between path and source";
    EXPECT_EQ(console.substr(console.size() - tail.size()), tail);
}

// Attribute numbers take effect at link time, so this fails if the names are bound after
// glLinkProgram. GL reports -1 for an input the stage does not use; the fixture has to use all 15.
TEST_F(ShaderProgramTest, BindsEveryAttributeNameToItsFixedLocation)
{
    const GLuint program =
        Shader::getProgram(shaderFixture("everyinput.vert"), shaderFixture("plain.frag"), highLevelDefines);

    // The index in this list is the expected number: vColor is 3, vLight is 14. The list is
    // separate from vertexAttributeNames, so a reordering there shows up as a failure.
    const char* const names[] = {"vPosition",       "vNormal", "vTex",     "vColor",     "vIndex",
                                 "vInstancedIndex", "vSize",   "vTangent", "vBitangent", "vUtil0",
                                 "vUtil1",          "vUtil2",  "vUtil3",   "vTexWorld",  "vLight"};
    for (GLint location = 0; location < 15; ++location)
    {
        SCOPED_TRACE(names[location]);
        EXPECT_EQ(::glGetAttribLocation(program, names[location]), location);
    }
}

TEST_F(ShaderProgramTest, AsksGLForEachUniformOnce)
{
    const GLuint program =
        Shader::getProgram(shaderFixture("plain.vert"), shaderFixture("plain.frag"), highLevelDefines);
    // Asked of GL directly, ahead of the recorder, to have the expected location without adding to
    // the count below.
    const GLint transform = ::glGetUniformLocation(program, "transform");
    ASSERT_NE(transform, -1);
    ProgramAccessCache cache;
    const GLTraceLog log;
    GLCallRecorder recorder;

    // GL answers -1 for an unknown name, which reads 0xFFFFFFFF as an unsigned id. The absence is
    // remembered too, so the second request asks GL nothing.
    EXPECT_EQ(cache.getVariableId(program, "foo"), 0xFFFFFFFFu);
    EXPECT_EQ(cache.getVariableId(program, "foo"), 0xFFFFFFFFu);
    EXPECT_EQ(cache.getVariableId(program, "transform"), GLuint(transform));
    EXPECT_EQ(cache.getVariableId(program, "transform"), GLuint(transform));

    EXPECT_EQ(recordedCallCount(recorder, "glGetUniformLocation(program, variableName.c_str())"), 2u);
    const std::string number = std::to_string(program);
    EXPECT_EQ(log.countLines("Uniform foo not found in shader " + number), 1u) << log.text();
    EXPECT_EQ(
        log.countLines("Uniform transform found in shader " + number + " at location " + std::to_string(transform)),
        1u);
}
