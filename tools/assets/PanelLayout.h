// Rectangular panels that cover a square texture without gaps: the plating
// of a hull. Panels are whole cells of a grid and never cross the texture's
// edges, so the plating tiles. Per pixel the layout knows its panel and the
// distance to that panel's nearest edge.
//
// Draws (Random): per free cell in row order, a width and a height, 1 raw
// value each.
#pragma once

#include <vector>

class Random;

class PanelLayout
{
public:
    struct Panel
    {
        int x = 0; // pixels, left edge
        int y = 0;
        int width = 0;
        int height = 0;
    };

    // size pixels square in cells x cells grid cells; a panel spans 1 to
    // maxSpan cells each way.
    PanelLayout(int size, int cells, int maxSpan, Random& random);

    const std::vector<Panel>& panels() const { return all; }
    int panelAt(int x, int y) const;
    // Whole pixels from the pixel to its panel's nearest edge pixel: 0 on the rim.
    int edgeDistance(int x, int y) const;

private:
    void fill(const Panel& panel, int index);

    int size;
    std::vector<Panel> all;
    std::vector<int> owner;
    std::vector<int> distance;
};
