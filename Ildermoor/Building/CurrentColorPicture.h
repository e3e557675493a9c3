// The picture of the current building colour in the building tools window.
//
// For now a placeholder under its final name that keeps the colour it was
// given and records every setColor call, in order.
//
// Threads: the main thread only.
#pragma once

#include "Utilities/Color.h"

#include <vector>

class CurrentColorPicture
{
public:
    void setColor(const Color& value)
    {
        color = value;
        colorsSet.push_back(value);
    }

    Color getColor() const { return color; }
    const std::vector<Color>& getColorsSet() const { return colorsSet; }

private:
    Color color = Color(0u);
    std::vector<Color> colorsSet;
};
