/*
 * Turns a shader level into its log name or its GLSL header lines; a value matching no case leaves
 * the switch for the final return.
 */
#include "ShaderLevel.h"

#include <ostream>

std::ostream& operator<<(std::ostream& stream, ShaderLevel level)
{
    switch (level)
    {
    case ShaderLevel::Compatibility:
        return stream << "Compatibility";
    case ShaderLevel::High:
        return stream << "High";
    }
    return stream << "ShaderLevelUnkown";
}

std::vector<std::string> shaderHeaderLines(ShaderLevel level)
{
    switch (level)
    {
    case ShaderLevel::Compatibility:
        // GLSL requires #version before any other directive.
        return {"#version 120", "#define LOW"};
    case ShaderLevel::High:
        return {"#version 330 core", "#define HIGH"};
    }
    return {};
}
