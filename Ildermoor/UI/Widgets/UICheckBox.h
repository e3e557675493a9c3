// A caption beside a 20 x 20 box that is on or off.
//
// A press of any mouse button anywhere on the element (caption included)
// toggles it, reports the new state (the callback when set, else the
// onToggled hook) and plays "interface/checkbox" at 0.7; entering plays
// "interface/mouseover" at 0.3. setChecked reports also when the state stays
// the same; setCheckedQuietly never reports. The box sits at the right end
// (the default) or at the left end, 20 x 20 whatever the element's height;
// the caption fills the rest, "Xolonium" at the font size, left aligned,
// vertically centred and wrapped. Setters mark the box dirty only on a
// change (the state: only while shown). A check box has no enabled flag.
// Nothing here throws. Threads: the main thread only.
#pragma once

#include "Ildermoor/UI/UIElement.h"

#include <functional>
#include <glm/vec2.hpp>
#include <string>

class Rect;

class UICheckBox : public UIElement
{
public:
    using Callback = std::function<void(UICheckBox&, bool)>;

    // Off, no callback.
    UICheckBox(const std::string& caption, const glm::vec2& lower, const glm::vec2& upper);
    UICheckBox(const std::string& caption, const Rect& rect, Callback callback);

    // A change of state without callback; empty in the base.
    virtual void onToggled(bool checked);

    // The cell's width and a height of 20.
    glm::vec2 getPreferredSize(const Rect& cell) const override;
    // Nothing when hidden; else the box, its mark when on, and the caption.
    void render(UIMenu& menu) override;

    // Stores the state and reports it, also when it did not change.
    void setChecked(bool value);
    void check() { setChecked(true); }
    void uncheck() { setChecked(false); }
    void setCheckedQuietly(bool value);
    void setCaption(const std::string& value);
    void setFontSize(int value);
    void setBold(bool value);
    void setItalic(bool value);
    void setBoxOnRight(bool value);
    void setCallback(Callback value);

    bool isChecked() const { return state; }
    bool isHovered() const { return hovered; }
    const std::string& getCaption() const { return caption; }
    int getFontSize() const { return fontSize; }
    bool isBoxOnRight() const { return boxOnRight; }
    // From (upper.x - 20, lower.y) with the box on the right, else from lower; 20 x 20.
    Rect getBoxRect() const;

protected:
    bool onMouseDown(int button) override;
    bool onMouseEnter() override;
    bool onMouseLeave() override;

private:
    Callback callback;
    std::string caption;
    bool bold = false;
    bool italic = false;
    int fontSize = 14;
    bool boxOnRight = true;
    bool hovered = false;
    bool state = false;

    // Marks dirty when the state changes while shown.
    void storeState(bool value);
    void notifyToggled();
};
