// A borderless picture button that grows while the mouse is over it.
//
// It reacts only while enabled and while the mouse cursor is shown (the
// UIEnvironment's isCursorShown: not while the mouse steers the craft): a
// press of any mouse button over it runs the callback when one is set, else
// the onPressed hook. Highlighted (hovered, enabled, cursor shown; checked
// every frame in update) the picture grows by 5 pixels on every side and is
// drawn one layer higher. The picture is the icon's texture, from the
// reachable Rendering (a missing file gives its fallback picture), tinted by
// the colour, grey 0.3 when disabled. No sound, no face, no frame. Setters
// mark the button dirty only on a change. Nothing here throws.
// Threads: the main thread only.
#pragma once

#include "Ildermoor/UI/UIElement.h"

#include "Utilities/Color.h"

#include <functional>
#include <glm/vec2.hpp>
#include <string>

class Rect;

class UIIconButton : public UIElement
{
public:
    using Callback = std::function<void(UIIconButton&)>;

    UIIconButton(const Rect& rect, const std::string& icon, Callback callback);
    UIIconButton(const glm::vec2& lower, const glm::vec2& upper, const std::string& icon, Callback callback);

    // A press without callback; empty in the base.
    virtual void onPressed();

    // The element's update, then the highlight.
    void update() override;
    // Always 40 x 40.
    glm::vec2 getPreferredSize(const Rect& cell) const override;
    void render(UIMenu& menu) override;

    void setEnabled(bool value);
    void setColor(const Color& value);
    void setIcon(const std::string& value);

    bool isEnabled() const { return enabled; }
    bool isHighlighted() const { return highlighted; }
    const std::string& getIcon() const { return icon; }

protected:
    bool onMouseDown(int button) override;

private:
    Callback callback;
    bool enabled = true;
    std::string icon;
    Color color = Color(1.0f, 1.0f, 1.0f);
    bool highlighted = false;

    bool reacts() const;
};
