/*
 * Pins down, through real GL programs, when Shader calls GL, how it reacts to a failed build and
 * how long remembered uniform locations live. The tests build shaders from data files or wrap a
 * TestProgram, then compare program names and recorded GL calls. A GLCallRecorder counts from its
 * construction, so set-up has to come before it. Failing builds run inside quietly, with the
 * shader in an optional outside the lambda where its state is checked afterwards. The error
 * handler and the global lines are set through static functions, so they belong to Shader as a
 * whole and not to one object.
 */
#include "Ildermoor/Rendering/tests/GLCallRecorder.h"
#include "Ildermoor/Rendering/tests/GLTesting.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/Shaders/Shader.h"
#include "Ildermoor/Rendering/tests/ShaderTesting.h"
#include "Ildermoor/Rendering/tests/TestProgram.h"

#include <boost/filesystem/path.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using Calls = std::vector<std::string>;

namespace
{

// What the error handler was given, call by call.
struct ShaderErrorReport
{
    std::string error;
    std::string vertexPath;
    std::string fragmentPath;
    std::vector<std::string> defines;
};

// Installs a handler that keeps what it is given and answers with reply.
template <typename Reply> void reportShaderErrorsTo(std::vector<ShaderErrorReport>& reports, Reply reply)
{
    // The handler stays installed after this function returns and holds reports by reference, so
    // the vector must outlive every build that can still fail.
    Shader::setErrorHandler(
        [&reports, reply](std::exception& error, const boost::filesystem::path& vertexPath,
                          const boost::filesystem::path& fragmentPath, const std::vector<std::string>& defines)
        {
            reports.push_back({error.what(), vertexPath.string(), fragmentPath.string(), defines});
            // The report is stored first, so reply receives a count from 1: the first failure
            // passes 1, the second 2.
            return reply(reports.size());
        });
}

// Asks for the program without a Shader object. The defines must be the full list in the order
// load uses, global lines before own ones, or the key is a different one.
GLuint cachedDataProgram(const std::string& vertex, const std::string& fragment,
                         const std::vector<std::string>& defines)
{
    return Shader::getProgram(Shader::getShaderPath(vertex + ".vert"), Shader::getShaderPath(fragment + ".frag"),
                              defines);
}

size_t uniformLookUps(const GLCallRecorder& recorder)
{
    size_t count = 0;
    for (const std::string& name : calledFunctions(recorder))
        count += name == "glGetUniformLocation" ? 1 : 0;
    return count;
}

} // namespace

TEST(Shader, UseProgramCallsGLOnlyForAnotherProgram)
{
    TestProgram program;
    // Starts from a known state: with program 0 current, the first recorded call is a real change.
    Shader::useProgram(0);
    GLCallRecorder recorder;

    Shader::useProgram(program.getName());
    const GLint bound = getInteger(GL_CURRENT_PROGRAM);
    Shader::useProgram(program.getName());
    Shader::useProgram(0);
    Shader::useProgram(0);

    EXPECT_EQ(bound, GLint(program.getName()));
    EXPECT_EQ(getInteger(GL_CURRENT_PROGRAM), 0);
    // Four calls make two changes, 0 to the program and back to 0; each repeat is dropped.
    EXPECT_EQ(recorder.getCalls(), (Calls{"glUseProgram(program)", "glUseProgram(program)"}));
}

TEST_F(ShaderObjectTest, LoadsTheDataStagesWithTheGlobalLinesThenItsOwn)
{
    Shader shader;
    shader.defines = {"#define OWN"};

    shader.load("basic2D", "monocolor");

    EXPECT_NE(shader.getName(), 0u);
    // The same key: served from the cache.
    EXPECT_EQ(shader.getName(),
              cachedDataProgram("basic2D", "monocolor", {"#version 330 core", "#define HIGH", "#define OWN"}));
    // The global lines go into the build only; left in defines, they would be added again by the
    // next load.
    EXPECT_EQ(shader.defines, std::vector<std::string>{"#define OWN"});
}

TEST_F(ShaderObjectTest, AHandlerThatAnswersTrueThenFalseSeesTwoAttempts)
{
    std::vector<ShaderErrorReport> reports;
    // True asks for another attempt and false gives up, so the second failure ends the load.
    reportShaderErrorsTo(reports, [](size_t call) { return call == 1; });
    std::optional<Shader> shader;

    quietly([&] { shader.emplace("basic2D", shaderFixtureName("broken")); });

    ASSERT_EQ(reports.size(), 2u);
    const std::string fragmentPath = "data/shaders/" + shaderFixtureName("broken") + ".frag";
    for (const ShaderErrorReport& report : reports)
    {
        // Searching backwards from position 0 can match only at 0, which makes this a starts-with
        // test.
        EXPECT_EQ(report.error.rfind(fragmentPath + ": ", 0), 0u) << report.error;
        EXPECT_EQ(report.vertexPath, "data/shaders/basic2D.vert");
        EXPECT_EQ(report.fragmentPath, fragmentPath);
        EXPECT_TRUE(report.defines.empty()) << "the shader's own lines only";
    }
    EXPECT_EQ(shader->getName(), 0u);
}

