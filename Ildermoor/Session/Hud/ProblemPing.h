// An echo that spreads out of a problem icon for 0.35 s: the icon's centre on
// screen, the problem's colour and icon, and its age in seconds.
//
// A plain value; any thread.
#pragma once

#include "Utilities/Color.h"

#include <glm/vec2.hpp>
#include <string>

struct ProblemPing
{
    glm::vec2 position{0.0f};
    Color color;
    float age = 0.0f;
    std::string icon;
};
