// The source text of a stage file: define lines, include expansion, and the
// GLSL version of the context.
#include "Shader.h"

#include "Ildermoor/Rendering/GL/GLCheckedCall.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"

#include "Persistence/CheckedFile.h"
#include "Persistence/ResourceManager.h"
#include "Utilities/ConsoleLog.h"
#include "Utilities/Logger.h"

#include <boost/regex.hpp>
#include <cstdint>
#include <sstream>
#include <stdexcept>

namespace
{

// The last complete include directive of the whole text: group 1 is the
// directive from its "#" to its closing character, group 2 the name.
// Opening and closing characters are not paired, and the dot crosses lines.
const boost::regex& shaderIncludePattern()
{
    static const boost::regex pattern(R"(.*[ ]*(#[ ]*include[ ]*["<](.*?)[">]).*)",
                                      boost::regex::perl | boost::regex::mod_s);
    return pattern;
}

// 100 directives take 101 passes; the pass after a 101st exhausts the budget.
constexpr int shaderIncludePassBudget = 102;

// The lines joined by "\n", with one "\n" after the last.
std::string joinShaderDefines(const std::vector<std::string>& defines)
{
    std::string text;
    for (const std::string& line : defines)
        text += line + "\n";
    return text;
}

// The largest file an include directive takes in.
constexpr std::uintmax_t maximumShaderIncludeSize = std::uintmax_t(16) << 20;

[[noreturn]] void refuseShaderInclude(const boost::filesystem::path& includedPath,
                                      const boost::filesystem::path& stagePath, const std::string& why)
{
    const std::string message = "File " + quotedPath(includedPath) + " included in file " + quotedPath(stagePath) + why;
    consoleLog << message << std::endl;
    throw std::runtime_error(message);
}

// An include names a file of the data folder: a directive such as
// "../../dev/zero" would read for ever, a FIFO would block.
void requireShaderInclude(const boost::filesystem::path& includedPath, const boost::filesystem::path& stagePath)
{
    const FileCheck check = checkDataFile(includedPath, maximumShaderIncludeSize);
    if (check == FileCheck::Missing)
        refuseShaderInclude(includedPath, stagePath, " not found.");
    if (check != FileCheck::Readable)
        refuseShaderInclude(includedPath, stagePath,
                            " refused: " + describeFileCheck(check, maximumShaderIncludeSize, dataFolderName) + ".");
}

void expandShaderIncludes(std::string& text, const boost::filesystem::path& stagePath)
{
    const boost::filesystem::path folder = stagePath.parent_path();
    for (int budget = shaderIncludePassBudget;;)
    {
        boost::smatch match;
        const bool found = boost::regex_match(text, match, shaderIncludePattern());
        if (found)
        {
            const boost::filesystem::path includedPath = folder / match[2].str();
            requireShaderInclude(includedPath, stagePath);
            const std::string included = ResourceManager::getInstance().getResourceString(includedPath);
            // The first occurrence of the same text, which may be an earlier
            // copy of the directive: every copy is expanded in its own pass.
            const std::string directive = match[1].str();
            text.replace(text.find(directive), directive.size(), included);
        }
        if (--budget == 0)
            throw std::runtime_error("Too many #include statements in shader, maybe you have a circular dependency?");
        if (!found)
            return;
    }
}

} // namespace

std::vector<std::string> Shader::globalDefines;

boost::filesystem::path Shader::getShaderPath(const std::string& fileName)
{
    return boost::filesystem::path("data") / "shaders" / fileName;
}

std::string Shader::loadSource(const boost::filesystem::path& path, const std::vector<std::string>& defines)
{
    std::string text = joinShaderDefines(defines) + ResourceManager::getInstance().getResourceString(path);
    expandShaderIncludes(text, path);
    return text;
}

void Shader::setGlobalDefines(const std::vector<std::string>& defines)
{
    globalDefines = defines;
}

int Shader::getMaxShaderVersion()
{
    const GLubyte* versionText = GL_CHECK(glGetString(GL_SHADING_LANGUAGE_VERSION));
    if (versionText == nullptr)
        return 0;
    return parseShaderVersion(reinterpret_cast<const char*>(versionText));
}

int Shader::parseShaderVersion(const std::string& versionText)
{
    std::istringstream stream(versionText);
    int major = 0;
    int minor = 0;
    char point = 0;
    // Once an extraction fails the later ones read nothing and leave their 0.
    stream >> major >> point >> minor;
    return major * 100 + minor;
}
