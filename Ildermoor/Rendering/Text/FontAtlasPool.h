// Spare atlas images and atlas textures of every edge that a font's atlas
// can have, which fonts take when they are made or grow and give back when
// they grow or go.
//
// Text that scripts draw at many sizes one after the other, or with many
// different characters, keeps the FontCache making fonts and dropping
// others, and every font's atlas growing edge by edge from 256 pixels up to
// 2048: images of up to 16 MiB, each with a texture as large again and a
// third (its mipmaps; the software renderer keeps it in main memory). Freed
// and made anew, blocks of these sizes came back from the allocator's heap
// in pieces that the next ones did not fit, and the process grew by
// gigabytes; handed back to the system and mapped anew, every page faulted
// in again, which more than doubled the time a font takes. Kept here, they
// serve the next font of the same edge, or the next atlas that grows to
// it, as they are: a font that goes, or grows, gives back what the next one
// takes, and churn at steady sizes allocates nothing.
//
// Kept: the pixel buffers of square atlas images and the textures (with
// their GL storage) whose edges are powers of two from Font::initialAtlasEdge
// to Font::maximumAtlasEdge, at most sparesPerEdge of each kind and edge,
// so that the spares never take more than maximumSpareImageBytes of images
// and as much texture storage (with mipmaps, a third more); anything else
// given goes as it would have gone. A texture is kept only when the giver
// held the last reference. Taken: an image is all zero, as a new one; a
// texture has the storage, filter and content (old glyphs) that its last
// font left, which the taker writes over whole (Texture::replacePixels), or,
// with no spare of the size, a new empty Texture.
//
// What the pool does not keep is freed, and counted: the pixel bytes of the
// images, the level-0 bytes of the textures. Freed blocks of these sizes
// stay in the allocator's heap, where other allocations cut them up, so a
// long run of fonts that take and give unevenly (sizes up and down, more
// fonts of one edge than the spares hold) still left the process growing
// by tens of MiB a round. Each time the pool has freed heapReturnBytes
// since the last time, the allocator hands every free page of its heap
// back to the system (malloc_trim, where the C library has it), so that
// what the heap keeps of these blocks stays below about that amount. A
// return costs 3 to 13 ms (up to 70 on a busy machine), most of it the
// unmapping of what was freed, and pages used again fault in anew. Fonts
// that take what others give back, as at steady sizes, free nothing and
// cause none; sizes 1 to 256 and back down to 202, a new font each frame,
// cause two returns in 104 frames.
//
// clear frees every spare and starts the count of freed bytes anew; the
// FontCache's clear calls it, so that the textures go while the GL context
// lives. The spares live in a table that is never destroyed: a font that
// goes at process exit, after the context, gives to it without touching GL.
//
// Threads: the main thread only (textures need the GL context); not locked.
#pragma once

#include "Font.h"
#include "Ildermoor/Rendering/Textures/AtlasImage.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class Texture;

class FontAtlasPool
{
public:
    static constexpr size_t sparesPerEdge = 2;
    // The pixel bytes of sparesPerEdge images of every edge kept: 42.5 MiB.
    static constexpr size_t maximumSpareImageBytes = sparesPerEdge * Font::atlasBytesUpToLargestEdge();
    // The bytes freed between two returns of the heap's free pages: four
    // atlases of the largest edge.
    static constexpr size_t heapReturnBytes = size_t(64) << 20;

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
    // The pixel bytes of the spare images.
    static size_t getSpareImageBytes();
    // How many times the heap's free pages were handed back.
    static uint64_t getHeapReturnCount();

private:
    struct Spares;
    static Spares& getSpares();
    static bool isPooledSize(int width, int height);
    // Counts bytes just freed, handing the heap's free pages back when they
    // reach heapReturnBytes.
    static void noteFreed(size_t bytes);
};
