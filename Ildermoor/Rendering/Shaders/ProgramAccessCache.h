// The uniform locations of one shader program, asked of OpenGL once per name.
//
// A name that the program lacks is kept too, with the location OpenGL gives
// for it, -1 (all 32 bits set), which uniform calls ignore. Each name is
// logged on the gl channel the first time it is asked for: "Uniform <name>
// found in shader <program> at location <location>" or "Uniform <name> not
// found in shader <program>". The caches live in Shader's accessCaches until
// Shader::clearCaches.
//
// Threads: the thread of the GL context only; nothing is locked.
#pragma once

#include "Ildermoor/Rendering/GL/GLTypes.h"

#include <string>
#include <unordered_map>

class ProgramAccessCache
{
public:
    // The uniform's location in the program, which must be the one this cache
    // belongs to; -1 as GLuint when the program has no such uniform.
    GLuint getVariableId(GLuint program, const std::string& variableName);

private:
    std::unordered_map<std::string, GLuint> variableIds;
};
