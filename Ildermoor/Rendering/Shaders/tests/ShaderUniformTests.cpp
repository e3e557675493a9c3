/*
 * Checks what Shader's setters and texture binding leave in GL, by reading uniforms, bindings and
 * the current program back. One table of setter cases drives two tests: a loaded shader must
 * switch program and upload the values, while a shader without a program must make no GL call. The
 * texture tests first collect textures with setTexture and then call bind, which hands out the
 * units. Locations are looked up before a recorder starts, so that the recorded calls hold only
 * the work under test.
 */
#include "Ildermoor/Rendering/tests/GLCallRecorder.h"
#include "Ildermoor/Rendering/tests/GLTesting.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/Shaders/Shader.h"
#include "Ildermoor/Rendering/Textures/Texture.h"
#include "Ildermoor/Rendering/tests/ScopedRendering.h"
#include "Ildermoor/Rendering/tests/ShaderTesting.h"
#include "Ildermoor/Rendering/tests/TestProgram.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace
{

// One setter call and what it leaves in the program.
struct UniformSetterCase
{
    const char* uniform;
    const char* glFunction;
    // A plain function pointer is enough because the table's lambdas capture nothing.
    void (*set)(Shader& shader);
    // The values of each array element (one element for a plain uniform).
    std::vector<std::vector<float>> elements;
    // Picks the integer query for reading back. The expected values are floats either way, and the
    // small integers used here convert exactly.
    bool integer;
};

// Distinct values in glm's column-major order, so that a transposed upload shows.
glm::mat4 countingMatrix(float first)
{
    glm::mat4 matrix(0.0f);
    // With first 1, column 2 row 1 holds 1 + 2 * 4 + 1 = 10, while a transposed upload would put 7
    // there.
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            matrix[column][row] = first + float(column * 4 + row);
    return matrix;
}

// The same numbers as countingMatrix, in the flat order GL returns: index 9 is column 2 row 1, so
// first 1 gives 10 in both.
std::vector<float> countingValues(float first)
{
    std::vector<float> values;
    for (int i = 0; i < 16; ++i)
        values.push_back(first + float(i));
    return values;
}

// The uniform name is given twice in a row, once for the checks and once inside the lambda; the
// two must agree. The number of inner lists decides whether the name is read back plain or with an
// index.
const UniformSetterCase uniformSetterCases[] = {
    {"aFloat", "glUniform1fv", [](Shader& s) { s.setFloat("aFloat", 1.5f); }, {{1.5f}}, false},
    {"anInt", "glUniform1iv", [](Shader& s) { s.setInt("anInt", -7); }, {{-7.0f}}, true},
    {"intArray",
     "glUniform1iv",
     [](Shader& s)
     {
         const int values[] = {3, 4};
         s.setIntArray("intArray", values, 2);
     },
     {{3.0f}, {4.0f}},
     true},
    {"aVec2", "glUniform2fv", [](Shader& s) { s.setVector("aVec2", glm::vec2(1, 2)); }, {{1, 2}}, false},
    {"aVec3", "glUniform3fv", [](Shader& s) { s.setVector("aVec3", glm::vec3(1, 2, 3)); }, {{1, 2, 3}}, false},
    {"aVec4", "glUniform4fv", [](Shader& s) { s.setVector("aVec4", glm::vec4(1, 2, 3, 4)); }, {{1, 2, 3, 4}}, false},
    {"aMatrix",
     "glUniformMatrix4fv",
     [](Shader& s) { s.setMatrix("aMatrix", countingMatrix(1)); },
     {countingValues(1)},
     false},
    {"matrixArray",
     "glUniformMatrix4fv",
     [](Shader& s)
     {
         // The elements hold 1 to 16 and 20 to 35, so no value occurs in both and a swapped or
         // repeated element shows.
         const glm::mat4 values[] = {countingMatrix(1), countingMatrix(20)};
         s.setMatrixArray("matrixArray", values, 2);
     },
     {countingValues(1), countingValues(20)},
     false},
    {"vec4Array",
     "glUniform4fv",
     [](Shader& s)
     {
         const glm::vec4 values[] = {glm::vec4(1, 2, 3, 4), glm::vec4(5, 6, 7, 8)};
         s.setVectorArray("vec4Array", values, 2);
     },
     {{1, 2, 3, 4}, {5, 6, 7, 8}},
     false},
    {"vec3Array",
     "glUniform3fv",
     [](Shader& s)
     {
         const glm::vec3 values[] = {glm::vec3(1, 2, 3), glm::vec3(4, 5, 6)};
         s.setVectorArray("vec3Array", values, 2);
     },
     {{1, 2, 3}, {4, 5, 6}},
     false},
    {"vec2Array",
     "glUniform2fv",
     [](Shader& s)
     {
         const glm::vec2 values[] = {glm::vec2(1, 2), glm::vec2(3, 4)};
         s.setVectorArray("vec2Array", values, 2);
     },
     {{1, 2}, {3, 4}},
     false},
};

// The values of a uniform (or of one array element, "name[i]") as GL holds them.
std::vector<float> uniformValues(GLuint program, const std::string& name, bool integer, size_t count)
{
    const GLint location = glGetUniformLocation(program, name.c_str());
    // GL writes as many values as the uniform has and takes no buffer size here, so there is room
    // for the largest case, the 16 of a matrix.
    std::vector<float> values(16);
    if (integer)
    {
        std::vector<GLint> integers(16);
        glGetUniformiv(program, location, integers.data());
        for (size_t i = 0; i < integers.size(); ++i)
            values[i] = float(integers[i]);
    }
    else
    {
        glGetUniformfv(program, location, values.data());
    }
    // Cuts off the unused zeros, so that a vec3 compares as three values.
    values.resize(count);
    return values;
}

GLint samplerUnit(GLuint program, const std::string& name)
{
    // A query that fails writes nothing, and -1 cannot be mistaken for unit 0.
    GLint unit = -1;
    glGetUniformiv(program, glGetUniformLocation(program, name.c_str()), &unit);
    return unit;
}

// The 2D texture bound to the unit; the active unit stays as it was, so that
// the renderer's cache of it stays true.
GLuint textureOnUnit(int unit)
{
    const GLint active = getInteger(GL_ACTIVE_TEXTURE);
    glActiveTexture(GLenum(GL_TEXTURE0 + unit));
    // This query answers for the active unit only, hence the switch around it.
    const GLint texture = getInteger(GL_TEXTURE_BINDING_2D);
    glActiveTexture(GLenum(active));
    return GLuint(texture);
}

// Binds directly through GL, so a test can put a known texture on a unit before Shader's bind
// runs. The binding remains; only the active unit is put back.
void bindTextureToUnit(const Texture& texture, int unit)
{
    const GLint active = getInteger(GL_ACTIVE_TEXTURE);
    glActiveTexture(GLenum(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, texture.getName());
    glActiveTexture(GLenum(active));
}

// The fixture's four samplers sampler0 to sampler3 lie at the locations 0 to
// 3; a renderer of the test's own keeps the texture unit it selects.
class ShaderTextureTest : public ShaderObjectTest
{
protected:
    // Declared before the textures, so it is built before them and destroyed after them.
    ScopedRendering rendering;
    Texture first{1, 1, GL_RGBA8};
    Texture second{1, 1, GL_RGBA8};
    Texture third{1, 1, GL_RGBA8};

    static Shader makeSamplerShader()
    {
        Shader shader(shaderFixtureName("plain"), shaderFixtureName("samplers"));
        // The tests' unit numbers rest on this name-to-location match. The look-ups also fill the
        // location cache, so later setTexture calls need no GL. EXPECT is used because ASSERT does
        // not compile in a function that returns a value.
        for (GLuint location = 0; location < 4; ++location)
            EXPECT_EQ(shader.getVariableId("sampler" + std::to_string(location)), location);
        return shader;
    }
};

} // namespace

TEST_F(ShaderObjectTest, EachSetterMakesTheProgramCurrentThenSetsItsUniform)
{
    Shader shader(shaderFixtureName("uniforms"), shaderFixtureName("plain"));
    const GLuint program = shader.getName();
    ASSERT_NE(program, 0u);
    const TestProgram other;

    for (const UniformSetterCase& setter : uniformSetterCases)
    {
        SCOPED_TRACE(setter.uniform);
        // Besides checking the name, this caches the location, which keeps glGetUniformLocation
        // out of the calls compared below.
        ASSERT_NE(shader.getVariableId(setter.uniform), ~GLuint(0));
        // Another program is made current for each case, since the previous case left the shader's
        // own current and no switch would be recorded.
        Shader::useProgram(other.getName());
        GLCallRecorder recorder;

        setter.set(shader);
        // The second call finds the program current, so it adds an upload but no glUseProgram;
        // equal values are uploaded again.
        setter.set(shader);

        EXPECT_EQ(calledFunctions(recorder),
                  (std::vector<std::string>{"glUseProgram", setter.glFunction, setter.glFunction}));
        EXPECT_EQ(getInteger(GL_CURRENT_PROGRAM), GLint(program));
        for (size_t element = 0; element < setter.elements.size(); ++element)
        {
            // A plain uniform such as aVec2 keeps its name; the second element of intArray is read
            // as intArray[1].
            const std::string name = setter.elements.size() == 1
                                         ? std::string(setter.uniform)
                                         : setter.uniform + ("[" + std::to_string(element) + "]");
            EXPECT_EQ(uniformValues(program, name, setter.integer, setter.elements[element].size()),
                      setter.elements[element])
                << name;
        }
    }
}

TEST_F(ShaderObjectTest, AShaderWithoutAUniformCacheMakesNoGLCall)
{
    std::optional<Shader> givenUp;
    quietly([&] { givenUp.emplace("basic2D", shaderFixtureName("broken")); });
    Shader empty;
    // Made before the recorder, so that creating it does not count as a call of the shader.
    const Texture texture(1, 1, GL_RGBA8);
    GLCallRecorder recorder;

    // Covers both ways to have no program: never loaded, and given up after a failed build.
    for (Shader* shader : {&empty, &*givenUp})
    {
        for (const UniformSetterCase& setter : uniformSetterCases)
            setter.set(*shader);
        shader->setTexture("diffuseTexture", &texture);
        shader->bind();
        shader->unbind();
    }

    EXPECT_EQ(recorder.getCalls(), std::vector<std::string>{});
}

TEST_F(ShaderTextureTest, UnitsFollowTheOrderOfLocationsNotOfTheCalls)
{
    const char* const orders[][2] = {{"sampler3", "sampler1"}, {"sampler1", "sampler3"}};
    for (const auto& order : orders)
    {
        SCOPED_TRACE(order[0]);
        Shader shader = makeSamplerShader();
        // Comparing with a std::string compares the text and not the pointers. Whichever name
        // comes first, sampler1 gets first and sampler3 gets second.
        for (const char* name : order)
            shader.setTexture(name, name == std::string("sampler1") ? &first : &second);

        shader.bind();

        EXPECT_EQ(getInteger(GL_CURRENT_PROGRAM), GLint(shader.getName()));
        EXPECT_EQ(textureOnUnit(0), first.getName());
        EXPECT_EQ(textureOnUnit(1), second.getName());
        // Units count the textures set, not the locations: location 1 comes first and gets unit 0,
        // location 3 comes next and gets unit 1.
        EXPECT_EQ(samplerUnit(shader.getName(), "sampler1"), 0);
        EXPECT_EQ(samplerUnit(shader.getName(), "sampler3"), 1);
    }
}

TEST_F(ShaderTextureTest, ANullTextureKeepsItsUnitNumberAndLeavesTheUnitAsItWas)
{
    Shader shader = makeSamplerShader();
    // The three entries below take units 0 to 2, so a 5 that survives bind shows that the null
    // entry's sampler was not written.
    shader.setInt("sampler1", 5);
    bindTextureToUnit(third, 1);
    shader.setTexture("sampler0", &first);
    shader.setTexture("sampler1", nullptr);
    shader.setTexture("sampler2", &second);

    shader.bind();

    EXPECT_EQ(textureOnUnit(0), first.getName());
    EXPECT_EQ(textureOnUnit(1), third.getName());
    // The null entry still uses up number 1. Were it skipped in the count, second would land on
    // unit 1 and replace third.
    EXPECT_EQ(textureOnUnit(2), second.getName());
    EXPECT_EQ(samplerUnit(shader.getName(), "sampler0"), 0);
    EXPECT_EQ(samplerUnit(shader.getName(), "sampler1"), 5);
    EXPECT_EQ(samplerUnit(shader.getName(), "sampler2"), 2);
}

TEST_F(ShaderTextureTest, AnAbsentUniformsTextureIsBoundLastAndASecondTextureReplacesTheFirst)
{
    Shader shader = makeSamplerShader();
    // The id of an absent uniform is the largest GLuint, so it sorts behind every real location.
    // Asking here also keeps its look-up out of the recorder.
    EXPECT_EQ(shader.getVariableId("absent"), ~GLuint(0));
    GLCallRecorder recorder;

    shader.setTexture("sampler3", &second);
    shader.setTexture("absent", &third);
    shader.setTexture("sampler1", &second);
    shader.setTexture("sampler1", &first);
    EXPECT_EQ(recorder.getCalls(), std::vector<std::string>{}) << "setTexture only looks up";

    shader.bind();

    // In order of location, sampler1, sampler3 and absent take units 0, 1 and 2. Had the second
    // call for sampler1 added an entry, sampler3 would have moved to unit 2 and absent to unit 3.
    EXPECT_EQ(textureOnUnit(0), first.getName());
    EXPECT_EQ(textureOnUnit(1), second.getName());
    EXPECT_EQ(textureOnUnit(2), third.getName());
}