TEST_F(ShaderObjectTest, AHandlerThatSwitchesTheLevelGetsABuildWithTheNewLines)
{
    std::vector<ShaderErrorReport> reports;
    reportShaderErrorsTo(reports,
                         [](size_t)
                         {
                             // The lines change before the answer, so the retry has to read them
                             // afresh. This handler answers true each time, so only a successful
                             // build ends the attempts.
                             Shader::setGlobalDefines(lowShaderLevelLines);
                             return true;
                         });
    std::optional<Shader> shader;

    quietly([&] { shader.emplace("basic2D", shaderFixtureName("lowonly")); });

    EXPECT_EQ(reports.size(), 1u);
    EXPECT_NE(shader->getName(), 0u);
    EXPECT_EQ(shader->getName(), cachedDataProgram("basic2D", shaderFixtureName("lowonly"), lowShaderLevelLines));
}

TEST_F(ShaderObjectTest, WithoutAHandlerAFailedBuildIsDroppedAndLeavesTheProgram)
{
    std::optional<Shader> broken;
    quietly([&] { broken.emplace("basic2D", shaderFixtureName("broken")); });
    EXPECT_EQ(broken->getName(), 0u);
    EXPECT_EQ(broken->getVariableId("diffuseTexture"), ~GLuint(0));

    Shader loaded("basic2D", "monocolor");
    const GLuint program = loaded.getName();
    quietly([&] { loaded.load("basic2D", shaderFixtureName("broken")); });
    // A failed load keeps the program of the earlier successful one.
    EXPECT_EQ(loaded.getName(), program);
}

TEST_F(ShaderObjectTest, AnExceptionOfTheHandlerLeavesLoad)
{
    // The return type is spelled out because a body that only throws would be deduced as void, not
    // as the bool answer.
    Shader::setErrorHandler([](std::exception&, const boost::filesystem::path&, const boost::filesystem::path&,
                               const std::vector<std::string>&) -> bool { throw std::logic_error("given up"); });

    quietly([&] { EXPECT_THROW(Shader("basic2D", shaderFixtureName("broken")), std::logic_error); });
}

TEST_F(ShaderObjectTest, AWrapperTakesItsUniformCacheAlongAndAFileShaderLeavesItsOwn)
{
    TestProgram made;
    {
        Shader wrapper(made.getName());
        wrapper.getVariableId("absent");
    }
    {
        Shader fromFiles("basic2D", "texturedcolor");
        fromFiles.getVariableId("diffuseTexture");
    }
    GLCallRecorder recorder;

    {
        Shader wrapper(made.getName());
        wrapper.getVariableId("absent");
    }
    EXPECT_EQ(uniformLookUps(recorder), 1u) << "a new cache asks GL again";
    {
        Shader fromFiles("basic2D", "texturedcolor");
        fromFiles.getVariableId("diffuseTexture");
    }
    // The count runs on from the check above: still 1 means the second file shader added no
    // look-up.
    EXPECT_EQ(uniformLookUps(recorder), 1u) << "the file shader's cache stayed";
}

TEST_F(ShaderObjectTest, TheUniformCacheOfAWrappedProgramGoesWithItsLastWrapper)
{
    TestProgram made;
    auto first = std::make_unique<Shader>(made.getName());
    first->getVariableId("absent");
    std::optional<Shader> copy(std::in_place, *first);
    // Two wrappers now count, copy and moved; the scopes below raise and lower that number, but it
    // stays at 1 or more until copy is reset.
    Shader moved(std::move(*first));
    GLCallRecorder recorder;

    first.reset(); // moved from: no longer a wrapper
    {
        Shader assigned(made.getName());
        // The target already wraps the same program, so the assignment gives up one hold on the
        // cache and takes another.
        assigned = *copy;
    }
    EXPECT_EQ(moved.getVariableId("absent"), ~GLuint(0));
    {
        // Moving hands the hold to last, whose end leaves copy as the only wrapper.
        const Shader last(std::move(moved));
    }
    EXPECT_EQ(copy->getVariableId("absent"), ~GLuint(0));
    EXPECT_EQ(uniformLookUps(recorder), 0u) << "the cache lives while a wrapper does";

    copy.reset();
    EXPECT_EQ(Shader(made.getName()).getVariableId("absent"), ~GLuint(0));
    EXPECT_EQ(uniformLookUps(recorder), 1u) << "the last wrapper took the cache along";
}

TEST_F(ShaderObjectTest, AWrapperOfACachedProgramLeavesItsUniformCacheToTheProgramCache)
{
    Shader fromFiles("basic2D", "texturedcolor");
    const GLuint location = fromFiles.getVariableId("diffuseTexture");
    {
        const Shader wrapper(fromFiles.getName());
    }
    GLCallRecorder recorder;

    EXPECT_EQ(fromFiles.getVariableId("diffuseTexture"), location);
    fromFiles.setInt("diffuseTexture", 3);

    // A dropped cache would show here as a glGetUniformLocation call.
    EXPECT_EQ(calledFunctions(recorder), (Calls{"glUseProgram", "glUniform1iv"}));
}
