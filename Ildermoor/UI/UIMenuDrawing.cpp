// UIMenu's drawing operations for shapes and pictures: each appends pixel
// vertices at its layer's depth to that layer's batch.

#include "UIMenu.h"

#include "Ildermoor/Rendering/Drawing/QuadRenderer.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace
{

// How far a shadow fades out around its rectangle, in pixels.
constexpr float shadowFadeWidth = 40.0f;

// The corner colours a shape of the count reads: the list's, its last one
// repeated where it is short, opaque white when it is empty.
std::vector<Color> cornerColors(const std::vector<Color>& colors, size_t count)
{
    // The min keeps the copy inside the list: with six colours and a count of 4 the first four are
    // taken and the rest ignored.
    std::vector<Color> corners(colors.begin(), colors.begin() + std::ptrdiff_t(std::min(colors.size(), count)));
    // Only the missing places are filled, so {red, blue} for a count of 4 becomes red, blue, blue,
    // blue. The empty test must come first, because back() on an empty vector is undefined.
    corners.resize(count, colors.empty() ? Color(255, 255, 255) : colors.back());
    return corners;
}

// Takes its depth from the same layerDepth as appendAtLayer, so a single triangle lies level with
// the layer's other shapes.
Vertex2D cornerVertex(const glm::vec2& position, const Color& color, int layer)
{
    return Vertex2D{glm::vec3(position, QuadRenderer::layerDepth(layer)), color.toVec4(), glm::vec2(0.0f)};
}

// The vertices with every z set to the layer's depth, appended to the list.
void appendAtLayer(std::vector<Vertex2D>& list, const std::vector<Vertex2D>& vertices, int layer)
{
    const float depth = QuadRenderer::layerDepth(layer);
    // The loop variable is a copy on purpose: the z is replaced in it and the caller's vertices
    // stay as they were.
    for (Vertex2D vertex : vertices)
    {
        vertex.position.z = depth;
        list.push_back(vertex);
    }
}

// Leaves z alone, so it suits vertices that were already built with the layer's depth. Vertices
// from outside go through appendAtLayer instead.
void appendVertices(std::vector<Vertex2D>& list, const std::vector<Vertex2D>& vertices)
{
    // The two vectors must be different objects, since insert may not take a range from the vector
    // it grows.
    list.insert(list.end(), vertices.begin(), vertices.end());
}

} // namespace

void UIMenu::fillRect(const glm::vec2& lower, const glm::vec2& upper, const Color& color, int layer)
{
    // The layer is used twice, for the batch and for the depth, and both must agree or the
    // rectangle would be stored with one layer and lie at another's depth.
    appendVertices(batchOf(layer).triangles, QuadRenderer::makeSolidRect(lower, upper, color, layer));
}

void UIMenu::fillRect(const glm::vec2& lower, const glm::vec2& upper, const std::vector<Color>& colors, int layer)
{
    // The four colours are read as top left, top right, bottom left, bottom right; drawShadow
    // relies on this order.
    appendVertices(batchOf(layer).triangles, QuadRenderer::makeRect(lower, upper, cornerColors(colors, 4), layer));
}

void UIMenu::fillTriangle(const glm::vec2& a, const glm::vec2& b, const glm::vec2& c, const Color& color, int layer)
{
    // A list of one is enough, as cornerColors repeats it for the other two corners.
    fillTriangle(a, b, c, std::vector<Color>{color}, layer);
}

void UIMenu::fillTriangle(const glm::vec2& a, const glm::vec2& b, const glm::vec2& c, const std::vector<Color>& colors,
                          int layer)
{
    const std::vector<Color> corners = cornerColors(colors, 3);
    // The colours pair with a, b and c by position, and exactly three vertices are appended, so
    // the shared list stays in whole triangles.
    appendVertices(batchOf(layer).triangles, {cornerVertex(a, corners[0], layer), cornerVertex(b, corners[1], layer),
                                              cornerVertex(c, corners[2], layer)});
}

void UIMenu::drawFrame(const glm::vec2& lower, const glm::vec2& upper, const Color& color, int layer)
{
    // Two edges start at lower and two at upper, the opposite corner, which covers the four sides
    // once each.
    drawLine(lower, glm::vec2(lower.x, upper.y), color, layer);
    drawLine(lower, glm::vec2(upper.x, lower.y), color, layer);
    drawLine(upper, glm::vec2(lower.x, upper.y), color, layer);
    drawLine(upper, glm::vec2(upper.x, lower.y), color, layer);
}

void UIMenu::drawLine(const glm::vec2& a, const glm::vec2& b, const Color& color, int layer)
{
    appendVertices(batchOf(layer).lines, QuadRenderer::makeLine(a, b, color, layer));
}

