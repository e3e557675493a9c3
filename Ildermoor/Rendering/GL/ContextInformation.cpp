/*
 * Describes the current OpenGL context. The constructor stores the name and value texts and a
 * version, and log prints the stored texts. Extensions are not stored: getExtensions asks the
 * context anew on each call, and findMissingExtensions compares a list with the fixed required
 * names. The log and getMissingExtensions forms without a list therefore need a current context
 * when called, not only at construction.
 */
#include "ContextInformation.h"

#include "GLCheckedCall.h"
#include "OpenGL.h"
#include "Utilities/ConsoleLog.h"
#include "Utilities/StringSplitting.h"

#include <algorithm>
#include <ostream>
#include <sstream>

namespace
{

// glGetString is asked without the check: a null answer is an empty text.
std::string contextString(GLenum name)
{
    const GLubyte* text = glGetString(name);
    // The text belongs to OpenGL, so it is copied into a string of our own.
    return text == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(text));
}

} // namespace

ContextInformation::ContextInformation()
{
    GLint majorVersion = 0;
    GLint minorVersion = 0;
    GL_CHECK(glGetIntegerv(GL_MAJOR_VERSION, &majorVersion));
    GL_CHECK(glGetIntegerv(GL_MINOR_VERSION, &minorVersion));
    const std::string versionString = contextString(GL_VERSION);
    // A failed query leaves its variable untouched, so the zeros set above lead to parsing. Both
    // must be 0: version 3.0 has a minor of 0 and still counts as detected.
    if (glGetError() == GL_INVALID_ENUM || (majorVersion == 0 && minorVersion == 0))
    {
        consoleLog << "Error detecting OpenGL version, trying to parse unknown version string" << std::endl;
        version = parseVersionString(versionString);
    }
    else
    {
        version = Version(majorVersion, minorVersion, 0, "");
    }
    // The order matters: getVersionString takes the second entry by position, so a new entry must
    // go after it.
    information = {
        {"Version", std::to_string(version.major) + "." + std::to_string(version.minor)},
        {"VersionString", versionString},
        {"Vendor", contextString(GL_VENDOR)},
        {"Renderer", getRenderer()},
        {"GLSL Version", contextString(GL_SHADING_LANGUAGE_VERSION)},
    };
}

const std::string& ContextInformation::getVersionString() const
{
    return information[1].second;
}

std::string ContextInformation::getRenderer()
{
    return contextString(GL_RENDERER);
}

void ContextInformation::log(std::ostream& stream) const
{
    log(stream, getExtensions());
}

void ContextInformation::log(std::ostream& stream, const std::vector<std::string>& extensions) const
{
    for (const auto& [name, value] : information)
        stream << name << ": " << value << "\n";
    const std::vector<std::string> missing = findMissingExtensions(extensions);
    // Without this return the heading would be printed with no names under it.
    if (missing.empty())
        return;
    stream << "Required but UNAVAILABLE OpenGL Extensions: "
           << "\n";
    for (const std::string& extension : missing)
        stream << extension << " ";
    stream << "\n";
}

std::vector<std::string> ContextInformation::getExtensions()
{
    return split(contextString(GL_EXTENSIONS), " ");
}

std::vector<std::string> ContextInformation::getMissingExtensions() const
{
    return findMissingExtensions(getExtensions());
}

std::vector<std::string> ContextInformation::findMissingExtensions(const std::vector<std::string>& extensions)
{
    std::vector<std::string> missing;
    // Whole names must match exactly, so empty entries in the list satisfy nothing, and an empty
    // list gives back all the required names.
    for (const std::string& required : getRequiredExtensions())
        if (std::find(extensions.begin(), extensions.end(), required) == extensions.end())
            missing.push_back(required);
    return missing;
}

const std::vector<std::string>& ContextInformation::getRequiredExtensions()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<std::string> required = {
        "GL_ARB_framebuffer_object",
        "GL_ARB_vertex_array_object",
        "GL_EXT_framebuffer_blit",
        "GL_EXT_framebuffer_object",
    };
    return required;
}

Version ContextInformation::parseVersionString(const std::string& text)
{
    std::istringstream stream(text);
    int32_t major = 0;
    int32_t minor = 0;
    // A failed read leaves 0 and fails the stream, so the later reads give 0 too.
    stream >> major;
    // Drops the separator, at which reading the minor number would otherwise fail. With "3.10.5",
    // major stops at the dot with 3, and minor reads 10 and stops at the second dot.
    stream.get();
    stream >> minor;
    return Version(major, minor, 0, "");
}
