#include "FontAtlasPool.h"

#include "Ildermoor/Rendering/Textures/Texture.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace
{

// The spares of every size together.
template <typename SparesBySize> size_t countSpares(const SparesBySize& sparesBySize)
{
    size_t count = 0;
    for (const auto& [size, spares] : sparesBySize)
        count += spares.size();
    return count;
}

} // namespace

// The spares by width and height.
struct FontAtlasPool::Spares
{
    using Size = std::pair<int, int>;

    std::map<Size, std::vector<std::vector<unsigned char>>> pixels;
    std::map<Size, std::vector<std::shared_ptr<Texture>>> textures;
};

FontAtlasPool::Spares& FontAtlasPool::getSpares()
{
    // Never destroyed: fonts that go at process exit still give to it.
    static Spares& spares = *new Spares;
    return spares;
}

bool FontAtlasPool::isPooledSize(int width, int height)
{
    return std::min(width, height) >= smallestPooledEdge;
}

AtlasImage FontAtlasPool::takeImage(int width, int height)
{
    auto spare = getSpares().pixels.find({width, height});
    if (spare == getSpares().pixels.end() || spare->second.empty())
        return AtlasImage(width, height);
    AtlasImage image;
    image.pixels = std::move(spare->second.back());
    spare->second.pop_back();
    std::fill(image.pixels.begin(), image.pixels.end(), 0);
    image.width = width;
    image.height = height;
    return image;
}

void FontAtlasPool::giveImage(AtlasImage image)
{
    if (!isPooledSize(image.width, image.height))
        return;
    std::vector<std::vector<unsigned char>>& spares = getSpares().pixels[{image.width, image.height}];
    if (spares.size() < sparesPerEdge)
        spares.push_back(std::move(image.pixels));
}

std::shared_ptr<Texture> FontAtlasPool::takeTexture(int width, int height)
{
    auto spare = getSpares().textures.find({width, height});
    if (spare == getSpares().textures.end() || spare->second.empty())
        return std::make_shared<Texture>();
    std::shared_ptr<Texture> texture = std::move(spare->second.back());
    spare->second.pop_back();
    return texture;
}

void FontAtlasPool::giveTexture(std::shared_ptr<Texture> texture)
{
    if (texture == nullptr || texture.use_count() != 1 || texture->getName() == 0 ||
        !isPooledSize(texture->getWidth(), texture->getHeight()))
        return;
    std::vector<std::shared_ptr<Texture>>& spares = getSpares().textures[{texture->getWidth(), texture->getHeight()}];
    if (spares.size() < sparesPerEdge)
        spares.push_back(std::move(texture));
}

void FontAtlasPool::clear()
{
    getSpares().pixels.clear();
    getSpares().textures.clear();
}

size_t FontAtlasPool::getSpareImageCount()
{
    return countSpares(getSpares().pixels);
}

size_t FontAtlasPool::getSpareTextureCount()
{
    return countSpares(getSpares().textures);
}
