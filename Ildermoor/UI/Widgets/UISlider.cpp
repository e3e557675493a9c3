/*
 * Maps a handle position between 0 and 1 onto a value range and draws it as a track, handle, texts
 * and ticks. The position is the stored state, and getValue derives the value from it on demand.
 * Setters that place the handle or report a new value end in moveHandleTo, which clamps, reports
 * and marks dirty; setRange and setStep bypass it. A press only raises the dragging flag, and
 * update then follows the mouse through setFraction until the release.
 */
#include "UISlider.h"

#include "Ildermoor/UI/UIChange.h"
#include "Ildermoor/UI/UIEnvironment.h"
#include "Ildermoor/UI/UIMenu.h"
#include "Ildermoor/UI/UIPalette.h"

#include "Ildermoor/Rendering/Text/TextAlignment.h"
#include "Utilities/Rect.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <sstream>
#include <utility>

namespace
{

const char* const sliderFontName = "Arial";
constexpr int sliderFontSize = 12;
constexpr float sliderPreferredHeight = 20.0f;
constexpr float sliderClickVolume = 1.0f;
// The track's half height, the handle's half width and how far it reaches
// beyond the rectangle.
constexpr float sliderTrackHalfHeight = 5.0f;
constexpr float sliderHandleHalfWidth = 3.0f;
constexpr float sliderHandleOverhang = 5.0f;
// The translucent handle is filled this many times over, which deepens it.
constexpr int sliderHandleFills = 5;
constexpr float sliderTickLength = 3.0f;
constexpr float sliderNarrowestTickStep = 2.0f;
// A step quotient this close to a whole number counts as that number.
constexpr double sliderStepTolerance = 0.0001;
const Color sliderTextWhite(255, 255, 255);
const Color sliderTickGrey(0.6f, 0.6f, 0.6f);

void playSliderClick()
{
    UIEnvironment::get().playSound("interface/button_click", sliderClickVolume);
}

} // namespace

UISlider::UISlider(const Rect& rect, float min, float max, int segments, const std::string& caption, Callback callback)
    : UIElement(rect.lower, rect.upper), callback(std::move(callback)), min(min), max(max), segments(segments),
      caption(caption)
{
}

// Leaves the callback empty, so reports go to onValueChanged, which a subclass overrides.
UISlider::UISlider(const glm::vec2& lower, const glm::vec2& upper, float min, float max, int segments,
                   const std::string& caption)
    : UIElement(lower, upper), min(min), max(max), segments(segments), caption(caption)
{
}

void UISlider::onValueChanged(float)
{
}

// The callback replaces the hook rather than adding to it: with a callback set, an overridden
// onValueChanged is not called from here.
void UISlider::notifyValueChanged(float value)
{
    if (callback)
        callback(value);
    else
        onValueChanged(value);
}

float UISlider::getValue() const
{
    // Example: a range from 10 to 20 at position 0.25 gives 12.5; with min 20 and max 10 the same
    // position gives 17.5.
    return min + (max - min) * position;
}

void UISlider::moveHandleTo(float newPosition)
{
    // The test for NaN comes first because clamp's comparisons are false for it and would let it
    // through.
    position = std::isnan(newPosition) ? 0.0f : std::clamp(newPosition, 0.0f, 1.0f);
    // The position is already stored, so a callback that asks getValue sees the value being
    // reported.
    notifyValueChanged(getValue());
    setDirty(true);
}

// A reversed range works as well, as both differences change sign: min 10, max 0 and v 4 give -6 /
// -10 = 0.6.
void UISlider::setValue(float v)
{
    // An empty range has one place: the left end.
    moveHandleTo(min == max ? 0.0f : (v - min) / (max - min));
}

void UISlider::setFraction(float f)
{
    // A negative count (from setStep) snaps as its magnitude: rounding
    // halves away from zero is symmetric. 0 segments give 0 / 0.
    const float count = float(segments);
    // Example: with 4 segments a fraction of 0.6 becomes 2.4, rounds to 2 and lands at 0.5. The
    // NaN of 0 segments becomes position 0 in moveHandleTo.
    moveHandleTo(std::round(f * count) / count);
}

