/*
 * Shows a text with its own font size, style, colour and alignment. The constructors all end in
 * the one that takes flags, which also picks the palette's text colour. Later changes go through
 * one helper that compares before it stores, and render reads the fields afresh each time.
 */
#include "UILabel.h"

#include "Ildermoor/UI/UIMenu.h"
#include "Ildermoor/UI/UIPalette.h"

#include "Ildermoor/Rendering/Text/TextAlignment.h"
#include "Utilities/Rect.h"

namespace
{

const char* const labelFontName = "Xolonium";
constexpr float labelPreferredHeight = 25.0f;

} // namespace

UILabel::UILabel(const std::string& text, int fontSize, const glm::vec2& lower, const glm::vec2& upper)
    : UILabel(text, TextAlignment::Top | TextAlignment::Left, fontSize, lower, upper)
{
}

UILabel::UILabel(const std::string& text, int fontSize, const Rect& rect)
    : UILabel(text, fontSize, rect.lower, rect.upper)
{
}

UILabel::UILabel(const std::string& text, int flags, int fontSize, const glm::vec2& lower, const glm::vec2& upper)
    : UIElement(lower, upper), flags(flags), fontSize(fontSize), text(text), color(ui::textColor())
{
}

glm::vec2 UILabel::getPreferredSize(const Rect& cell) const
{
    return glm::vec2(cell.upper.x - cell.lower.x, labelPreferredHeight);
}

void UILabel::render(UIMenu& menu)
{
    if (hidden)
        return;
    menu.setFont(labelFontName, fontSize, bold, italic);
    // WordWrap is added only for this call, so getAlignment returns the flags without it.
    menu.drawTextWithShadow(text, lower, upper, flags | TextAlignment::WordWrap, color, layer);
}

// Both parameters share one type, so the value must have exactly the field's type, and that type
// needs an == operator.
template <typename Value> void UILabel::change(Value& field, const Value& value)
{
    if (field == value)
        return;
    field = value;
    dirty = true;
}

void UILabel::setText(const std::string& value)
{
    change(text, value);
}

void UILabel::setFontSize(int value)
{
    change(fontSize, value);
}

void UILabel::setBold(bool value)
{
    change(bold, value);
}

void UILabel::setItalic(bool value)
{
    change(italic, value);
}

void UILabel::setColor(const Color& value)
{
    change(color, value);
}

void UILabel::setAlignment(int value)
{
    change(flags, value);
}

void UILabel::alignTopLeft()
{
    setAlignment(TextAlignment::Top | TextAlignment::Left);
}

void UILabel::alignTopRight()
{
    setAlignment(TextAlignment::Top | TextAlignment::Right);
}

void UILabel::alignTopCenter()
{
    setAlignment(TextAlignment::Top | TextAlignment::Center);
}

// Center is a single bit for both axes: with Left it stands for the vertical middle, with Top in
// alignTopCenter for the horizontal one.
void UILabel::alignMiddleLeft()
{
    setAlignment(TextAlignment::Center | TextAlignment::Left);
}

void UILabel::alignMiddleRight()
{
    setAlignment(TextAlignment::Center | TextAlignment::Right);
}

void UILabel::alignBottomLeft()
{
    setAlignment(TextAlignment::Bottom | TextAlignment::Left);
}

void UILabel::alignBottomRight()
{
    setAlignment(TextAlignment::Bottom | TextAlignment::Right);
}

void UILabel::alignBottomCenter()
{
    setAlignment(TextAlignment::Bottom | TextAlignment::Center);
}

// Replaces the whole alignment, the vertical part included: a label at bottom right (10) becomes
// 17 or 5, and false does not bring the 10 back.
void UILabel::setCentered(bool centered)
{
    if (centered)
        alignTopCenter();
    else
        alignTopLeft();
}
