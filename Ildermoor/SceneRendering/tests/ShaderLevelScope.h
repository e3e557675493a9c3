// The global define lines of a shader level for the length of a scope. The
// client always builds its shaders at one of its two levels; the test
// program starts at the game's default one (GameShaderLevel.cpp).
#pragma once

#include "Ildermoor/Rendering/Shaders/Shader.h"
#include "Ildermoor/Rendering/tests/ShaderTesting.h"

#include <string>
#include <vector>

class ShaderLevelScope
{
public:
    explicit ShaderLevelScope(const std::vector<std::string>& lines = highShaderLevelLines)
        : savedLines(Shader::getGlobalDefines())
    {
        Shader::setGlobalDefines(lines);
    }
    ~ShaderLevelScope() { Shader::setGlobalDefines(savedLines); }
    ShaderLevelScope(const ShaderLevelScope&) = delete;
    ShaderLevelScope& operator=(const ShaderLevelScope&) = delete;

private:
    std::vector<std::string> savedLines;
};
