/*
 * Answers uniform look-ups from a map and asks OpenGL only on a miss.
 */
#include "ProgramAccessCache.h"

#include "Ildermoor/Rendering/GL/GLCheckedCall.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"

#include "Utilities/Logger.h"

#include <ostream>

// The program is not part of the key: a different program number would get this one's stored
// locations.
GLuint ProgramAccessCache::getVariableId(GLuint program, const std::string& variableName)
{
    if (const auto found = variableIds.find(variableName); found != variableIds.end())
        return found->second;

    const GLint location = GL_CHECK(glGetUniformLocation(program, variableName.c_str()));
    std::ostream& trace = Logger::getInstance().getTraceStream(TraceType::GL);
    if (location == -1)
        trace << "Uniform " << variableName << " not found in shader " << program << std::endl;
    else
        trace << "Uniform " << variableName << " found in shader " << program << " at location " << location
              << std::endl;

    // -1 becomes 0xFFFFFFFF here, and callers cast it back to GLint.
    const GLuint id = GLuint(location);
    variableIds.emplace(variableName, id);
    return id;
}
