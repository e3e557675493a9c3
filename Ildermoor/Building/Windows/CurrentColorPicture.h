// The picture of the current building colour in the building tools window:
// a framed swatch of its own 30 x 30 texture whose tooltip names the colour.
// A click on it takes up the colour brush.
//
// The colour 0x00000000 means no colour; the picture starts with it and an
// invitation to click. Threads: the main thread only; GL names owned: the
// swatch texture (through UIPicture).
#pragma once

#include "Ildermoor/UI/Widgets/UIPicture.h"
#include "Utilities/Color.h"

class Rect;
class Session;

class CurrentColorPicture final : public UIPicture
{
public:
    CurrentColorPicture(Session* session, const Rect& rect);

    // Makes the colour the current one: the tooltip reads "Paint Blocks
    // [<name>]" ("No color selected" for no colour, empty brackets for a
    // colour without a name) and the swatch is painted anew.
    void fill(const Color& value) override;
    void setCurrentColor(const Color& value) { fill(value); }

    Color getCurrentColor() const { return currentColor; }

protected:
    // Handled exactly when the mouse is over the picture.
    bool onMouseDown(int button) override;

private:
    Session* session;
    Color currentColor = Color(0u);
};
