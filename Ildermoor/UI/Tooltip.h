// The rich information box of items, turrets and notifications: lines of
// three texts with optional icons, and an optional large icon for the whole
// box. Client scripts build it and the HUD draws it beside the mouse.
//
// Layout: the width is 280 while the widest line's texts (left, centre and
// right in "Xolonium" at the line's size and bold, summed) measure under
// 200, else that width + 80; the height is the sum of the line heights. It
// is worked out again on the first size or draw after a change.
//
// Drawing is immediate, on layer 100 above every menu, with the depth test
// and writes off (the z-buffer state is put back afterwards) and alpha
// blending: a ui::backdropColor box with a ui::borderColor frame 10 pixels
// around the content, moved left or up to stay on screen (not past the top
// or left edge), the large icon as a faint watermark and a small copy in the
// bottom-right corner, then each line: its icon (a square of its height),
// then its outlined texts, left (flags 5), centred (0x11) and right (9), in
// the line's box right of the icon. Empty texts and icons are skipped; a
// missing texture draws the renderer's fallback picture. Icons are named by
// scripts: a file that Rendering::getScriptTexture refuses (outside the data
// folder, no regular file, a header claiming too many pixels) is not drawn,
// and its texts keep their place; the refusal is logged once.
//
// Values from scripts reach no undefined conversion: the height sum is kept
// within the int range, a position beyond it moves the box by as much as an
// int holds, and font sizes outside FontCache's range are brought into it.
//
// Units: window pixels, origin at the top left, y downward. Errors: drawing
// without a reachable Rendering throws std::runtime_error; nothing else
// throws. Threads: the main thread only (fonts and GL).
#pragma once

#include "TooltipLine.h"

#include "Scripting/UserObject.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

class BaseTexture;
class Rendering;

class Tooltip : public UserObject
{
public:
    // Appends a copy: later changes of the line do not reach the tooltip.
    void addLine(const TooltipLine& line);
    // Lays the lines out.
    void updateSize();
    // The content's size without the border, laid out first when stale.
    glm::vec2 getSize();
    // The box with the content's top-left corner at the position, kept on screen.
    void draw(const glm::vec2& position);
    // At mouseTooltipPosition.
    void drawMouseTooltip(const glm::vec2& mouse);
    // The mouse position + (10, 35).
    static glm::vec2 mouseTooltipPosition(const glm::vec2& mouse);

    const std::vector<TooltipLine>& getLines() const { return lines; }

    // Texture path of the large icon; empty for none.
    std::string icon;

private:
    float width = 0.0f;
    float height = 0.0f;
    bool layoutStale = true;
    std::vector<TooltipLine> lines;

    static int64_t widthOf(const TooltipLine& line);
    // Keeps the content's rectangle on a screen of the size.
    static void keepOnScreen(glm::vec2& lower, glm::vec2& upper, const glm::vec2& screen);
    // The icon's texture; null for no icon and for a refused file.
    static const BaseTexture* iconTexture(Rendering& rendering, const std::string& path);
    static void drawBox(const glm::vec2& lower, const glm::vec2& upper);
    static void drawWatermark(const glm::vec2& lower, const glm::vec2& upper, const BaseTexture* texture);
    static void drawLine(Rendering& rendering, const TooltipLine& line, const glm::vec2& cursor,
                         const glm::vec2& boxEnd);
};
