/*
 * Keeps a segmented gauge as two vertex streams and draws them in the overlay pass. New corners go
 * through rebuild, which makes the outline and the rectangles anew and then colours them. A new
 * value or colour runs recolor alone, which overwrites the colours in the stored vertices and
 * keeps their positions. Both paths take each colour from segmentColor. buildQuads locks its
 * stream without unlocking it, so recolor has to follow it.
 */
#include "UISegmentedBar.h"

#include "Ildermoor/Rendering/Drawing/QuadRenderer.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/GL/RequireRendering.h"
#include "Ildermoor/Rendering/Shaders/Shader.h"
#include "Utilities/Rect.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <vector>

UISegmentedBar::UISegmentedBar(const glm::vec2& lower, const glm::vec2& upper, int segments, Color lastColor,
                               Color firstColor, Color emptyColor, Color firstNegativeColor)
    : UIElement(lower, upper), segments(checkedSegmentCount(segments)), lastColor(lastColor), firstColor(firstColor),
      emptyColor(emptyColor), firstNegativeColor(firstNegativeColor)
{
    rebuild();
}

// The last colour is copied as the negative start here, so a later setColors changes the last
// colour but not where negative values start; setNegativeColor does that.
UISegmentedBar::UISegmentedBar(const glm::vec2& lower, const glm::vec2& upper, int segments, Color lastColor,
                               Color firstColor, Color emptyColor)
    : UISegmentedBar(lower, upper, segments, lastColor, firstColor, emptyColor, lastColor)
{
}

// Called from the initializer list. It runs ahead of the streams because segments is declared
// above them in the class, so that order has to stay.
int UISegmentedBar::checkedSegmentCount(int count)
{
    // Runs before the streams are made: no GL object for a bar that cannot be.
    if (count < 1)
        throw std::invalid_argument("a segmented bar needs at least 1 segment");
    return count;
}

void UISegmentedBar::setValue(float newValue)
{
    // Spares the rewrite of the vertex colours when a caller sets the same value repeatedly.
    if (newValue == value)
        return;
    value = newValue;
    recolor();
}

void UISegmentedBar::setColors(Color last, Color first)
{
    lastColor = last;
    firstColor = first;
    recolor();
}

void UISegmentedBar::setEmptyColor(Color color)
{
    emptyColor = color;
    recolor();
}

void UISegmentedBar::setNegativeColor(Color color)
{
    firstNegativeColor = color;
    recolor();
}

void UISegmentedBar::setLower(const glm::vec2& value)
{
    // The base goes first, because rebuild reads the corners from lower and upper. Moving both
    // corners therefore builds the streams twice.
    UIElement::setLower(value);
    rebuild();
}

void UISegmentedBar::setUpper(const glm::vec2& value)
{
    UIElement::setUpper(value);
    rebuild();
}

glm::vec2 UISegmentedBar::getPreferredSize(const Rect& cell) const
{
    return glm::vec2(cell.upper.x - cell.lower.x, 10.0f);
}

void UISegmentedBar::render(UIMenu&)
{
}

void UISegmentedBar::renderOverlay()
{
    if (hidden)
        return;
    Rendering& rendering = requireRendering("UISegmentedBar::renderOverlay");
    Shader shader("basic2D", "monocolor");
    shader.bind();
    quads.render(GL_TRIANGLES);
    outline.render(GL_LINES);
    shader.unbind();
    rendering.enableZTest();
}

void UISegmentedBar::rebuild()
{
    const glm::vec2 screen = requireRendering("UISegmentedBar").getResolution();
    buildOutline(screen);
    buildQuads(screen);
    // Has to come last: it fills in the colours of the new rectangles and does the unlock that
    // buildQuads leaves out.
    recolor();
}

void UISegmentedBar::buildOutline(const glm::vec2& screen)
{
    const Color black(0, 0, 0);
    const float width = (upper.x - lower.x) / float(segments);
    std::vector<Vertex2D> lines = QuadRenderer::makeFrame(lower, upper, black, layer);
    for (int i = 1; i < segments; ++i)
    {
        // Starts at 1 and stops before segments, as the frame already draws both ends: a bar 100
        // wide with 4 segments gets separators at 25, 50 and 75.
        const float x = lower.x + width * float(i);
        const std::vector<Vertex2D> separator =
            QuadRenderer::makeLine(glm::vec2(x, lower.y + 1.0f), glm::vec2(x, upper.y + 1.0f), black, layer);
        lines.insert(lines.end(), separator.begin(), separator.end());
    }
    // Converted once, after the last separator is added; up to here the frame and the separators
    // are in window pixels.
    QuadRenderer::toNormalizedCoordinates(lines, screen);
    outline.resize(unsigned(lines.size()));
    std::copy(lines.begin(), lines.end(), outline.lock().begin());
    outline.unlock(unsigned(lines.size()));
}

void UISegmentedBar::buildQuads(const glm::vec2& screen)
{
    const float width = (upper.x - lower.x) / float(segments);
    std::vector<Vertex2D> triangles;
    for (int i = 0; i < segments; ++i)
    {
        // The right edge of a segment is computed by the same expression as the left edge of the
        // next, so neighbours meet without a gap.
        const std::vector<Vertex2D> rect =
            QuadRenderer::makeRect(glm::vec2(lower.x + width * float(i), lower.y),
                                   glm::vec2(lower.x + width * float(i + 1), upper.y), {}, layer);
        triangles.insert(triangles.end(), rect.begin(), rect.end());
    }
    QuadRenderer::toNormalizedCoordinates(triangles, screen);
    quads.resize(unsigned(triangles.size()));
    std::copy(triangles.begin(), triangles.end(), quads.lock().begin());
}

void UISegmentedBar::recolor()
{
    std::vector<Vertex2D>& vertices = quads.lock();
    for (int i = 0; i < segments; ++i)
    {
        const glm::vec4 color = segmentColor(i);
        // The index relies on buildQuads having stored six vertices per segment in order: segment
        // 2 owns vertices 12 to 17.
        for (size_t corner = 0; corner < 6; ++corner)
            vertices[size_t(i) * 6 + corner].color = color;
    }
    quads.unlock(unsigned(vertices.size()));
}

// Example: a bar 100 wide with 4 segments and value 0.6 has 60 pixels filled. Segments 0 and 1 end
// at 25 and 50 and are full, segment 2 gets (60 - 50) / 25 = 0.4, and segment 3 starts at 75 and
// stays empty.
glm::vec4 UISegmentedBar::segmentColor(int segment) const
{
    const float width = (upper.x - lower.x) / float(segments);
    const float filled = std::fabs(value) * (upper.x - lower.x);
    const float start = width * float(segment);
    float fill = 0.0f;
    if (filled > width * float(segment + 1))
        fill = 1.0f;
    else if (filled >= start && width > 0.0f) // a bar without width has nothing to divide by
        fill = (filled - start) / width;
    // A single segment sits at the start of the bar.
    const float along = segments > 1 ? std::clamp(float(segment) / float(segments - 1), 0.0f, 1.0f) : 0.0f;
    const glm::vec3 first = (value >= 0.0f ? firstColor : firstNegativeColor).toVec3();
    // The shade depends on the segment's place, not on the value: with 5 segments the steps from
    // first to last colour are 0, 0.25, 0.5, 0.75 and 1.
    const glm::vec3 target = first + (lastColor.toVec3() - first) * along;
    const glm::vec3 empty = emptyColor.toVec3();
    return glm::vec4(empty + (target - empty) * std::clamp(fill, 0.0f, 1.0f), 1.0f);
}