void UISlider::setMin(float value)
{
    min = value;
    // Moves nothing, but reports the value that the same position now stands for: 0 to 10 at 0.5
    // is 5, and after setMin(4) it is 7.
    moveHandleTo(position);
}

void UISlider::setMax(float value)
{
    max = value;
    moveHandleTo(position);
}

// The value shifts with the range without a report, so a caller that needs the new value has to
// read getValue.
void UISlider::setRange(float newMin, float newMax)
{
    min = newMin;
    max = newMax;
}

void UISlider::setSegments(int value)
{
    segments = value;
    // Snaps the current position to the new grid: 0.3 with 4 segments becomes 1.2, rounds to 1 and
    // moves to 0.25.
    setFraction(position);
}

void UISlider::setStep(float step)
{
    // Float division leaves 4.95 / 0.05 at 98.99999: take the whole number meant.
    double quotient = double((min - max) / step);
    // The cast below cuts towards zero, so without this a quotient of -98.99999 would count as -98
    // instead of -99.
    if (std::abs(quotient - std::round(quotient)) < sliderStepTolerance)
        quotient = std::round(quotient);
    // A step of 0 gives an infinity or NaN, and casting a number outside int's range is undefined.
    // The bound also leaves room for the subtraction below.
    if (!std::isfinite(quotient) || std::abs(quotient) >= double(INT_MAX))
        return;
    const int count = int(quotient) - 1;
    changeMarkingDirty(*this, segments, count);
}

void UISlider::setCaption(const std::string& value)
{
    changeMarkingDirty(*this, caption, value);
}

void UISlider::setSuffix(const std::string& value)
{
    changeMarkingDirty(*this, suffix, value);
}

void UISlider::setUnit(const std::string& value)
{
    unit = value;
    setDirty(true);
}

void UISlider::setShowCaption(bool value)
{
    changeMarkingDirty(*this, showCaption, value);
}

void UISlider::setShowSuffix(bool value)
{
    changeMarkingDirty(*this, showSuffix, value);
}

void UISlider::setShowValue(bool value)
{
    changeMarkingDirty(*this, showValue, value);
}

void UISlider::setShowTicks(bool value)
{
    changeMarkingDirty(*this, showTicks, value);
}

void UISlider::setDecimals(int value)
{
    changeMarkingDirty(*this, decimals, value);
}

glm::vec2 UISlider::getPreferredSize(const Rect& cell) const
{
    return glm::vec2(cell.upper.x - cell.lower.x, sliderPreferredHeight);
}

bool UISlider::onMouseDown(int)
{
    if (!isMouseOver())
        return false;
    // Dirty: the handle takes the hover colour.
    changeMarkingDirty(*this, dragging, true);
    playSliderClick();
    return true;
}

// The click depends on where the mouse is, not on the drag: a release elsewhere ends the drag
// silently.
void UISlider::onMouseUp(int)
{
    changeMarkingDirty(*this, dragging, false);
    if (isMouseOver())
        playSliderClick();
}

void UISlider::update()
{
    UIElement::update();
    if (!dragging)
        return;
    // A mouse beyond either end gives a fraction outside 0 to 1, which holds the handle at that
    // end. Example: 57 pixels into a slider 200 wide is 0.285, which 10 segments snap to 0.3.
    setFraction((mousePosition.x - lower.x) / (upper.x - lower.x));
    notifyValueChanged(getValue());
}

float UISlider::roundedValue() const
{
    const double value = double(getValue());
    // With 2 decimals 3.14159 becomes 314.159, then 314, then 3.14. A very large decimals makes
    // the scale infinite and the result NaN, which the last line replaces by the unrounded value.
    const double scale = std::pow(10.0, double(decimals));
    const double rounded = std::round(value * scale) / scale;
    // Beyond the range of a double the value is as precise as it gets.
    return std::isfinite(rounded) ? float(rounded) : float(value);
}

