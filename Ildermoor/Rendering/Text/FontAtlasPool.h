// Spare atlas images and atlas textures of large edges, which fonts take
// when they are made or grow and give back when they go.
//
// Text at large sizes, which scripts may draw at many sizes one after the
// other, keeps the FontCache making fonts and dropping others, each with an
// atlas of up to 16 MiB and a texture as large again and a third (its
// mipmaps; the software renderer keeps it in main memory). Freed and made
// anew, blocks of that size came back from the allocator's heap in pieces
// that the next ones did not fit, and the process grew by gigabytes; handed
// back to the system and mapped anew, every page faulted in again, which
// more than doubled the time a font takes. Kept here, they serve the next
// font of the same edge as they are.
//
// Kept: the pixel buffers of atlas images and the textures (with their GL
// storage) whose edges are at least smallestPooledEdge, at most
// sparesPerEdge of each kind and size; anything else given goes as it
// would have gone. A texture is kept only when the giver held the last
// reference. Taken: an image is all zero, as a new one; a texture has the
// storage, filter and content (old glyphs) that its last font left, which
// the taker writes over whole (Texture::replacePixels), or, with no spare of
// the size, a new empty Texture.
//
// clear frees every spare; the FontCache's clear calls it, so that the
// textures go while the GL context lives. The spares live in a table that is
// never destroyed: a font that goes at process exit, after the context, gives
// to it without touching GL.
//
// Threads: the main thread only (textures need the GL context); not locked.
#pragma once

#include "Ildermoor/Rendering/Textures/AtlasImage.h"

#include <cstddef>
#include <memory>

class Texture;

class FontAtlasPool
{
public:
    static constexpr int smallestPooledEdge = 1024;
    static constexpr size_t sparesPerEdge = 2;

    FontAtlasPool() = delete;

    // An all-zero image of the size.
    static AtlasImage takeImage(int width, int height);
    static void giveImage(AtlasImage image);
    // A texture with storage of the size, or a new one without storage.
    static std::shared_ptr<Texture> takeTexture(int width, int height);
    static void giveTexture(std::shared_ptr<Texture> texture);
    static void clear();

    static size_t getSpareImageCount();
    static size_t getSpareTextureCount();

private:
    struct Spares;
    static Spares& getSpares();
    static bool isPooledSize(int width, int height);
};
