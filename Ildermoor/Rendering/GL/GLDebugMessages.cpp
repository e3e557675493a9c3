/*
 * Turns OpenGL debug messages into console lines. onGLError drops notifications, has three
 * switches put severity, type and source into words, and strips line feeds from the end of the
 * message. Codes the switches don't list get an UNKNOWN name, so the line is still written.
 */
#include "GLDebugMessages.h"

#include "OpenGL.h"
#include "Utilities/ConsoleLog.h"

#include <boost/format.hpp>
#include <string>

namespace
{

const char* sourceName(GLenum source)
{
    switch (source)
    {
    case GL_DEBUG_SOURCE_API:
        return "API";
    case GL_DEBUG_SOURCE_WINDOW_SYSTEM:
        return "WINDOW_SYSTEM";
    case GL_DEBUG_SOURCE_SHADER_COMPILER:
        return "SHADER_COMPILER";
    case GL_DEBUG_SOURCE_THIRD_PARTY:
        return "THIRD_PARTY";
    case GL_DEBUG_SOURCE_APPLICATION:
        return "APPLICATION";
    case GL_DEBUG_SOURCE_OTHER:
        // Differs from the OTHER_TYPE of typeName, so the two can be told apart within one line.
        return "OTHER_SOURCE";
    default:
        return "UNKNOWN_SOURCE";
    }
}

const char* typeName(GLenum type)
{
    switch (type)
    {
    case GL_DEBUG_TYPE_ERROR:
        return "TYPE_ERROR";
    case GL_DEBUG_TYPE_DEPRECATED_BEHAVIOR:
        return "DEPRECATED_BEHAVIOR";
    case GL_DEBUG_TYPE_UNDEFINED_BEHAVIOR:
        return "UNDEFINED_BEHAVIOR";
    case GL_DEBUG_TYPE_PORTABILITY:
        return "PORTABILITY";
    case GL_DEBUG_TYPE_PERFORMANCE:
        return "PERFORMANCE";
    case GL_DEBUG_TYPE_OTHER:
        return "OTHER_TYPE";
    case GL_DEBUG_TYPE_MARKER:
        return "MARKER";
    case GL_DEBUG_TYPE_PUSH_GROUP:
        return "PUSH_GROUP";
    case GL_DEBUG_TYPE_POP_GROUP:
        return "POP_GROUP";
    default:
        return "UNKNOWN_TYPE";
    }
}

const char* severityName(GLenum severity)
{
    switch (severity)
    {
    case GL_DEBUG_SEVERITY_HIGH:
        return "HIGH";
    case GL_DEBUG_SEVERITY_MEDIUM:
        return "MEDIUM";
    case GL_DEBUG_SEVERITY_LOW:
        return "LOW";
    default:
        return "UNKNOWN_SEVERITY";
    }
}

std::string withoutTrailingLineFeeds(std::string text)
{
    // The test for empty must come first, as back() is undefined on an empty string; a text of
    // line feeds alone ends up empty.
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

} // namespace

void onGLError(GLenum source, GLenum type, GLuint id, GLenum severity, GLsizei, const GLchar* message,
               const void*) noexcept
{
    // Leaves before any text is built; severityName has no case for this value.
    if (severity == GL_DEBUG_SEVERITY_NOTIFICATION)
        return;
    // The numbers follow the order of the arguments: a high API error with id 7 and the message
    // "bad" gives "GL DBG: HIGH TYPE_ERROR API 7: bad". The function is noexcept, so an exception
    // leaving it would end the program.
    const auto line = boost::format("GL DBG: %1% %2% %3% %4%: %5%") % severityName(severity) % typeName(type) %
                      sourceName(source) % id % withoutTrailingLineFeeds(message);
    consoleLog << line.str() << std::endl;
}
