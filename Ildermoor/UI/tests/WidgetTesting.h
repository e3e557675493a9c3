// Reading widgets' drawing back from a menu's layer batches: the colour a
// rectangle was filled with, the colours of lines and glyphs, the corners
// of pictures; and a menu without status bar that the widget tests draw.
#pragma once

#include "Ildermoor/Rendering/Geometry/Vertex2D.h"
#include "Ildermoor/Rendering/Geometry/VertexData.h"
#include "Ildermoor/UI/UIMenu.h"
#include "Utilities/Color.h"
#include "Utilities/Rect.h"

#include <cstddef>
#include <cstdint>
#include <glm/vec2.hpp>
#include <optional>
#include <set>
#include <vector>

// The rectangle from (left, top) to (right, bottom).
inline Rect rectFrom(float left, float top, float right, float bottom)
{
    Rect rect;
    rect.setBounds(glm::vec2(left, top), glm::vec2(right, bottom));
    return rect;
}

// The batch of the layer, or an empty one.
inline const UIMenu::LayerBatch& batchOf(const UIMenu& menu, int layer)
{
    static const UIMenu::LayerBatch none;
    const auto found = menu.getBatches().find(layer);
    return found != menu.getBatches().end() ? found->second : none;
}

// The colour of the last rectangle filled from lower to upper (fillRect's
// six vertices run from lower to upper), or none.
inline std::optional<Color> filledRectColor(const UIMenu::LayerBatch& batch, const glm::vec2& lower,
                                            const glm::vec2& upper)
{
    std::optional<Color> found;
    const std::vector<Vertex2D>& vertices = batch.triangles;
    for (size_t i = 0; i + 5 < vertices.size(); ++i)
    {
        if (glm::vec2(vertices[i].position) == lower && glm::vec2(vertices[i + 5].position) == upper)
            found = Color(vertices[i].color);
    }
    return found;
}

// Where each rectangle filled from lower to upper starts among the layer's
// triangle vertices, in drawing order; its corners follow as fillRect lays
// them out (top left, bottom left, top right at +0, +1, +2; bottom right at +5).
inline std::vector<size_t> filledRectStarts(const UIMenu::LayerBatch& batch, const glm::vec2& lower,
                                            const glm::vec2& upper)
{
    std::vector<size_t> starts;
    const std::vector<Vertex2D>& vertices = batch.triangles;
    for (size_t i = 0; i + 5 < vertices.size(); i += 3)
    {
        if (glm::vec2(vertices[i].position) == lower && glm::vec2(vertices[i + 5].position) == upper)
            starts.push_back(i);
    }
    return starts;
}

// The colours of the layer's lines and of its glyph vertices.
inline std::set<uint32_t> lineColorsOf(const UIMenu::LayerBatch& batch)
{
    std::set<uint32_t> colors;
    for (const Vertex2D& vertex : batch.lines)
        colors.insert(Color(vertex.color).toInt());
    return colors;
}

inline std::set<uint32_t> glyphColorsOf(const UIMenu::LayerBatch& batch)
{
    std::set<uint32_t> colors;
    for (const auto& [atlas, glyphs] : batch.textData)
        for (const FullVertex& vertex : glyphs->vertices)
            colors.insert(vertex.color.toInt());
    return colors;
}

// The corners (smallest and largest x and y) of all highlighted (or plain)
// pictures of the layer, with their tint; none when it has none.
struct PictureExtent
{
    glm::vec2 lower;
    glm::vec2 upper;
    Color tint;
};

inline std::optional<PictureExtent> pictureExtentOf(const UIMenu::TextureVertices& pictures)
{
    std::optional<PictureExtent> extent;
    for (const auto& [texture, vertices] : pictures)
        for (const Vertex2D& vertex : vertices)
        {
            const glm::vec2 point(vertex.position);
            if (!extent)
                extent = PictureExtent{point, point, Color(vertex.color)};
            extent->lower = glm::min(extent->lower, point);
            extent->upper = glm::max(extent->upper, point);
        }
    return extent;
}

inline std::optional<PictureExtent> highlightedPictureOf(const UIMenu::LayerBatch& batch)
{
    return pictureExtentOf(batch.highlightedPictures);
}

inline std::optional<PictureExtent> plainPictureOf(const UIMenu::LayerBatch& batch)
{
    return pictureExtentOf(batch.pictures);
}

// A menu whose frames show only its elements.
struct WidgetMenu
{
    UIMenu menu;

    WidgetMenu() { menu.setStatusBarShown(false); }

    template <typename Widget> Widget* add(Widget* widget)
    {
        menu.addChild(widget);
        return widget;
    }
};
