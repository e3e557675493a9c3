// UIMenu's rebuild: the batches from the elements' drawing, their meshes and
// the draw list; and the drawing of one batch.

#include "UIMenu.h"

#include "Ildermoor/Rendering/Text/Font.h"
#include "Ildermoor/Rendering/Text/FontCache.h"
#include "Ildermoor/Rendering/Geometry/IndexedSubSet.h"
#include "Ildermoor/Rendering/Geometry/LineSubSet.h"
#include "Ildermoor/Rendering/Geometry/Mesh.h"
#include "Ildermoor/Rendering/Drawing/QuadRenderer.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/GL/RequireRendering.h"
#include "Ildermoor/Rendering/Shaders/Shader.h"
#include "Ildermoor/Rendering/Textures/Texture.h"
#include "Ildermoor/Rendering/Geometry/VertexData.h"

#include <algorithm>
#include <cstdint>
#include <tuple>

namespace
{

// What the symbol program does to highlighted pictures.
constexpr float highlightedPictureInvert = 1.0f;
constexpr float highlightedPictureLift = 0.6f;

// The vertices in device coordinates of a target of the size, as vertex data
// that draws them in order (indices 0, 1, 2 ...).
VertexData toDeviceVertexData(std::vector<Vertex2D> vertices, const glm::vec2& targetSize)
{
    QuadRenderer::toNormalizedCoordinates(vertices, targetSize);
    VertexData data;
    data.vertices.resize(vertices.size());
    data.indices.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i)
    {
        FullVertex& vertex = data.vertices[i];
        vertex.position = vertices[i].position;
        vertex.color = Color(vertices[i].color);
        vertex.texcoord = vertices[i].texcoord;
        data.indices[i] = uint32_t(i);
    }
    return data;
}

void buildPictureMeshes(const UIMenu::TextureVertices& pictures, UIMenu::TextureMeshes& meshes,
                        const glm::vec2& targetSize)
{
    for (const auto& [texture, vertices] : pictures)
        meshes[texture] = createIndexedMesh<Vertex2D>(toDeviceVertexData(vertices, targetSize));
}

// Binds the shader with each texture in turn and draws the texture's mesh.
void drawTextureMeshes(const UIMenu::TextureMeshes& meshes, Shader& shader)
{
    for (const auto& [texture, mesh] : meshes)
    {
        shader.setTexture("diffuseTexture", texture);
        shader.bind();
        mesh->render();
    }
    shader.unbind();
}

} // namespace

void UIMenu::draw(UIMenu&)
{
    rebuildBatches();
    if (fontsChangedSinceUse())
        rebuildBatches();
}

bool UIMenu::isDirty() const
{
    return UIContainer::isDirty() || fontsChangedSinceUse();
}

bool UIMenu::fontsChangedSinceUse() const
{
    return std::any_of(usedFonts.begin(), usedFonts.end(),
                       [](const auto& entry)
                       {
                           const UsedFont& used = entry.second;
                           const FontDescription& triple = used.description;
                           return used.font->getGeneration() != used.generation ||
                                  FontCache::findFont(triple.name, triple.size, triple.bold) != used.font.get();
                       });
}

void UIMenu::rebuildBatches()
{
    const glm::vec2 targetSize = requireRendering("UIMenu::draw").getRenderTargetSize();
    batches.clear();
    usedFonts.clear();
    UIContainer::draw(*this);
    for (auto& [layerOfBatch, batch] : batches)
        buildMeshes(batch, targetSize);
    // Glyphs that the layout loaded reach the atlas texture now, once.
    for (const auto& [font, used] : usedFonts)
        used.font->getTexture();

    drawList.clear();
    for (auto& [layerOfBatch, batch] : batches)
        drawList.push_back(DrawEntry{layerOfBatch, nullptr, &batch});
    listVisibleElements(*this);
    sortDrawList();
}

void UIMenu::buildMeshes(LayerBatch& batch, const glm::vec2& targetSize) const
{
    if (!batch.lines.empty())
        batch.lineMesh = createLineMesh(toDeviceVertexData(batch.lines, targetSize));
    if (!batch.triangles.empty())
        batch.triangleMesh = createIndexedMesh<Vertex2D>(toDeviceVertexData(batch.triangles, targetSize));
    buildPictureMeshes(batch.pictures, batch.pictureMeshes, targetSize);
    buildPictureMeshes(batch.highlightedPictures, batch.highlightedMeshes, targetSize);
    for (const auto& [atlas, glyphs] : batch.textData)
    {
        if (!glyphs->vertices.empty())
            batch.textMeshes[atlas] = createIndexedMesh<Vertex2D>(*glyphs);
    }
}

void UIMenu::listVisibleElements(const UIContainer& container)
{
    for (UIElement* child : container.getChildren())
    {
        // A hidden element's subtree is not drawn, so it gets no overlay.
        if (child->hidden)
            continue;
        drawList.push_back(DrawEntry{child->layer, child, nullptr});
        if (const auto* inner = dynamic_cast<const UIContainer*>(child))
            listVisibleElements(*inner);
    }
}

void UIMenu::sortDrawList()
{
    // Per layer the batch first, then the overlays of that layer's elements.
    std::stable_sort(
        drawList.begin(), drawList.end(),
        [](const DrawEntry& a, const DrawEntry& b)
        { return std::make_tuple(a.layer, a.element != nullptr) < std::make_tuple(b.layer, b.element != nullptr); });
}

void UIMenu::drawBatch(const LayerBatch& batch) const
{
    requireRendering("UIMenu::drawBatch").setBlendMode(Rendering::BlendMode::Alpha);
    if (batch.triangleMesh != nullptr || batch.lineMesh != nullptr)
    {
        // Lines lie over the filled shapes of their layer.
        Shader shader("basic2D", "monocolor");
        shader.bind();
        if (batch.triangleMesh != nullptr)
            batch.triangleMesh->render();
        if (batch.lineMesh != nullptr)
            batch.lineMesh->render();
        shader.unbind();
    }
    if (!batch.pictureMeshes.empty())
    {
        Shader shader("basic2D", "texturedcolor");
        drawTextureMeshes(batch.pictureMeshes, shader);
    }
    if (!batch.highlightedMeshes.empty())
    {
        Shader shader("basic2D", "symbol");
        shader.setFloat("invert", highlightedPictureInvert);
        shader.setFloat("highlight", highlightedPictureLift);
        drawTextureMeshes(batch.highlightedMeshes, shader);
    }
    if (!batch.textMeshes.empty())
    {
        // The glyph quads sit in place already.
        Shader shader("text", "text");
        shader.setVector("textPosition", glm::vec2(0.0f));
        drawTextureMeshes(batch.textMeshes, shader);
    }
}
