// Tools of the tests of Shader objects and of what draws through them: the
// define lines of both shader levels, the names under which Shader::load finds
// the test fixtures, and a fixture that gives each test clean shader caches.
#pragma once

#include "GLTesting.h"
#include "Ildermoor/Rendering/Shaders/Shader.h"

#include <cstddef>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

// The global define lines of the client's two shader levels.
inline const std::vector<std::string> highShaderLevelLines = {"#version 330 core", "#define HIGH"};
inline const std::vector<std::string> lowShaderLevelLines = {"#version 120", "#define LOW"};

// A stage file of Ildermoor/Rendering/tests/shaders by the name that
// Shader::load takes, which it looks for below data/shaders.
inline std::string shaderFixtureName(const std::string& name)
{
    return "../../Ildermoor/Rendering/tests/shaders/" + name;
}

// The names of the GL functions that the recorded calls made, in order.
template <typename Recorder> std::vector<std::string> calledFunctions(const Recorder& recorder)
{
    std::vector<std::string> names;
    for (const std::string& call : recorder.getCalls())
        names.push_back(call.substr(0, call.find('(')));
    return names;
}

// Each test starts and ends with empty shader caches, the high shader level,
// no error handler and no program current.
class ShaderObjectTest : public testing::Test
{
protected:
    ShaderObjectTest() : savedLines(Shader::getGlobalDefines())
    {
        Shader::clearCaches();
        Shader::setGlobalDefines(highShaderLevelLines);
        Shader::setErrorHandler({});
    }

    ~ShaderObjectTest() override
    {
        Shader::useProgram(0);
        Shader::setErrorHandler({});
        Shader::setGlobalDefines(savedLines);
        Shader::clearCaches();
    }

    // The console output of a step that builds a broken shader stays out of
    // the test's output.
    template <typename Step> static void quietly(Step&& step) { outputOf(std::forward<Step>(step)); }

private:
    std::vector<std::string> savedLines;
};
