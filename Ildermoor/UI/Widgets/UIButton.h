// A clickable button with a caption, or an icon drawn in place of the caption.
//
// A click is a left press on the enabled button followed by a release over
// it; it runs the callback when one is set, else the onPressed hook (whose
// base form only writes a line to the standard output stream). A press of
// another button is taken without sound or click. A disabled button ignores
// the mouse and draws in the disabled colours. Entering plays
// "interface/mouseover" at 0.3, a left press "interface/button_click" at 0.8,
// both through the UIEnvironment.
//
// Every setter marks the button dirty only when the value changes. The face
// is ui::buttonColor, its hover and pressed forms, ui::buttonDisabledColor
// when disabled; the caption is "Xolonium" at the font size, centred and
// wrapped, in ui::textColor (ui::disabledTextColor when disabled); an icon
// is a centred square of the shorter side, tinted by the colour (grey 0.3
// when disabled), and hides the caption. The icon texture comes from the
// reachable Rendering (a missing file gives its fallback picture). Nothing
// here throws. Threads: the main thread only.
#pragma once

#include "Ildermoor/UI/UIElement.h"

#include "Utilities/Color.h"

#include <functional>
#include <glm/vec2.hpp>
#include <string>
#include <utility>

class Rect;

class UIButton : public UIElement
{
public:
    using Callback = std::function<void(UIButton*)>;

    // The rectangle is stored as given: a container makes it absolute when it
    // adds the button.
    UIButton(const std::string& caption, const Rect& rect);
    UIButton(const std::string& caption, const glm::vec2& lower, const glm::vec2& upper);
    UIButton(const std::string& caption, const Rect& rect, Callback callback);
    // No caption; a non-empty tooltip text becomes the element's tooltip (white).
    UIButton(const std::string& icon, const std::string& tooltip, const Rect& rect, Callback callback);

    // A click without callback. The base writes "virtual void
    // UIButton::onPressed() is not overridden" and a line end to the
    // standard output stream.
    virtual void onPressed();

    // The cell's width and a height of 35.
    glm::vec2 getPreferredSize(const Rect& cell) const override;
    // Nothing when hidden; else face, frame and then the icon or the caption.
    void render(UIMenu& menu) override;

    void setColor(const Color& value);
    // Virtual: a button that takes its menu's priority gives it up when disabled.
    virtual void setEnabled(bool value);
    void setFontSize(int value);
    void setBold(bool value);
    void setCaption(const std::string& value);
    void setIcon(const std::string& value);
    void setCallback(Callback value) { callback = std::move(value); }

    const std::string& getCaption() const { return caption; }
    const std::string& getIcon() const { return icon; }
    const Color& getColor() const { return color; }
    int getFontSize() const { return fontSize; }
    bool isBold() const { return bold; }
    bool isEnabled() const { return enabled; }
    bool isHovered() const { return hovered; }
    bool isPressed() const { return pressed; }

protected:
    // Returns the enabled flag; only an enabled button hovers.
    bool onMouseEnter() override;
    bool onMouseLeave() override;
    // False when disabled or not over the button; true for any other press,
    // which only the left button (1) turns into a pressed button.
    bool onMouseDown(int button) override;
    // Any button: a release over a pressed button clicks; pressed is cleared in every case.
    void onMouseUp(int button) override;

private:
    Callback callback;
    std::string caption;
    std::string icon;
    Color color = Color(1.0f, 1.0f, 1.0f);
    int fontSize = 20;
    bool bold = false;
    bool hovered = false;
    bool pressed = false;
    bool enabled = true;

    Color faceColor() const;
    void renderCaption(UIMenu& menu) const;
    void renderIcon(UIMenu& menu) const;
};
