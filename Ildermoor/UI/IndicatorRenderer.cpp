/*
 * Turns simple marks into coloured 2D vertices. The collecting methods build on each other:
 * brackets are made of thick lines, and a thick line is one line and one rectangle. They end up in
 * two lists that render draws and empties, so nothing collected appears before that call. The
 * arrows take another path: static functions work out their points from the screen centre, and the
 * const draw methods send them straight to QuadRenderer.
 */
#include "IndicatorRenderer.h"

#include "Ildermoor/Rendering/Drawing/QuadRenderer.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/GL/RequireRendering.h"
#include "Ildermoor/Rendering/Shaders/Shader.h"
#include "Utilities/Color.h"

#include <glm/geometric.hpp>

namespace
{

// Collected rectangles lie at this depth whatever their layer.
constexpr float indicatorRectDepth = 0.5f;

Vertex2D indicatorVertex(const glm::vec2& point, float depth, const glm::vec4& color)
{
    return Vertex2D{glm::vec3(point, depth), color, glm::vec2(0.0f)};
}

// One arm of a bracket, a thick line along an edge of the square.
struct IndicatorBracketArm
{
    glm::vec2 from;
    glm::vec2 to;
    bool vertical;
};

} // namespace

void IndicatorRenderer::fillRect(const glm::vec2& a, const glm::vec2& b, const Color& color, int)
{
    const glm::vec4 rgba = color.toVec4();
    // For a = (0, 0) and b = (10, 5) this gives (0, 0), (10, 5), (10, 0) and then (0, 0), (0, 5),
    // (10, 5). Both triangles turn the same way round; keep that when changing the order.
    for (const glm::vec2& point : {a, b, glm::vec2(b.x, a.y), a, glm::vec2(a.x, b.y), b})
        quads.push_back(indicatorVertex(point, indicatorRectDepth, rgba));
}

void IndicatorRenderer::addLine(const glm::vec2& a, const glm::vec2& b, const Color& color, int layer)
{
    const float depth = QuadRenderer::layerDepth(layer);
    lines.push_back(indicatorVertex(a, depth, color.toVec4()));
    lines.push_back(indicatorVertex(b, depth, color.toVec4()));
}

void IndicatorRenderer::drawThickLine(const glm::vec2& a, const glm::vec2& b, int left, int top, int right,
                                      int bottom, const Color& color, int layer)
{
    // The order of these two calls does not matter: they fill separate lists, and render draws the
    // triangles before the lines.
    addLine(a, b, color, layer);
    // Expects a to be the upper left end, since the margins widen the rectangle only then. An arm
    // from (10, 10) to (10, 19) with margins 2, 1, 1, 1 gets a backing from (8, 9) to (11, 20).
    fillRect(a - glm::vec2(float(left), float(top)), b + glm::vec2(float(right), float(bottom)), Color(0, 0, 0),
             layer);
}

void IndicatorRenderer::drawBrackets(const glm::vec2& centre, float size, const Color& color, int layer)
{
    // Around (100, 100) with size 40 the edges lie at 80 and 120, so the upper left vertical arm
    // runs from y 80 to 89 and the lower left one from 112 to 121. The arm length is fixed, so
    // below size 8 the arms reach past the opposite corner.
    const float half = size / 2.0f;
    const float lx = centre.x - half;
    const float ux = centre.x + half;
    const float ly = centre.y - half;
    const float uy = centre.y + half;
    const IndicatorBracketArm arms[] = {
        {{lx, ly}, {lx, ly + 9.0f}, true},         // top-left
        {{lx, uy - 8.0f}, {lx, uy + 1.0f}, true},  // bottom-left
        {{ux, ly}, {ux, ly + 9.0f}, true},         // top-right
        {{ux, uy - 8.0f}, {ux, uy + 1.0f}, true},  // bottom-right
        {{lx, ly}, {lx + 8.0f, ly}, false},        // top-left
        {{ux - 8.0f, ly}, {ux, ly}, false},        // top-right
        {{lx, uy}, {lx + 8.0f, uy}, false},        // bottom-left
        {{ux - 8.0f, uy}, {ux, uy}, false},        // bottom-right
    };
    for (const IndicatorBracketArm& arm : arms)
    {
        // The black backing sticks out one pixel around the arm, two to the
        // left of a vertical arm and below a horizontal one, like a shadow.
        if (arm.vertical)
            drawThickLine(arm.from, arm.to, 2, 1, 1, 1, color, layer);
        else
            drawThickLine(arm.from, arm.to, 1, 1, 1, 2, color, layer);
    }
}

