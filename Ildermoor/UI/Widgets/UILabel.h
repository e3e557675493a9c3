// A piece of text in its rectangle, drawn with a one-pixel drop shadow and
// always word-wrapped to the rectangle's width, in "Xolonium" of its size.
//
// Alignment flags are TextAlignment's (1 top, 2 bottom, 4 left, 8 right,
// 0x10 centre); 5, top left, unless given. Every setter marks the label
// dirty only when the value changes. Input and tooltip are the element's.
// Nothing here throws. Threads: the main thread only.
#pragma once

#include "Ildermoor/UI/UIElement.h"

#include "Utilities/Color.h"

#include <glm/vec2.hpp>
#include <string>

class Rect;

class UILabel : public UIElement
{
public:
    // Text in UTF-8, size in pixels; bold and italic off, ui::textColor.
    UILabel(const std::string& text, int fontSize, const glm::vec2& lower, const glm::vec2& upper);
    UILabel(const std::string& text, int fontSize, const Rect& rect);
    UILabel(const std::string& text, int flags, int fontSize, const glm::vec2& lower, const glm::vec2& upper);

    // The cell's width and a height of 25.
    glm::vec2 getPreferredSize(const Rect& cell) const override;
    // Nothing when hidden; else the font, then the text with its shadow at
    // the label's layer, wrapped whatever the flags say.
    void render(UIMenu& menu) override;

    void setText(const std::string& value);
    void setFontSize(int value);
    void setBold(bool value);
    void setItalic(bool value);
    void setColor(const Color& value);
    void setAlignment(int value);
    void alignTopLeft();      // 5
    void alignTopRight();     // 9
    void alignTopCenter();    // 17
    void alignMiddleLeft();   // 20
    void alignMiddleRight();  // 24
    void alignBottomLeft();   // 6
    void alignBottomRight();  // 10
    void alignBottomCenter(); // 18
    // 17 when true, 5 when false.
    void setCentered(bool centered);

    const std::string& getText() const { return text; }
    int getFontSize() const { return fontSize; }
    bool isBold() const { return bold; }
    bool isItalic() const { return italic; }
    const Color& getColor() const { return color; }
    int getAlignment() const { return flags; }

private:
    int flags;
    int fontSize;
    std::string text;
    bool bold = false;
    bool italic = false;
    Color color;

    // Stores the value and marks the label dirty when it differs.
    template <typename Value> void change(Value& field, const Value& value);
};
