// A horizontal value slider: a handle position from 0 (left end) to 1 (right
// end) mapped onto a float range from min to max (min may be the greater),
// value = min + (max - min) x position, snapped to a number of segments when
// set by fraction or dragged. Every change is reported to the callback or,
// without one, to the onValueChanged hook.
//
// Mouse: any button pressed over the slider starts a drag and plays
// "interface/button_click" at 1.0; any release ends it and plays the click
// again when over the slider. While dragging, every update moves the handle
// to the snapped mouse position and reports the value twice (also when it
// did not change and when the mouse left the slider). Wheel and keys do not
// move it; a slider shows no tooltip.
//
// setStep sets segments to the integer part of (min - max) / step, minus 1
// (a quotient within 0.0001 of a whole number counts as that number), so the
// usual min < max gives a negative count: 0.05 to 5 by 0.05 gives -100.
// Snapping takes such a count by its magnitude and no ticks are drawn for it.
// A step that gives no finite count leaves the count alone. With 0 segments
// every fraction snaps to position 0 and no ticks are drawn.
//
// Drawing, at the slider's layer: the track (10 pixels high, centred), the
// handle (6 pixels wide, 5 pixels beyond the rectangle above and below),
// the caption above and the value with its unit and suffix below ("Arial"
// 12, centred, white), and a tick under each segment boundary when they lie
// at least 2 pixels apart. The value is rounded to `decimals` places and
// written as a stream writes a float (6 significant digits).
//
// Units: window pixels, origin at the top left, y downward. Nothing here
// throws. Threads: the main thread only.
#pragma once

#include "Ildermoor/UI/UIElement.h"

#include <functional>
#include <glm/vec2.hpp>
#include <string>

class Rect;

class UISlider : public UIElement
{
public:
    using Callback = std::function<void(float)>;

    // Position 0, no report. The rectangle is stored as given: a container
    // makes it absolute when it adds the slider.
    UISlider(const Rect& rect, float min, float max, int segments, const std::string& caption, Callback callback);
    UISlider(const glm::vec2& lower, const glm::vec2& upper, float min, float max, int segments,
             const std::string& caption);

    // Empty; subclasses override it.
    virtual void onValueChanged(float value);
    // The callback with the value when set, else onValueChanged.
    virtual void notifyValueChanged(float value);

    // Draws nothing: a slider shows no tooltip.
    void renderOverlay() override {}
    // The element's update, then, while dragging, the snapped mouse position
    // and a second report of the value.
    void update() override;
    // The cell's width and a height of 20.
    glm::vec2 getPreferredSize(const Rect& cell) const override;
    void render(UIMenu& menu) override;

    float getValue() const;
    // The position of v in the range, clamped into [0, 1] (0 when min = max
    // or v is not a number), unsnapped; reports the value and marks dirty.
    void setValue(float v);
    // The fraction snapped to the segments (halves away from zero), clamped
    // into [0, 1] (0 when not a number); reports and marks dirty.
    void setFraction(float f);
    // Keep the position, so the value moves with the range; report, dirty.
    void setMin(float value);
    void setMax(float value);
    // Both bounds; no report, position and dirty flag stay.
    void setRange(float newMin, float newMax);
    // Snaps the position to the new grid as setFraction does (one report).
    void setSegments(int value);
    // No snapping, no report; dirty when the count changes.
    void setStep(float step);
    // The texts and flags: dirty when they change; setUnit always marks dirty.
    void setCaption(const std::string& value);
    void setSuffix(const std::string& value);
    void setUnit(const std::string& value);
    void setShowCaption(bool value);
    void setShowSuffix(bool value);
    void setShowValue(bool value);
    void setShowTicks(bool value);
    void setDecimals(int value);

    float getMin() const { return min; }
    float getMax() const { return max; }
    float getPosition() const { return position; }
    int getSegments() const { return segments; }
    bool isDragging() const { return dragging; }
    // What the slider writes below itself: the rounded value, a space and
    // the unit when shown, then a space and the suffix when shown.
    std::string getValueText() const;

protected:
    // Any button: over the slider a drag starts; the result is isMouseOver.
    bool onMouseDown(int button) override;
    // Any button ends the drag.
    void onMouseUp(int button) override;

private:
    Callback callback;
    float min;
    float max;
    float position = 0.0f;
    int segments;
    bool showCaption = true;
    bool showSuffix = true;
    bool showValue = true;
    bool showTicks = true;
    int decimals = 15;
    std::string caption;
    std::string suffix;
    std::string unit;
    bool dragging = false;

    // The position clamped into [0, 1], 0 when not a number; then the report.
    void moveHandleTo(float newPosition);
    float roundedValue() const;
    void renderTrack(UIMenu& menu) const;
    void renderHandle(UIMenu& menu) const;
    void renderTexts(UIMenu& menu) const;
    void renderTicks(UIMenu& menu) const;
};
