// The screen marker of one thing the HUD points at: where its brackets go,
// how large they are and in which colour, and whether the point was seen.
//
// Units: window pixels, origin at the top left, y downward. A plain value,
// made fresh whenever it is needed.
#pragma once

#include "Utilities/Color.h"

#include <glm/vec2.hpp>

struct Indicator
{
    glm::vec2 position{0.0f};
    // Side of the bracket square.
    int size = 25;
    Color color;
    // The point lies inside the screen and in front of the camera.
    bool onScreen = false;
    // The point is nearer to the camera than its far distance.
    bool withinFarDistance = false;
};