void UIMenu::drawShadow(const glm::vec2& lower, const glm::vec2& upper, int layer, float alpha)
{
    // Color takes alpha first. Both colours are black, so across a strip only the opacity changes
    // and no other hue appears in the fade.
    const Color shade(alpha, 0.0f, 0.0f, 0.0f);
    const Color clear(0, 0, 0, 0);
    const float fade = shadowFadeWidth;
    fillRect(lower, upper, shade, layer);
    // The edge strips: transparent along their outer edge.
    fillRect({lower.x, lower.y - fade}, {upper.x, lower.y}, {clear, clear, shade, shade}, layer);
    // For a rectangle from (100, 100) to (300, 200) this strip covers (100, 200) to (300, 240),
    // shaded at the top and clear at the bottom.
    fillRect({lower.x, upper.y}, {upper.x, upper.y + fade}, {shade, shade, clear, clear}, layer);
    // The left and right strips alternate the colours, because entries 0 and 2 are the left
    // corners and entries 1 and 3 the right ones.
    fillRect({lower.x - fade, lower.y}, {lower.x, upper.y}, {clear, shade, clear, shade}, layer);
    fillRect({upper.x, lower.y}, {upper.x + fade, upper.y}, {shade, clear, shade, clear}, layer);
    // The corners: from the rectangle's corner out to the ends of the two
    // strips that meet there.
    const std::vector<Color> corner = {clear, shade, clear};
    // The shaded entry is the middle one, so the rectangle's own corner must be passed second.
    // With lower at (100, 100) the triangle is (60, 100), (100, 100), (100, 60), clear along its
    // slanted side.
    fillTriangle({lower.x - fade, lower.y}, lower, {lower.x, lower.y - fade}, corner, layer);
    fillTriangle({upper.x, lower.y - fade}, {upper.x, lower.y}, {upper.x + fade, lower.y}, corner, layer);
    fillTriangle({lower.x - fade, upper.y}, {lower.x, upper.y}, {lower.x, upper.y + fade}, corner, layer);
    fillTriangle({upper.x + fade, upper.y}, upper, {upper.x, upper.y + fade}, corner, layer);
}

void UIMenu::drawGradientBorder(const glm::vec2& lower, const glm::vec2& upper, int thickness, Color topLeft,
                                Color topRight, Color bottomLeft, Color bottomRight, int layer)
{
    // Unlike drawFrame, which adds to the line list, this border goes in among the filled shapes
    // and so can have a thickness.
    appendVertices(batchOf(layer).triangles, QuadRenderer::makeBorder(lower, upper, thickness, topLeft, topRight,
                                                                      bottomLeft, bottomRight, layer));
}

// Whatever z the caller set is replaced. The vertices should come in threes, because they join the
// same list as the layer's other triangles and a leftover one would shift the grouping of those
// after it.
void UIMenu::addVertexData(const std::vector<Vertex2D>& vertices, int layer)
{
    appendAtLayer(batchOf(layer).triangles, vertices, layer);
}

void UIMenu::addLineVertices(const std::vector<Vertex2D>& vertices, int layer)
{
    appendAtLayer(batchOf(layer).lines, vertices, layer);
}

void UIMenu::addPictureVertices(const std::vector<Vertex2D>& vertices, const Texture* texture, int layer)
{
    // Pictures are grouped by the texture's address, so those sharing a texture in a layer end up
    // in one list; the texture itself is not read here.
    appendAtLayer(batchOf(layer).pictures[texture], vertices, layer);
}

void UIMenu::drawPicture(const glm::vec2& lower, const glm::vec2& upper, const Color& tint, const Texture* texture,
                         int layer)
{
    // Texture coordinates from 0 to 1 on both axes stretch the whole texture over the rectangle,
    // whatever its proportions.
    appendVertices(batchOf(layer).pictures[texture],
                   QuadRenderer::makeRect(lower, upper, glm::vec2(0.0f), glm::vec2(1.0f), tint, layer));
}

void UIMenu::drawPictureFlipped(const glm::vec2& lower, const glm::vec2& upper, const Color& tint,
                                const Texture* texture, int layer)
{
    // Only the second coordinate is swapped, running from 1 at lower to 0 at upper, so the picture
    // is turned upside down but not mirrored sideways.
    appendVertices(batchOf(layer).pictures[texture],
                   QuadRenderer::makeRect(lower, upper, glm::vec2(0.0f, 1.0f), glm::vec2(1.0f, 0.0f), tint, layer));
}

void UIMenu::drawHighlightedPicture(const glm::vec2& lower, const glm::vec2& upper, const Color& tint,
                                    const Texture* texture, int layer)
{
    // Same quad as in drawPicture, but kept in a list of its own, so one texture can appear both
    // plain and highlighted in a layer without the two mixing.
    appendVertices(batchOf(layer).highlightedPictures[texture],
                   QuadRenderer::makeRect(lower, upper, glm::vec2(0.0f), glm::vec2(1.0f), tint, layer));
}