void IndicatorRenderer::render()
{
    // Comes first, so that when it throws the collected marks are still in their lists.
    requireRendering("IndicatorRenderer::render").setBlendMode(Rendering::BlendMode::Alpha);
    if (!quads.empty())
    {
        Shader shader("basic2D", "monocolor");
        QuadRenderer::renderVertices(quads, &shader);
        quads.clear();
    }
    QuadRenderer::renderLines(lines);
    lines.clear();
}

std::optional<std::array<glm::vec2, 3>> IndicatorRenderer::directionArrowPoints(const glm::vec2& centre,
                                                                               float screenHeight,
                                                                               const glm::vec2& target, float width,
                                                                               float distance, float minDistance)
{
    // Only the direction and the minimum distance depend on how the target lies; the arrow's place
    // does not follow the target's distance. With centre (500, 400), height 800, target (900,
    // 400), width 20 and distance 30, the margin is 100, the base points are (600, 410) and (600,
    // 390), and the tip is (630, 400).
    const glm::vec2 towards = target - centre;
    const float length = glm::length(towards);
    // On the centre there is no direction to point in.
    if (length < minDistance || length == 0.0f)
        return std::nullopt;
    const glm::vec2 direction = towards / length;
    const float margin = screenHeight * 0.125f;
    const glm::vec2 across(-direction.y, direction.x);
    const glm::vec2 base = centre + direction * margin;
    return std::array<glm::vec2, 3>{base + across * (width / 2.0f), base - across * (width / 2.0f),
                                    centre + direction * (distance + margin)};
}

std::array<glm::vec2, 3> IndicatorRenderer::arrowHeadCorners(const glm::vec2& centre, const glm::vec2& target)
{
    // The guard avoids normalizing a zero vector, which would divide by zero; with back zero, all
    // three corners fall on the target. For centre (500, 400) and target (500, 100), back is (0,
    // 1) and the corners are (500, 100), (510, 160) and (490, 160).
    const glm::vec2 back = centre == target ? glm::vec2(0.0f) : glm::normalize(centre - target);
    const glm::vec2 across(back.y, -back.x);
    return {target, target + back * 60.0f + across * 10.0f, target + back * 60.0f - across * 10.0f};
}

void IndicatorRenderer::drawDirectionArrow(const glm::vec2& target, float width, float distance, float minDistance,
                                           const Color& color, int layer) const
{
    const glm::vec2 screen = requireRendering("IndicatorRenderer::drawDirectionArrow").getResolution();
    const auto points = directionArrowPoints(screen / 2.0f, screen.y, target, width, distance, minDistance);
    if (!points)
        return;
    const auto& [firstBase, secondBase, tip] = *points;
    QuadRenderer::renderLine(firstBase, tip, color, layer);
    QuadRenderer::renderLine(secondBase, tip, color, layer);
}

void IndicatorRenderer::drawArrowHead(const glm::vec2& target, const Color& color, int layer) const
{
    const glm::vec2 screen = requireRendering("IndicatorRenderer::drawArrowHead").getResolution();
    const std::array<glm::vec2, 3> corners = arrowHeadCorners(screen / 2.0f, target);
    const float depth = QuadRenderer::layerDepth(layer);
    const glm::vec4 rgba = color.toVec4();
    std::vector<Vertex2D> outline;
    for (const glm::vec2& corner : corners)
        outline.push_back(indicatorVertex(corner, depth, rgba));
    Shader shader("basic2D", "monocolor");
    // Has to run while the list holds just three vertices, one triangle; the fourth, added below,
    // is for the line strip alone.
    QuadRenderer::renderVertices(outline, &shader);
    // Back to the tip: the strip closes the outline.
    outline.push_back(outline.front());
    QuadRenderer::renderLineStrip(outline);
}
