// The Shader object: loading with the error handler, wrappers of programs
// made elsewhere, uniforms and sampler textures.
#include "Shader.h"

#include "Ildermoor/Rendering/Textures/BaseTexture.h"
#include "Ildermoor/Rendering/GL/GLCheckedCall.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "ProgramAccessCache.h"
#include "Ildermoor/Rendering/GL/Rendering.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <stdexcept>
#include <utility>

// A count starts at 1 with the first wrapper, and the entry is erased when it reaches 0.
std::map<GLuint, int> Shader::wrapperCounts;

void Shader::useProgram(GLuint program)
{
    if (program == currentProgram)
        return;
    // The memo holds only while program switches go through here; a direct glUseProgram would let
    // a later call return early with another program bound.
    currentProgram = program;
    GL_CHECK(glUseProgram(program));
}

Shader::Shader() = default;

Shader::Shader(GLuint program) : program(program), accessCache(findAccessCache(program))
{
    addWrapper();
}

// load is virtual, but during construction the call runs Shader::load, not a derived override.
Shader::Shader(const std::string& vertexName, const std::string& fragmentName)
{
    loadedFromFiles = true;
    load(vertexName, fragmentName);
}

Shader::~Shader()
{
    releaseWrapper();
}

Shader::Shader(const Shader& other)
    : defines(other.defines), program(other.program), accessCache(other.accessCache),
      loadedFromFiles(other.loadedFromFiles), vertexPath(other.vertexPath), fragmentPath(other.fragmentPath),
      textures(other.textures)
{
    // The flag is not copied above because addWrapper sets it while raising the count, say from 1
    // to 2. Shaders loaded from files are not counted.
    if (other.countedWrapper)
        addWrapper();
}

