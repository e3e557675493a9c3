// The textures of Rendering: the cache of image files by path, and textures
// as render targets.

#include "Ildermoor/Rendering/Textures/CubeTexture.h"
#include "Ildermoor/Rendering/Textures/Texture.h"
#include "Ildermoor/Rendering/Textures/TextureFileRules.h"
#include "Persistence/FileHelpers.h"
#include "Rendering.h"
#include "Utilities/ConsoleLog.h"

#include <memory>
#include <ostream>
#include <stdexcept>

namespace
{

const char* const notFoundTexturePath = "data/textures/notfound.png";

} // namespace

Texture* Rendering::getTexture(const std::string& path)
{
    const auto cached = textures.find(path);
    if (cached != textures.end())
        return cached->second;
    // The fallback image itself is loaded even when it is missing, which ends
    // every chain of missing files at its one entry.
    if (path != notFoundTexturePath && !fileExists(path))
        return getTexture(notFoundTexturePath);
    auto texture = std::make_unique<Texture>(boost::filesystem::path(path));
    return textures.emplace(path, texture.release()).first->second;
}

Texture* Rendering::getScriptTexture(const std::string& path)
{
    // A cached path is served as it is, with no check in every frame: the
    // game's own paths lie in the data folder, and a script's was checked
    // when it was entered.
    if (textures.contains(path))
        return textures.at(path);
    if (refusedScriptTextures.contains(path))
        return nullptr;
    const std::string refusal = scriptTextureRefusal(path);
    if (refusal.empty())
        return getTexture(path);
    consoleLog << textureRefusalLine(path, refusal) << std::endl;
    refusedScriptTextures.insert(path);
    return nullptr;
}

void Rendering::setRenderTarget(Texture* texture)
{
    if (texture == nullptr)
        throw std::invalid_argument("Rendering::setRenderTarget: no texture");
    setRenderTarget(RenderTarget(*texture));
}

void Rendering::setRenderTarget(CubeTexture* texture, int face)
{
    if (texture == nullptr)
        throw std::invalid_argument("Rendering::setRenderTarget: no cube texture");
    setRenderTarget(RenderTarget(*texture, face));
}
