// The simple 2D marks of the HUD's target displays and steering indicator:
// corner brackets around a point, coloured lines on a slightly larger black
// backing, filled rectangles, an open arrow from the screen centre towards a
// target and a filled arrow head at a target.
//
// A short-lived object: an overlay pass makes one, collects marks into its
// two lists (triangles, and lines as vertex pairs) and draws them with
// render, which empties both, so the object can be filled again. The arrows
// are drawn at once and leave the lists alone. Coordinates are window
// pixels, y downward; the screen centre is half of Rendering's resolution.
// A collected line is at its layer's depth, a collected rectangle at depth
// 0.5 whatever its layer. Every vertex carries texture coordinates (0, 0).
//
// Errors: the drawing operations throw std::runtime_error without a
// reachable Rendering. Threads: the main thread, while rendering.
#pragma once

#include "Ildermoor/Rendering/Geometry/Vertex2D.h"

#include <array>
#include <glm/vec2.hpp>
#include <optional>
#include <vector>

class Color;

class IndicatorRenderer
{
public:
    // The triangles (a, b, (b.x, a.y)) and (a, (a.x, b.y), b).
    void fillRect(const glm::vec2& a, const glm::vec2& b, const Color& color, int layer);
    void addLine(const glm::vec2& a, const glm::vec2& b, const Color& color, int layer);
    // The line, over a black rectangle from a less (left, top) to b plus
    // (right, bottom).
    void drawThickLine(const glm::vec2& a, const glm::vec2& b, int left, int top, int right, int bottom,
                       const Color& color, int layer);
    // Eight thick arms, each 8 pixels along an edge of the square of side
    // size from its corner (the vertical ones a pixel further, so that the
    // corner pixel is covered): a closed outline for size 8.
    void drawBrackets(const glm::vec2& centre, float size, const Color& color, int layer);

    // Blend mode Alpha (also when nothing was collected), the triangles, then
    // the lines, both with "basic2D" and "monocolor"; both lists end empty.
    void render();

    // Two lines from the base of an open arrow, width wide at an eighth of
    // the screen height from the centre towards the target, to its tip
    // distance further; nothing for a target nearer to the centre than
    // minDistance, or on it.
    void drawDirectionArrow(const glm::vec2& target, float width, float distance, float minDistance,
                            const Color& color, int layer) const;
    // A triangle 60 pixels long and 20 wide, its tip on the target and its
    // base towards the screen centre, filled and then outlined in the
    // colour; a point for a target on the centre.
    void drawArrowHead(const glm::vec2& target, const Color& color, int layer) const;

    // The arrows' points, for a screen centre: the two base points and the
    // tip (none when nothing is drawn); the tip and the two base corners.
    static std::optional<std::array<glm::vec2, 3>> directionArrowPoints(const glm::vec2& centre, float screenHeight,
                                                                        const glm::vec2& target, float width,
                                                                        float distance, float minDistance);
    static std::array<glm::vec2, 3> arrowHeadCorners(const glm::vec2& centre, const glm::vec2& target);

    const std::vector<Vertex2D>& getQuads() const { return quads; }
    const std::vector<Vertex2D>& getLines() const { return lines; }

private:
    std::vector<Vertex2D> quads;
    std::vector<Vertex2D> lines;
};
