// One line of a rich tooltip: a left-aligned, a centred and a right-aligned
// text, each with its own colour, bold and italic, and an optional small icon
// at the line's start. Client scripts make and fill lines and hand copies to
// a Tooltip.
//
// height is the line's height in pixels (0 takes no space; texts taller than
// the line overlap the next one), fontSize the texts' pixel size; both 0 by
// default. extraColor is kept for scripts and not drawn. A plain value.
// Threads: the thread of its script (the main thread when drawn).
#pragma once

#include "Scripting/UserObject.h"
#include "Utilities/Color.h"

#include <string>

class TooltipLine : public UserObject
{
public:
    TooltipLine() = default;
    TooltipLine(int height, int fontSize) : height(height), fontSize(fontSize) {}

    bool leftBold = false;
    bool leftItalic = false;
    Color leftColor = Color(255, 255, 255);
    std::string leftText;
    bool rightBold = false;
    bool rightItalic = false;
    Color rightColor = Color(255, 255, 255);
    std::string rightText;
    bool centerBold = false;
    bool centerItalic = false;
    Color centerColor = Color(255, 255, 255);
    std::string centerText;
    // Texture path; empty for none.
    std::string icon;
    Color iconColor;
    Color extraColor;
    int height = 0;
    int fontSize = 0;
};
