/*
 * Looks up a line's GPU mesh by a hashed key and rebuilds it in place when the entry no longer
 * matches the request. getMesh ties the steps together: makeKey picks the entry, isMadeFrom
 * compares it with what the mesh depends on, and build refills the mesh and that record. They
 * share one table, which age thins out and clear empties, so a mesh reference must not be kept
 * across either.
 */
#include "TextMeshCache.h"

#include "Font.h"
#include "Ildermoor/Rendering/Geometry/IndexedSubSet.h"
#include "Ildermoor/Rendering/Geometry/Mesh.h"
#include "Ildermoor/Rendering/Drawing/QuadRenderer.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/GL/RequireRendering.h"
#include "Ildermoor/Rendering/Geometry/Vertex2D.h"
#include "Ildermoor/Rendering/Geometry/VertexData.h"

#include "Persistence/DataStream.h"
#include "Persistence/DataStreamHash.h"
#include "Persistence/ValueEncoding.h"

#include <iterator>

namespace
{

// The markers of the styles in the key: neither value of one style is a
// value of the other.
constexpr int32_t textKeyBold = -1401150;
constexpr int32_t textKeyRegular = 150213;
constexpr int32_t textKeyItalic = -150213;
constexpr int32_t textKeyUpright = 1401150;
// Ageing passes an entry survives without being asked for.
constexpr int textMeshMaximumAge = 2;

} // namespace

std::unordered_map<uint32_t, TextMeshCache::Entry>& TextMeshCache::getTable()
{
    static std::unordered_map<uint32_t, Entry> entries;
    return entries;
}

uint32_t TextMeshCache::makeKey(const Request& request)
{
    DataStream stream;
    // Four bytes for each unit, the name's bytes, and 24 for the name's length and the five int32
    // values after it.
    stream.reserve(uint32_t(request.line.size() * 4 + request.fontName.size() + 24));
    for (const char16_t unit : request.line)
        stream << int32_t(unit);
    stream << request.fontName << int32_t(request.size) << int32_t(request.color.toInt())
           << (request.bold ? textKeyBold : textKeyRegular) << (request.italic ? textKeyItalic : textKeyUpright)
           << int32_t(request.layer);
    return uint32_t(CityHash32(stream).value);
}

Mesh& TextMeshCache::getMesh(Font& font, const Request& request)
{
    // Asked for before the table is touched, so that a throw here leaves no new entry behind and
    // no age reset.
    const glm::vec2 targetSize = requireRendering("TextMeshCache::getMesh").getRenderTargetSize();
    Entry& entry = getTable()[makeKey(request)];
    entry.age = 0;
    // An entry that the lookup has just created has no mesh and so fails this test, which makes
    // first builds and rebuilds take the same path.
    if (!isMadeFrom(entry, font, request, targetSize))
        build(entry, font, request, targetSize);
    return *entry.mesh;
}

bool TextMeshCache::isMadeFrom(const Entry& entry, const Font& font, const Request& request,
                               const glm::vec2& targetSize)
{
    return entry.mesh != nullptr && entry.generation == font.getGeneration() && entry.targetSize == targetSize &&
           entry.line == request.line && entry.fontName == request.fontName && entry.size == request.size &&
           entry.color == request.color.toInt() && entry.bold == request.bold && entry.italic == request.italic &&
           entry.layer == request.layer;
}

void TextMeshCache::build(Entry& entry, Font& font, const Request& request, const glm::vec2& targetSize)
{
    // Dropped first: if a later step throws, the entry is left without a mesh and the next request
    // builds it again, whatever the other fields hold.
    entry.mesh.reset();
    VertexData data;
    // Writes the quads again from glyphs held together when a glyph loaded
    // on the way grows or empties the atlas, so the generation after it is
    // the one the quads point into.
    data.createText(request.line, font, request.size, request.italic);
    data.setColor(request.color);
    const float depth = QuadRenderer::layerDepth(request.layer);
    for (FullVertex& vertex : data.vertices)
        vertex.position.z = depth;
    entry.mesh = createIndexedMesh<Vertex2D>(data);
    entry.line = request.line;
    entry.fontName = request.fontName;
    entry.size = request.size;
    entry.color = request.color.toInt();
    entry.bold = request.bold;
    entry.italic = request.italic;
    entry.layer = request.layer;
    entry.generation = font.getGeneration();
    entry.targetSize = targetSize;
}

void TextMeshCache::age()
{
    std::unordered_map<uint32_t, Entry>& entries = getTable();
    for (auto entry = entries.begin(); entry != entries.end();)
    {
        // Counted up before the test: an entry last asked for at age 0 survives the passes that
        // make it 1 and 2, and the third, making it 3, erases it. The iterator that erase returns
        // already stands on the next entry.
        if (++entry->second.age > textMeshMaximumAge)
            entry = entries.erase(entry);
        else
            entry = std::next(entry);
    }
}

void TextMeshCache::clear()
{
    getTable().clear();
}

size_t TextMeshCache::size()
{
    return getTable().size();
}
