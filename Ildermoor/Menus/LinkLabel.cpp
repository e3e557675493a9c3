/*
 * Draws a label as an underlined link whose colour alone carries the hover state, set on mouse
 * enter and leave and reused by render for the underline.
 */
#include "LinkLabel.h"

#include "Ildermoor/Rendering/Text/TextMeasuring.h"
#include "Ildermoor/UI/UIMenu.h"
#include "Utilities/ProcessLauncher.h"

#include <utility>

LinkLabel::LinkLabel(const std::string& text, int flags, int fontSize, const glm::vec2& lower, const glm::vec2& upper,
                     std::string url)
    : UILabel(text, flags, fontSize, lower, upper), url(std::move(url))
{
    setColor(linkColor());
}

void LinkLabel::render(UIMenu& menu)
{
    UILabel::render(menu);
    // The base call cannot tell whether it drew anything, so the flag is tested here; otherwise a
    // hidden label would leave its underline on screen.
    if (hidden)
        return;
    const float width = float(getTextWidth("Xolonium", getText(), getFontSize(), isBold()));
    const float size = float(getFontSize());
    for (float below : {2.0f, 3.0f})
    {
        // At font size 22 the lines lie 24 and 25 pixels below the label's top edge.
        const float y = lower.y + size + below;
        menu.drawLine(glm::vec2(lower.x, y), glm::vec2(lower.x + width, y), getColor(), layer);
    }
}

bool LinkLabel::onMouseDown(int)
{
    if (!isMouseOver())
        return false;
    openInShell(url);
    return true;
}

bool LinkLabel::onMouseEnter()
{
    setColor(hoverColor());
    return true;
}

bool LinkLabel::onMouseLeave()
{
    setColor(linkColor());
    return true;
}
