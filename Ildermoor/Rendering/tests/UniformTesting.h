// Reading back what a test's draws left in a program's uniforms.
#pragma once

#include "Ildermoor/Rendering/GL/OpenGL.h"

// A float, vector or matrix uniform of floats (glm's column-major layout);
// zero for a uniform the program lacks.
template <typename Value> Value uniformValue(GLuint program, const char* name)
{
    Value value = Value(0.0f);
    ::glGetUniformfv(program, ::glGetUniformLocation(program, name), reinterpret_cast<float*>(&value));
    return value;
}
