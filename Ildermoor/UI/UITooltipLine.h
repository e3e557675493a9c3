// One line of an element's tooltip: its style, colour and text.
// A plain value; any thread.
#pragma once

#include "Utilities/Color.h"

#include <string>

struct UITooltipLine
{
    bool bold = false;
    bool italic = false;
    Color color = Color(255, 255, 255);
    std::string text;
};
