/*
 * Recycles atlas pixel buffers and textures through two maps keyed by width and height. A take
 * pops the newest spare of exactly that size, or makes a new object when there is none. A give of
 * a pooled size pushes onto the same list while it has room; what is released instead is reported
 * to noteFreed. Images and textures add to one freed-byte count, which decides when the heap is
 * trimmed.
 */
#include "FontAtlasPool.h"

#include "Ildermoor/Rendering/Textures/Texture.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

// After a standard header, which defines __GLIBC__ where it is the C library.
#if defined(__GLIBC__)
#include <malloc.h>
#endif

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
    // Freed since the heap's free pages were last handed back.
    size_t freedBytes = 0;
    uint64_t heapReturns = 0;
};

FontAtlasPool::Spares& FontAtlasPool::getSpares()
{
    // Never destroyed: fonts that go at process exit still give to it.
    static Spares& spares = *new Spares;
    return spares;
}

bool FontAtlasPool::isPooledSize(int width, int height)
{
    // A power of two shares no bit with the number below it: 1024 & 1023 is 0, but 768 & 767 is
    // 512. Zero passes too, and the lower bound below rejects it.
    const bool powerOfTwo = (width & (width - 1)) == 0;
    return width == height && powerOfTwo && width >= Font::initialAtlasEdge && width <= Font::maximumAtlasEdge;
}

AtlasImage FontAtlasPool::takeImage(int width, int height)
{
    auto spare = getSpares().pixels.find({width, height});
    if (spare == getSpares().pixels.end() || spare->second.empty())
        return AtlasImage(width, height);
    AtlasImage image;
    image.pixels = std::move(spare->second.back());
    spare->second.pop_back();
    // Buffers are stored as given, old pixels included, so a reused one is zeroed here.
    std::fill(image.pixels.begin(), image.pixels.end(), 0);
    image.width = width;
    image.height = height;
    return image;
}

void FontAtlasPool::giveImage(AtlasImage image)
{
    if (isPooledSize(image.width, image.height))
    {
        std::vector<std::vector<unsigned char>>& spares = getSpares().pixels[{image.width, image.height}];
        if (spares.size() < sparesPerEdge)
        {
            spares.push_back(std::move(image.pixels));
            return;
        }
    }
    const size_t bytes = image.pixels.size();
    // The swap releases the capacity at once, where clear() would keep it. It must precede
    // noteFreed, so that a trim there finds the block already free.
    std::vector<unsigned char>().swap(image.pixels);
    noteFreed(bytes);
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

// The count includes this parameter, so a caller must move its pointer in: a copy left behind
// makes it 2 and the texture is not pooled.
void FontAtlasPool::giveTexture(std::shared_ptr<Texture> texture)
{
    // Another holder keeps drawing it: nothing goes.
    if (texture == nullptr || texture.use_count() != 1)
        return;
    if (texture->getName() != 0 && isPooledSize(texture->getWidth(), texture->getHeight()))
    {
        std::vector<std::shared_ptr<Texture>>& spares =
            getSpares().textures[{texture->getWidth(), texture->getHeight()}];
        if (spares.size() < sparesPerEdge)
        {
            spares.push_back(std::move(texture));
            return;
        }
    }
    // Computed while the texture still exists, at 4 bytes a pixel: 2048 x 2048 gives 16 MiB.
    const size_t bytes = size_t(texture->getWidth()) * size_t(texture->getHeight()) * 4;
    texture.reset();
    noteFreed(bytes);
}

void FontAtlasPool::clear()
{
    // heapReturns is left alone, so it counts over the whole process.
    getSpares().pixels.clear();
    getSpares().textures.clear();
    getSpares().freedBytes = 0;
}

size_t FontAtlasPool::getSpareImageCount()
{
    return countSpares(getSpares().pixels);
}

size_t FontAtlasPool::getSpareTextureCount()
{
    return countSpares(getSpares().textures);
}

uint64_t FontAtlasPool::getHeapReturnCount()
{
    return getSpares().heapReturns;
}

void FontAtlasPool::noteFreed(size_t bytes)
{
    Spares& spares = getSpares();
    spares.freedBytes += bytes;
    if (spares.freedBytes < heapReturnBytes)
        return;
    // The excess is dropped, not carried over: 60 MiB plus 16 MiB restarts at 0, not 12.
    spares.freedBytes = 0;
    ++spares.heapReturns;
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

size_t FontAtlasPool::getSpareImageBytes()
{
    size_t bytes = 0;
    for (const auto& [size, spares] : getSpares().pixels)
        for (const std::vector<unsigned char>& pixels : spares)
            bytes += pixels.size();
    return bytes;
}
