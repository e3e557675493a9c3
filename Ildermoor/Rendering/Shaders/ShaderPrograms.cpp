// Building shader programs from their stage files, and the caches that keep
// them and their uniform locations.
#include "Shader.h"

#include "Ildermoor/Rendering/GL/GLCheckedCall.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "ProgramAccessCache.h"
#include "Ildermoor/Rendering/Geometry/VertexAttributeLocations.h"

#include "Persistence/ResourceManager.h"
#include "Utilities/ConsoleLog.h"
#include "Utilities/Logger.h"

#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace
{

std::ostream& shaderTrace()
{
    return Logger::getInstance().getTraceStream(TraceType::GL);
}

// The text of an info log whose length counts the closing null; empty for a
// length of 0 or 1.
template <typename ReadLog> std::string readShaderInfoLog(GLint length, ReadLog&& readLog)
{
    if (length <= 1)
        return {};
    std::string log(size_t(length), '\0');
    readLog(length, log.data());
    log.resize(size_t(length) - 1);
    return log;
}

// Compiles the stage's source into the shader object. Warnings are written
// to the console with the source; a failed compile throws "<path>: <log>".
void compileShaderStage(GLuint shader, const char* stageName, const boost::filesystem::path& path,
                        std::vector<std::string> defines, const char* stageLine)
{
    shaderTrace() << "Compiling " << stageName << " shader :" << quotedPath(path) << std::endl;
    defines.emplace_back(stageLine);
    const std::string source = Shader::loadSource(path, defines);
    shaderTrace() << "Code loaded, compiling..." << std::endl;

    const char* text = source.c_str();
    GL_CHECK(glShaderSource(shader, 1, &text, nullptr));
    GL_CHECK(glCompileShader(shader));
    GLint compiled = GL_FALSE;
    GLint logLength = 0;
    GL_CHECK(glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled));
    GL_CHECK(glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &logLength));
    const std::string log = readShaderInfoLog(logLength, [&](GLint length, char* buffer)
                                              { GL_CHECK(glGetShaderInfoLog(shader, length, nullptr, buffer)); });

    if (!log.empty() || compiled != GL_TRUE)
        consoleLog << path << ":" << std::endl << log << std::endl << source << std::endl;
    if (compiled != GL_TRUE)
        throw std::runtime_error(path.string() + ": " + log);
}

// Links a new program from the two compiled stages with every attribute name
// bound to its number. A failed link deletes the program and throws
// "<vertex path> + <fragment path>: <log>".
GLuint linkShaderProgram(GLuint vertexShader, GLuint fragmentShader, const boost::filesystem::path& vertexPath,
                         const boost::filesystem::path& fragmentPath)
{
    shaderTrace() << "Linking the program..." << std::endl;
    const GLuint program = GL_CHECK(glCreateProgram());
    GL_CHECK(glAttachShader(program, vertexShader));
    GL_CHECK(glAttachShader(program, fragmentShader));
    for (GLuint location = 0; location < vertexAttributeNames.size(); ++location)
        GL_CHECK(glBindAttribLocation(program, location, vertexAttributeNames[location]));

    GL_CHECK(glLinkProgram(program));
    GLint linked = GL_FALSE;
    GLint logLength = 0;
    GL_CHECK(glGetProgramiv(program, GL_LINK_STATUS, &linked));
    GL_CHECK(glGetProgramiv(program, GL_INFO_LOG_LENGTH, &logLength));
    const std::string log = readShaderInfoLog(logLength, [&](GLint length, char* buffer)
                                              { GL_CHECK(glGetProgramInfoLog(program, length, nullptr, buffer)); });

    if (!log.empty() || linked != GL_TRUE)
        consoleLog << vertexPath << " + " << fragmentPath << ":" << std::endl << log << std::endl;
    if (linked != GL_TRUE)
    {
        Shader::deleteProgram(program);
        throw std::runtime_error(vertexPath.string() + " + " + fragmentPath.string() + ": " + log);
    }
    return program;
}

} // namespace

std::unordered_map<std::string, GLuint> Shader::programCache;
std::map<GLuint, ProgramAccessCache> Shader::accessCaches;

GLuint Shader::createProgram(const boost::filesystem::path& vertexPath, const boost::filesystem::path& fragmentPath,
                             const std::vector<std::string>& defines)
{
    const GLuint vertexShader = GL_CHECK(glCreateShader(GL_VERTEX_SHADER));
    const GLuint fragmentShader = GL_CHECK(glCreateShader(GL_FRAGMENT_SHADER));
    // After a link the program keeps its attached stages alive. A broken
    // shader is built again on every request, so a failure deletes them too.
    const auto deleteStages = [&]()
    {
        GL_CHECK(glDeleteShader(vertexShader));
        GL_CHECK(glDeleteShader(fragmentShader));
    };
    GLuint program = 0;
    try
    {
        compileShaderStage(vertexShader, "vertex", vertexPath, defines, "#define VERTEX_SHADER");
        compileShaderStage(fragmentShader, "fragment", fragmentPath, defines, "#define FRAGMENT_SHADER");
        program = linkShaderProgram(vertexShader, fragmentShader, vertexPath, fragmentPath);
    }
    catch (...)
    {
        deleteStages();
        throw;
    }
    deleteStages();
    shaderTrace() << "Compiled " << quotedPath(vertexPath) << ", " << quotedPath(fragmentPath) << " to program "
                  << program << std::endl;
    return program;
}

GLuint Shader::getProgram(const boost::filesystem::path& vertexPath, const boost::filesystem::path& fragmentPath,
                          const std::vector<std::string>& defines)
{
    std::string key = vertexPath.string() + fragmentPath.string();
    for (const std::string& line : defines)
        key += line;

    if (const auto found = programCache.find(key); found != programCache.end())
        return found->second;
    const GLuint program = createProgram(vertexPath, fragmentPath, defines);
    programCache.emplace(std::move(key), program);
    return program;
}

void Shader::clearCaches()
{
    for (const auto& [key, program] : programCache)
        deleteProgram(program);
    programCache.clear();
    accessCaches.clear();
    wrapperCounts.clear();
    ResourceManager::getInstance().clear();
}

void Shader::deleteProgram(GLuint program)
{
    GL_CHECK(glDeleteProgram(program));
}