std::string UISlider::getValueText() const
{
    std::ostringstream text;
    // The space is written even when the unit is empty. Value 5, unit "m" and suffix "max" give "5
    // m max".
    if (showValue)
        text << roundedValue() << ' ' << unit;
    if (showSuffix)
        text << ' ' << suffix;
    return text.str();
}

void UISlider::render(UIMenu& menu)
{
    if (hidden)
        return;
    renderTrack(menu);
    renderHandle(menu);
    renderTexts(menu);
    if (showTicks)
        renderTicks(menu);
}

void UISlider::renderTrack(UIMenu& menu) const
{
    // The track's height does not follow the rectangle's: from y 100 to 120 the centre is 110 and
    // the track runs from 105 to 115.
    const float centerY = lower.y + (upper.y - lower.y) * 0.5f;
    const glm::vec2 trackLower(lower.x, centerY - sliderTrackHalfHeight);
    const glm::vec2 trackUpper(upper.x, centerY + sliderTrackHalfHeight);
    menu.fillRect(trackLower, trackUpper, ui::buttonColor(), layer);
    menu.drawFrame(trackLower, trackUpper, ui::borderColor(), layer);
}

void UISlider::renderHandle(UIMenu& menu) const
{
    // The handle is centred on the position, so at either end half its width lies outside the
    // rectangle.
    const float handleX = lower.x + (upper.x - lower.x) * position;
    const glm::vec2 handleLower(handleX - sliderHandleHalfWidth, lower.y - sliderHandleOverhang);
    const glm::vec2 handleUpper(handleX + sliderHandleHalfWidth, upper.y + sliderHandleOverhang);
    const Color fill = dragging ? ui::buttonHoverColor() : ui::buttonColor();
    for (int i = 0; i < sliderHandleFills; ++i)
        menu.fillRect(handleLower, handleUpper, fill, layer);
    menu.drawFrame(handleLower, handleUpper, ui::borderColor(), layer);
}

void UISlider::renderTexts(UIMenu& menu) const
{
    const float centerY = lower.y + (upper.y - lower.y) * 0.5f;
    // The caption's box is centred on the line 2.5 pixels above the rectangle.
    if (showCaption)
    {
        // For a rectangle from y 100 to 120 the box runs from 63 to 132, centre 97.5; the
        // rectangle's height cancels out of the centre.
        menu.setFont(sliderFontName, sliderFontSize, false, false);
        menu.drawText(caption, glm::vec2(lower.x, 2.0f * lower.y - upper.y - 17.0f),
                      glm::vec2(upper.x, upper.y + 12.0f), TextAlignment::Center, sliderTextWhite, layer);
    }
    if (showValue || showSuffix)
    {
        menu.setFont(sliderFontName, sliderFontSize, false, false);
        menu.drawText(getValueText(), glm::vec2(lower.x, centerY + 11.0f), glm::vec2(upper.x, upper.y + 12.0f),
                      TextAlignment::Center, sliderTextWhite, layer);
    }
}

void UISlider::renderTicks(UIMenu& menu) const
{
    // A negative count (from setStep) and 0 segments draw none.
    if (segments <= 0)
        return;
    // The count is positive here, so the division is defined. A slider 200 wide has ticks 4 pixels
    // apart with 50 segments, but none with 150, where they would be 1.33 apart.
    const float step = (upper.x - lower.x) / float(segments);
    if (step < sliderNarrowestTickStep)
        return;
    // Inclusive, as n segments have n + 1 boundaries counting both ends.
    for (int i = 0; i <= segments; ++i)
    {
        const float x = lower.x + float(i) * step;
        menu.drawLine(glm::vec2(x, upper.y), glm::vec2(x, upper.y + sliderTickLength), sliderTickGrey, layer);
    }
}
