// A horizontal gauge of equal segments: a value from 0 to 1 fills the
// segments from the left, the last one reached only in part, and the filled
// part shades along the bar from a first colour (at the first segment) to
// the last colour (at the last one). A negative value fills by its
// magnitude and starts from a colour of its own; a value above 1 fills every
// segment. A segment's colour is its empty colour moved towards its filled
// colour by how much of it is filled, so a half-filled segment shows the
// colour half-way between; the segments are separated and outlined by black
// lines, the separators one pixel lower than the bar.
//
// The bar draws itself in the overlay pass, not through the menu's batches:
// it keeps its triangles and lines in two vertex streams of its own, in
// device coordinates of the window size (Rendering's resolution, or the
// render target's size while that is unset) at the time they were built.
// The constructors, setLower and setUpper build them (also in the layer of
// that moment); a change of value or colour rewrites the colours only, and
// setValue with the value it has does nothing. Drawing is two draws with
// "basic2D" and "monocolor", the segments and then the lines; it leaves the
// depth test on.
//
// GL names owned: the vertex arrays and buffers of both streams, made by the
// constructors; destroy the bar while the context lives.
//
// Errors: std::invalid_argument "a segmented bar needs at least 1 segment"
// for fewer segments, before any GL object is made; std::runtime_error
// without a reachable Rendering. Threads: the main thread, while rendering.
#pragma once

#include "Ildermoor/UI/UIElement.h"

#include "Ildermoor/Rendering/Geometry/Vertex2D.h"
#include "Ildermoor/Rendering/Geometry/VertexStream.h"
#include "Utilities/Color.h"

#include <glm/vec2.hpp>

class Rect;
class UIMenu;

class UISegmentedBar : public UIElement
{
public:
    UISegmentedBar(const glm::vec2& lower, const glm::vec2& upper, int segments, Color lastColor, Color firstColor,
                   Color emptyColor, Color firstNegativeColor);
    // Negative values start from the last colour too, so they show it along the whole bar.
    UISegmentedBar(const glm::vec2& lower, const glm::vec2& upper, int segments, Color lastColor, Color firstColor,
                   Color emptyColor);

    void setValue(float newValue);
    void setColors(Color last, Color first);
    void setEmptyColor(Color color);
    void setNegativeColor(Color color);

    using UIElement::setLower;
    using UIElement::setUpper;
    void setLower(const glm::vec2& value) override;
    void setUpper(const glm::vec2& value) override;
    // The cell's width and a height of 10.
    glm::vec2 getPreferredSize(const Rect& cell) const override;
    // Nothing: the bar is not in the menu's batches.
    void render(UIMenu& menu) override;
    // Nothing while hidden; else the segments, then the outline and separators.
    void renderOverlay() override;

    int getSegments() const { return segments; }
    float getValue() const { return value; }
    // Line list: the outline (8 vertices), then a separator per inner boundary.
    const VertexStream<Vertex2D>& getOutline() const { return outline; }
    // Six vertices per segment, left to right.
    const VertexStream<Vertex2D>& getQuads() const { return quads; }

private:
    int segments;
    float value = 0.0f;
    Color lastColor;
    Color firstColor;
    Color emptyColor;
    Color firstNegativeColor;
    VertexStream<Vertex2D> outline;
    VertexStream<Vertex2D> quads;

    static int checkedSegmentCount(int count);
    void rebuild();
    void recolor();
    // segments x 6 vertices of white rectangles, colours to come from recolor.
    void buildQuads(const glm::vec2& screen);
    void buildOutline(const glm::vec2& screen);
    glm::vec4 segmentColor(int segment) const;
};
