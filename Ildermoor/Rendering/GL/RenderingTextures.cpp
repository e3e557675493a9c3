// The textures of Rendering: the cache of image files by path, and textures
// as render targets.

#include "Ildermoor/Rendering/Textures/CubeTexture.h"
#include "Persistence/FileHelpers.h"
#include "Rendering.h"
#include "Ildermoor/Rendering/Textures/Texture.h"

#include <memory>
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
