// A translucent filled rectangle with a one-pixel outline on top of it, the
// background of panels and groups. Its colours are the palette's border and
// panel colours at construction; a later change of the UI base colour
// reaches it only when its colours are set again. It shows no tooltip.
// Both setters always mark it dirty. Nothing here throws.
// Threads: the main thread only.
#pragma once

#include "Ildermoor/UI/UIElement.h"

#include "Utilities/Color.h"

#include <glm/vec2.hpp>

class Rect;

class UIFrame : public UIElement
{
public:
    explicit UIFrame(const Rect& rect);
    UIFrame(const glm::vec2& lower, const glm::vec2& upper);

    // Draws nothing: no tooltip.
    void renderOverlay() override;
    // The whole cell.
    glm::vec2 getPreferredSize(const Rect& cell) const override;
    // Nothing when hidden; else the background, then the outline, at the
    // frame's layer.
    void render(UIMenu& menu) override;

    void setFrameColor(const Color& color);
    void setBackgroundColor(const Color& color);
    const Color& getFrameColor() const { return frameColor; }
    const Color& getBackgroundColor() const { return backgroundColor; }

private:
    Color frameColor;
    Color backgroundColor;
};
