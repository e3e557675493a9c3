// The process-wide bookkeeping behind the two texture counts of the debug
// overlay ("Active FrameBuffers: %i", "Active Textures: %i").
//
// The texture classes call the four hooks where they make and delete GL
// textures and frame buffers, but the hooks record nothing: both maps stay
// empty for the whole run and both counts are always 0. The hooks stay so
// that the calls are in place should the counting ever be wanted.
//
// Threads: the thread of the GL context only; nothing is locked.
#pragma once

#include <map>
#include <string>

class BaseTexture;

class TextureRegistry
{
public:
    static int getActiveTextureCount();
    static int getActiveFrameBufferCount();

    // Called right after a default-constructed Texture generated its name.
    static void registerTexture(const BaseTexture* texture);
    // Called right after a discard deleted the GL texture.
    static void unregisterTexture(const BaseTexture* texture);
    // Called once for each frame buffer made.
    static void registerFrameBuffer(const BaseTexture* texture);
    // Called for each frame buffer a discard deletes.
    static void unregisterFrameBuffer(const BaseTexture* texture);

private:
    // Per registered object, the text that names its creator.
    using Entries = std::map<const BaseTexture*, std::string>;

    // Lives from first use to process exit.
    static TextureRegistry& getInstance();

    Entries textures;
    Entries frameBuffers;
};
