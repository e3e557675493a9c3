// The process-wide cache of text meshes: one GPU mesh per line of text in one
// font, size, colour, style and layer, built on the first request and drawn
// from the GPU for as long as the line keeps being asked for.
//
// Entries are found by a 32-bit key, CityHash32 of a DataStream holding in
// this order: every UTF-16 unit of the line as int32, the font name (uint32
// length and bytes), the size as int32, the colour's 0xAARRGGBB value as
// int32, int32 -1401150 when bold else 150213, int32 -150213 when italic
// else 1401150, and the layer as int32. The position of a line is no part of
// it: the mesh is moved into place when drawn.
//
// An entry also keeps what its mesh was made from: the key's inputs, the
// font's generation and the size of the render target at the build. A
// request that differs in any of them builds the mesh again, so that two
// lines of one key take turns in the entry instead of showing each other's
// text, a mesh made before its font's atlas grew or was emptied does not
// show pixels that now hold other glyphs, and a line drawn on a target of
// another size (a new window size) is not stretched. No two atlases share a
// generation (Font.h): a font that the FontCache dropped and made again
// never passes for the old one, whose entries keep no pointer to it.
//
// A mesh holds an IndexedSubSet<Vertex2D> in slot 0: VertexData::createText
// of the line (device coordinates of the current render target with the
// line's top-left corner at the target's), in the colour, every z the
// layer's depth (QuadRenderer::layerDepth). An empty line, or one whose
// characters have no glyphs, gets an empty subset that draws nothing.
//
// Ageing: an entry's age counts the ageing passes (one per frame) since it was
// last asked for; the pass that takes it above 2 removes it with its GPU
// buffers. A mesh handed out holds until its entry is built again, aged out
// or cleared, so callers draw it at once.
//
// Errors: a request without a reachable Rendering throws std::runtime_error
// "TextMeshCache::getMesh: no Rendering object to draw with" and changes
// nothing.
//
// Threads: the main thread only (GL context); nothing is locked.
#pragma once

#include "Utilities/Color.h"

#include <cstddef>
#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <unordered_map>

class Font;
class Mesh;

class TextMeshCache
{
public:
    // One line as asked for; the texts are the caller's.
    struct Request
    {
        const std::u16string& line;
        const std::string& fontName;
        int size;
        Color color;
        bool bold;
        bool italic;
        int layer;
    };

    TextMeshCache() = delete;

    static uint32_t makeKey(const Request& request);
    // The mesh of the line in the font (the FontCache's of the request's
    // name, size and bold), built when the entry has none or was made from
    // something else; the entry's age becomes 0.
    static Mesh& getMesh(Font& font, const Request& request);
    // One ageing pass (see above).
    static void age();
    // Removes every entry; the fonts stay.
    static void clear();
    static size_t size();

private:
    struct Entry
    {
        int age = 0;
        std::unique_ptr<Mesh> mesh;
        // What the mesh was made from.
        std::u16string line;
        std::string fontName;
        int size = 0;
        uint32_t color = 0;
        bool bold = false;
        bool italic = false;
        int layer = 0;
        uint32_t generation = 0;
        glm::vec2 targetSize = glm::vec2(0.0f);
    };

    static std::unordered_map<uint32_t, Entry>& getTable();
    static bool isMadeFrom(const Entry& entry, const Font& font, const Request& request, const glm::vec2& targetSize);
    static void build(Entry& entry, Font& font, const Request& request, const glm::vec2& targetSize);
};
