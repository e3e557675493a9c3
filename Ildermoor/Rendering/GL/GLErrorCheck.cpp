/*
 * Turns a pending GL error into one log line: checkGLError asks through errorQuery, which
 * exchangeGLErrorQuery can replace, names the code with glErrorToString and writes to consoleLog,
 * as logGLMessage does.
 */
#include "GLErrorCheck.h"

#include "OpenGL.h"
#include "Utilities/ConsoleLog.h"

#include <ostream>

namespace
{

GLErrorQuery errorQuery = &::glGetError;

} // namespace

void checkGLError(const char* function, int line, const char* callText)
{
    // glGetError clears the error it returns, so the value is kept for both the test and the
    // message.
    const GLenum error = errorQuery();
    if (error == GL_NO_ERROR)
        return;
    consoleLog << function << ":" << line << ": GLError in " << callText << ": " << glErrorToString(error) << std::endl;
}

std::string glErrorToString(GLenum error)
{
    switch (error)
    {
    case GL_INVALID_ENUM:
        return "GL_INVALID_ENUM";
    case GL_INVALID_VALUE:
        return "GL_INVALID_VALUE";
    case GL_INVALID_OPERATION:
        return "GL_INVALID_OPERATION";
    case GL_STACK_OVERFLOW:
        return "GL_STACK_OVERFLOW";
    case GL_STACK_UNDERFLOW:
        return "GL_STACK_UNDERFLOW";
    case GL_OUT_OF_MEMORY:
        return "GL_OUT_OF_MEMORY";
    case GL_INVALID_FRAMEBUFFER_OPERATION:
        return "GL_INVALID_FRAMEBUFFER_OPERATION";
    default:
        // For example, 0x0507 gives "Unknown GL error code: 1287".
        return "Unknown GL error code: " + std::to_string(error);
    }
}

void logGLMessage(const std::string& text)
{
    consoleLog << text;
}

GLErrorQuery exchangeGLErrorQuery(GLErrorQuery query)
{
    GLErrorQuery previous = errorQuery;
    errorQuery = query;
    return previous;
}
