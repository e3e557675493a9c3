// The box of styled text beside the mouse over a widget: pieces of text, each
// with its own bold, italic and colour, in "Xolonium" at one font size. A
// piece follows the previous one on its row; a piece ending in a line feed
// ends its row. Rows are fontSize x 1.15 + 1 pixels apart.
//
// Measuring: the first row counts 15 pixels, every further row the row step
// (a last piece that ends with a line feed adds an empty row); widths are
// sums of glyph advances, a piece's trailing line feed included. The box
// adds a margin of 5 pixels on each side.
//
// Drawing is immediate, outside the menus' batches: drawAt puts an opaque
// ui::backdropColor box with a ui::borderColor frame and the outlined pieces
// at layer 100, with depth test and writes off (put back afterwards) and
// alpha blending. A box that would reach past the right or bottom edge of
// the screen moves back by the whole pixels of its overhang plus 2; it is
// not moved at the left or top edge.
//
// Units: window pixels, origin at the top left, y downward. Errors: drawing
// without a reachable Rendering throws std::runtime_error. Threads: the main
// thread only (fonts and GL).
#pragma once

#include "UITooltipLine.h"

#include <glm/vec2.hpp>
#include <vector>

class UITooltip
{
public:
    // Cuts the text after each line feed into pieces of the line's style; a
    // rest after the last line feed is a piece when not empty.
    void addLine(const UITooltipLine& line);
    void addLines(const std::vector<UITooltipLine>& lines);
    void clear();

    // The pieces' extent, without the margin.
    glm::vec2 getSize() const;
    // getSize plus the margin on each side.
    glm::vec2 getOuterSize() const;

    // The pieces alone, from (x, y) at the layer; with alignRight each piece
    // ends at the running x instead of starting there.
    void draw(int x, int y, bool alignRight, int layer) const;
    // Box and pieces with the box's top-left corner at (x, y), kept inside
    // the screen.
    void drawAt(float x, float y) const;
    // drawAt the point positionBelowMouse gives.
    void drawAtMouse(int x, int y) const;
    // 25 pixels below the mouse.
    static glm::vec2 positionBelowMouse(int x, int y);

    const std::vector<UITooltipLine>& getLines() const { return lines; }
    int getFontSize() const { return fontSize; }
    void setFontSize(int size) { fontSize = size; }

    static constexpr int boxLayer = 100;

private:
    std::vector<UITooltipLine> lines;
    int fontSize = 13;

    float rowStep() const;
    int widthOf(const UITooltipLine& piece) const;
    // The walk that lays the pieces out from (x, y) with the flags.
    void drawPieces(int x, int y, bool alignRight, int layer) const;
};