Shader& Shader::operator=(const Shader& other)
{
    if (this != &other)
    {
        // Copying first leaves this object untouched if the copy throws. When both sides wrap the
        // same program, the count goes 2, 3, 2 and never reaches 0, so the shared uniform cache
        // survives.
        Shader copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Shader::Shader(Shader&& other) noexcept
{
    takeFrom(other);
}

Shader& Shader::operator=(Shader&& other) noexcept
{
    if (this != &other)
    {
        // Must come before takeFrom, which overwrites the program number and the flag that the
        // release reads.
        releaseWrapper();
        takeFrom(other);
    }
    return *this;
}

// The wrapper count stays as it is, since the counted flag moves along with the program. The
// receiver must have released its own wrapper already.
void Shader::takeFrom(Shader& other)
{
    defines = std::move(other.defines);
    program = std::exchange(other.program, 0);
    accessCache = std::exchange(other.accessCache, nullptr);
    loadedFromFiles = std::exchange(other.loadedFromFiles, false);
    vertexPath = std::move(other.vertexPath);
    fragmentPath = std::move(other.fragmentPath);
    textures = std::move(other.textures);
    countedWrapper = std::exchange(other.countedWrapper, false);
    // A moved-from container may still hold elements, so each is emptied explicitly.
    other.defines.clear();
    other.vertexPath.clear();
    other.fragmentPath.clear();
    other.textures.clear();
}

void Shader::load(const std::string& vertexName, const std::string& fragmentName)
{
    vertexPath = getShaderPath(vertexName + ".vert");
    fragmentPath = getShaderPath(fragmentName + ".frag");
    // Ends on a successful build or when the handler declines; a handler that keeps returning true
    // for a lasting failure keeps this looping.
    for (;;)
    {
        try
        {
            // The global lines are read at each attempt: a handler that
            // switches the shader level gets a build with the new lines.
            std::vector<std::string> lines = globalDefines;
            lines.insert(lines.end(), defines.begin(), defines.end());
            // getProgram throws before useBuiltProgram starts, so a failed attempt leaves the
            // previous program in place.
            useBuiltProgram(getProgram(vertexPath, fragmentPath, lines));
            break;
        }
        catch (std::runtime_error& error)
        {
            if (!errorHandler || !errorHandler(error, vertexPath, fragmentPath, defines))
                break;
        }
    }
    loadedFromFiles = true;
}

void Shader::useBuiltProgram(GLuint builtProgram)
{
    // A wrapper that loads stops sharing its wrapped program's cache.
    releaseWrapper();
    // Looked up only after the release, which needs the old program number and may erase that
    // program's entry.
    accessCache = findAccessCache(builtProgram);
    program = builtProgram;
}

void Shader::setErrorHandler(const ErrorHandler& handler)
{
    errorHandler = handler;
}

ProgramAccessCache* Shader::findAccessCache(GLuint program)
{
    return &accessCaches[program];
}

// Searches by value because programCache is keyed by text; the cost grows with the number of
// cached programs, but it is paid only when a last wrapper goes.
bool Shader::isCachedProgram(GLuint program)
{
    for (const auto& [key, cached] : programCache)
        if (cached == program)
            return true;
    return false;
}

void Shader::addWrapper()
{
    ++wrapperCounts[program];
    countedWrapper = true;
}

void Shader::releaseWrapper()
{
    if (!countedWrapper)
        return;
    countedWrapper = false;
    // No count after clearCaches: the caches this wrapper pointed to are gone already.
    const auto count = wrapperCounts.find(program);
    // The decrement happens inside this condition: a count of 2 drops to 1 and returns, a count of
    // 1 drops to 0 and goes on to the clean-up.
    if (count == wrapperCounts.end() || --count->second > 0)
        return;
    wrapperCounts.erase(count);
    if (!isCachedProgram(program))
        accessCaches.erase(program);
}

GLuint Shader::getVariableId(const std::string& name)
{
    if (accessCache == nullptr)
        return ~GLuint(0);
    return accessCache->getVariableId(program, name);
}

void Shader::setFloat(const std::string& name, float value)
{
    if (accessCache == nullptr)
        return;
    // glUniform calls write to the current program, so it has to be switched first.
    useProgram(program);
    GL_CHECK(glUniform1fv(GLint(getVariableId(name)), 1, &value));
}

void Shader::setInt(const std::string& name, int value)
{
    setIntArray(name, &value, 1);
}

void Shader::setIntArray(const std::string& name, const int* data, int count)
{
    if (accessCache == nullptr)
        return;
    useProgram(program);
    GL_CHECK(glUniform1iv(GLint(getVariableId(name)), count, data));
}

void Shader::setVector(const std::string& name, const glm::vec2& value)
{
    setVectorArray(name, &value, 1);
}

void Shader::setVector(const std::string& name, const glm::vec3& value)
{
    setVectorArray(name, &value, 1);
}

void Shader::setVector(const std::string& name, const glm::vec4& value)
{
    setVectorArray(name, &value, 1);
}

void Shader::setMatrix(const std::string& name, const glm::mat4& value)
{
    setMatrixArray(name, &value, 1);
}

void Shader::setMatrixArray(const std::string& name, const glm::mat4* data, int count)
{
    if (accessCache == nullptr)
        return;
    useProgram(program);
    // The cast relies on glm storing a matrix as 16 consecutive floats. count is in matrices, so 2
    // reads 32 floats.
    GL_CHECK(glUniformMatrix4fv(GLint(getVariableId(name)), count, GL_FALSE, reinterpret_cast<const GLfloat*>(data)));
}

void Shader::setVectorArray(const std::string& name, const glm::vec4* data, int count)
{
    if (accessCache == nullptr)
        return;
    useProgram(program);
    // count is in vectors: 3 of them read 12 floats.
    GL_CHECK(glUniform4fv(GLint(getVariableId(name)), count, reinterpret_cast<const GLfloat*>(data)));
}

void Shader::setVectorArray(const std::string& name, const glm::vec3* data, int count)
{
    if (accessCache == nullptr)
        return;
    useProgram(program);
    GL_CHECK(glUniform3fv(GLint(getVariableId(name)), count, reinterpret_cast<const GLfloat*>(data)));
}

void Shader::setVectorArray(const std::string& name, const glm::vec2* data, int count)
{
    if (accessCache == nullptr)
        return;
    useProgram(program);
    GL_CHECK(glUniform2fv(GLint(getVariableId(name)), count, reinterpret_cast<const GLfloat*>(data)));
}

void Shader::setTexture(const std::string& name, const BaseTexture* texture)
{
    if (accessCache == nullptr)
        return;
    // Names the program lacks all share the key for -1, so the last such texture replaces the
    // earlier ones.
    textures[getVariableId(name)] = texture;
}

void Shader::bind()
{
    if (accessCache == nullptr)
        return;
    useProgram(program);
    int slot = 0;
    // Textures at locations 5 and 2 get units 1 and 0, whatever the order of the setTexture calls.
    for (const auto& [id, texture] : textures)
        internalSetTexture(id, texture, slot++);
}

void Shader::unbind()
{
}

// Expects this shader's program to be current, as bind ensures, because the sampler is written to
// the current program.
void Shader::internalSetTexture(GLuint id, const BaseTexture* texture, int slot)
{
    if (texture == nullptr)
        return;
    const GLuint unit = GL_TEXTURE0 + GLuint(slot);
    // Going through Rendering keeps its remembered active unit in step with OpenGL.
    if (Rendering* rendering = Rendering::getInstance())
        rendering->setActiveTexture(unit);
    else
        GL_CHECK(glActiveTexture(unit)); // logged as a call without a renderer, and made
    texture->bind();
    // The sampler takes the plain unit number, such as 3, not the enumeration value GL_TEXTURE0 +
    // 3 used to select the unit.
    GL_CHECK(glUniform1i(GLint(id), slot));
}
