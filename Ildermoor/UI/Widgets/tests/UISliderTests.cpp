/*
 * Checks UISlider from its stored state to its pixels. The slider keeps a position between 0 and 1
 * and derives its value from that and the range, so changing an end of the range changes the
 * value. Fractions snap to the segments, values do not, and results go to the callback or, without
 * one, to onValueChanged. A drag begins with a press and moves the slider in update, until a
 * release. The drawing tests place the slider in a menu and examine its layer batch or the
 * finished picture.
 */
#include "Ildermoor/UI/tests/MenuTesting.h"
#include "Ildermoor/UI/tests/UITesting.h"
#include "Ildermoor/UI/tests/WidgetTesting.h"

#include "Ildermoor/Rendering/Text/FontCache.h"
#include "Ildermoor/UI/UIMenu.h"
#include "Ildermoor/UI/UIPalette.h"
#include "Ildermoor/UI/Widgets/UISlider.h"
#include "Utilities/Rect.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <gtest/gtest.h>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace
{

// A slider from (0, 0) to (200, 20) whose reports are written into a list.
struct ReportingSlider
{
    // Declared before the slider, so the list already exists while the slider is constructed and
    // is still there when it is destroyed.
    std::vector<float> reports;
    UISlider slider;

    // The callback captures this, so the object must stay where it was built: a copied or moved
    // one would still report into the first object's list.
    ReportingSlider(float min, float max, int segments)
        : slider(rectFrom(0, 0, 200, 20), min, max, segments, "Volume",
                 [this](float value) { reports.push_back(value); })
    {
    }
};

// Tells the tick marks apart from other lines in the slider's layer.
const Color sliderTestTickGrey(0.6f, 0.6f, 0.6f);

} // namespace

// Each case names the position, the value and the full list of reports, so that an extra report
// fails as surely as a missing one.
TEST(UISlider, SettersPlaceTheHandleAndReportTheResultingValue)
{
    const float notANumber = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        const char* name;
        float min;
        float max;
        int segments;
        std::function<void(UISlider&)> action;
        float position;
        float value;
        // One report each, of these values; none when empty.
        std::vector<float> reports;
    };
    // Position is (value - min) / (max - min), limited to 0 to 1. For the range 10 to 0, value 2.5
    // gives -7.5 / -10 = 0.75, while 20 gives -1, which is held at 0 and so reads as 10. An empty
    // range, 0 segments or something that is not a number all end at position 0, the minimum. A
    // value of 37.5 on 4 segments stays at 0.375 because setValue does not snap.
    const Case cases[] = {
        // 37.5 rounds away from zero.
        {"fraction snapped", 0, 100, 100, [](UISlider& s) { s.setFraction(0.375f); }, 0.38f, 38, {38}},
        {"fraction above 1", 0, 100, 100, [](UISlider& s) { s.setFraction(1.2f); }, 1, 100, {100}},
        {"fraction below 0", 0, 100, 100, [](UISlider& s) { s.setFraction(-0.3f); }, 0, 0, {0}},
        {"fraction not a number", 0, 100, 100, [&](UISlider& s) { s.setFraction(notANumber); }, 0, 0, {0}},
        {"0 segments", 0, 100, 0, [](UISlider& s) { s.setFraction(0.7f); }, 0, 0, {0}},
        {"value, not snapped", 0, 100, 4, [](UISlider& s) { s.setValue(37.5f); }, 0.375f, 37.5f, {37.5f}},
        {"backward range", 10, 0, 100, [](UISlider& s) { s.setValue(2.5f); }, 0.75f, 2.5f, {2.5f}},
        {"backward range, beyond", 10, 0, 100, [](UISlider& s) { s.setValue(20); }, 0, 10, {10}},
        {"empty range", 5, 5, 100, [](UISlider& s) { s.setValue(7); }, 0, 5, {5}},
        {"value not a number", 0, 100, 100, [&](UISlider& s) { s.setValue(notANumber); }, 0, 0, {0}},
        {"max moves the value along",
         0,
         100,
         100,
         [](UISlider& s)
         {
             s.setValue(50);
             // The position stays at 0.5, so the value becomes 0.5 x 200 = 100, and that is
             // reported.
             s.setMax(200);
         },
         0.5f,
         100,
         {50, 100}},
        {"min the same way",
         0,
         100,
         100,
         [](UISlider& s)
         {
             s.setValue(50);
             // Half-way between 50 and 100 is 75.
             s.setMin(50);
         },
         0.5f,
         75,
         {50, 75}},
        {"range: no report", 0, 100, 100, [](UISlider& s) { s.setRange(-100, 100); }, 0, -100, {}},
        {"segments snap the position",
         0,
         100,
         100,
         [](UISlider& s)
         {
             s.setValue(37.5f);
             // 0.375 x 4 is 1.5, which rounds to 2; 2 of 4 segments is position 0.5.
             s.setSegments(4);
         },
         0.5f,
         50,
         {37.5f, 50}},
        // A negative count (setStep) snaps as its magnitude.
        {"step, then a fraction",
         0.05f,
         5,
         10,
         [](UISlider& s)
         {
             s.setStep(0.05f);
             // setStep itself reports nothing, so the one expected report is from here. 37.5 of
             // 100 rounds to 38 and the value is 0.05 + 4.95 x 0.38, about 1.931.
             s.setFraction(0.375f);
         },
         0.38f,
         0.05f + 4.95f * 0.38f,
         {0.05f + 4.95f * 0.38f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ReportingSlider reporting(c.min, c.max, c.segments);
        c.action(reporting.slider);
        EXPECT_FLOAT_EQ(reporting.slider.getPosition(), c.position);
        EXPECT_FLOAT_EQ(reporting.slider.getValue(), c.value);
        // A fatal check, because the loop below indexes both lists by the expected count.
        ASSERT_EQ(reporting.reports.size(), c.reports.size());
        for (size_t i = 0; i < c.reports.size(); ++i)
            EXPECT_FLOAT_EQ(reporting.reports[i], c.reports[i]);
    }
}

// setStep stores a count but leaves position, value and reports alone; snapping waits for a later
// setter.
TEST(UISlider, AStepGivesTheNegativeSegmentCountOfItsFormulaWithoutSnapping)
{
    struct Case
    {
        float min;
        float max;
        float step;
        int segments;
    };
    // The count is (min - max) / step cut toward zero, less 1. From 0 to 100 by 10 that is -10 - 1
    // = -11, and from 10 down to 0 by 2.5 it is 4 - 1 = 3. A step of 0 allows no division and
    // keeps the old count.
    const Case cases[] = {
        {0.05f, 5.0f, 0.05f, -100},                          // 4.95 / 0.05 comes out at 98.99999 in floats
        {0.0f, 100.0f, 10.0f, -11}, {0.0f, 10.0f, 3.0f, -4}, // -3.33 cut to -3
        {10.0f, 0.0f, 2.5f, 3},                              // a backward range counts upward
        {0.0f, 10.0f, 0.0f, 100},                            // no count: left alone
        {5.0f, 5.0f, 0.0f, 100},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.min << " to " << c.max << " by " << c.step);
        ReportingSlider reporting(c.min, c.max, 100);
        // A quarter lies between the marks of 11 or 3 segments, so snapping would move it visibly
        // in those cases, for example to 3/11 or 1/3.
        reporting.slider.setFraction(0.25f);
        // setFraction has just reported and marked the slider dirty; both traces are cleared so
        // that what follows comes from setStep.
        reporting.reports.clear();
        reporting.slider.setDirty(false);
        reporting.slider.setStep(c.step);
        EXPECT_EQ(reporting.slider.getSegments(), c.segments);
        // 100 is the count the slider was built with, so any other result means a change, and the
        // slider must then be dirty.
        EXPECT_EQ(reporting.slider.isDirty(), c.segments != 100);
        EXPECT_FLOAT_EQ(reporting.slider.getPosition(), 0.25f) << "not snapped";
        EXPECT_TRUE(reporting.reports.empty());
    }
}

TEST(UISlider, WithoutCallbackTheHookHearsTheValue)
{
    // Inherits the constructors and uses the one without a callback, which leaves onValueChanged
    // to receive the value.
    struct Hearing : UISlider
    {
        using UISlider::UISlider;
        std::vector<float> heard;
        void onValueChanged(float value) override { heard.push_back(value); }
    } slider(glm::vec2(0.0f), glm::vec2(100.0f, 20.0f), 0.0f, 10.0f, 10, "Gain");
    EXPECT_EQ(slider.getValue(), 0.0f) << "position 0, no report at construction";
    EXPECT_TRUE(slider.heard.empty());
    slider.setValue(4.0f);
    EXPECT_EQ(slider.heard, std::vector<float>{4.0f});
    // The width comes from the offered area, 310 - 10, and the height stays the slider's own 20.
    EXPECT_EQ(slider.getPreferredSize(rectFrom(10, 0, 310, 500)), glm::vec2(300.0f, 20.0f));
}

// One slider goes through the whole list, so the rows depend on their order: each "shown" row
// repeats the starting state and the "hidden" row after it changes that. New rows must fit the
// state left by those above.
TEST(UISlider, SettersOfTextsAndFlagsMarkDirtyOnlyOnAChangeButTheUnitAlways)
{
    ReportingSlider reporting(0.0f, 100.0f, 100);
    UISlider& slider = reporting.slider;
    struct Case
    {
        const char* step;
        std::function<void()> action;
        bool dirty;
    };
    const Case cases[] = {
        {"the same caption", [&] { slider.setCaption("Volume"); }, false},
        {"another caption", [&] { slider.setCaption("Music"); }, true},
        {"no suffix", [&] { slider.setSuffix(""); }, false},
        {"a suffix", [&] { slider.setSuffix("x"); }, true},
        {"the same unit", [&] { slider.setUnit(""); }, true},
        {"caption shown", [&] { slider.setShowCaption(true); }, false},
        {"caption hidden", [&] { slider.setShowCaption(false); }, true},
        {"suffix shown", [&] { slider.setShowSuffix(true); }, false},
        {"suffix hidden", [&] { slider.setShowSuffix(false); }, true},
        {"value shown", [&] { slider.setShowValue(true); }, false},
        {"value hidden", [&] { slider.setShowValue(false); }, true},
        {"ticks shown", [&] { slider.setShowTicks(true); }, false},
        {"ticks hidden", [&] { slider.setShowTicks(false); }, true},
        {"15 decimals", [&] { slider.setDecimals(15); }, false},
        {"1 decimal", [&] { slider.setDecimals(1); }, true},
        {"a range", [&] { slider.setRange(0.0f, 50.0f); }, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.step);
        // Clears what the previous row left, so the flag tells about this action alone.
        slider.setDirty(false);
        c.action();
        EXPECT_EQ(slider.isDirty(), c.dirty);
    }
}

// The text is the value, a space and the unit, then a space and the suffix if that is shown.
// Hiding the value removes its unit too, and an empty unit still leaves the space before it.
TEST(UISlider, TheValueTextRoundsToItsDecimalsAndAddsUnitAndSuffix)
{
    struct Case
    {
        float value;
        int decimals;
        const char* unit;
        bool showValue;
        bool showSuffix;
        const char* suffix;
        const char* text;
    };
    // Rounding to one decimal works on tenths: -2.25 is -22.5 tenths, which goes to -23 and reads
    // -2.3. With 15 decimals 37.5 stays as it is and gets no trailing zeros.
    const Case cases[] = {
        {37.5f, 15, "%", true, false, "", "37.5 %"},
        {37.5f, 15, "%", true, true, "", "37.5 % "}, // an empty suffix leaves its space
        {37.46f, 1, "s", true, false, "", "37.5 s"},
        {37.5f, 0, "%", true, false, "", "38 %"}, // halves away from zero
        {-2.25f, 1, "", true, false, "", "-2.3 "},
        {37.5f, 15, "%", false, true, "x", " x"},
        {12.3456789f, 15, "", true, false, "", "12.3457 "}, // six significant digits
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        // Positions in 128ths hold these values exactly.
        ReportingSlider reporting(-64.0f, 64.0f, 100);
        UISlider& slider = reporting.slider;
        // The value is kept as a position and computed back from it: (37.5 + 64) / 128 is exactly
        // 0.79296875. An inexact position could return slightly less than 37.5 and turn the
        // expected "38 %" into 37.
        slider.setValue(c.value);
        slider.setDecimals(c.decimals);
        slider.setUnit(c.unit);
        slider.setShowValue(c.showValue);
        slider.setShowSuffix(c.showSuffix);
        slider.setSuffix(c.suffix);
        EXPECT_EQ(slider.getValueText(), c.text);
    }
}

// Press and release only start and end a drag; the position follows the mouse in update. Once
// begun, the drag goes on outside the slider's area, and the button that ends it need not be the
// one that started it.
TEST(UISlider, AnyButtonDragsAndAHeldDragReportsTwicePerFrame)
{
    RecordingUIEnvironment environment;
    const ScopedUIEnvironment installed(environment);
    const std::string click = "interface/button_click 1.00";
    ReportingSlider reporting(0.0f, 100.0f, 10);
    UISlider& slider = reporting.slider;

    // The slider ends at y 20, so a press at 30 is not taken and starts nothing.
    EXPECT_FALSE(deliver(slider, mousePress(1, 100.0f, 30.0f))) << "below the slider";
    EXPECT_FALSE(slider.isDragging());
    EXPECT_TRUE(deliver(slider, mousePress(3, 100.0f, 10.0f)));
    EXPECT_TRUE(slider.isDragging());
    EXPECT_EQ(environment.sounds, std::vector<std::string>{click});

    // Two reports a frame, also when nothing changed, and past the end.
    slider.update();
    // x 100 of 200 is half, so 50. The press itself added no report, or there would be more than
    // these two.
    EXPECT_EQ(reporting.reports, (std::vector<float>{50.0f, 50.0f}));
    slider.update();
    EXPECT_EQ(reporting.reports.size(), 4u);
    // 73 / 200 is 0.365, or 3.65 of 10 segments, which snaps to 4 and gives 40.
    deliver(slider, mouseMove(73.0f, 10.0f));
    reporting.reports.clear();
    slider.update();
    EXPECT_EQ(reporting.reports, (std::vector<float>{40.0f, 40.0f})) << "snapped to the 10 segments";
    // Far outside in both directions: 500 / 200 is limited to 1, and the height does not matter.
    deliver(slider, mouseMove(500.0f, 300.0f));
    reporting.reports.clear();
    slider.update();
    EXPECT_EQ(reporting.reports, (std::vector<float>{100.0f, 100.0f}));

    // Any release ends it; the click sounds only over the slider.
    deliver(slider, mouseRelease(1, 500.0f, 300.0f));
    EXPECT_FALSE(slider.isDragging());
    // Still the sound of the press alone, because this release was off the slider.
    EXPECT_EQ(environment.sounds.size(), 1u);
    reporting.reports.clear();
    slider.update();
    EXPECT_TRUE(reporting.reports.empty());
    deliver(slider, mousePress(2, 20.0f, 10.0f));
    deliver(slider, mouseRelease(2, 20.0f, 10.0f));
    // Press and release over the slider each add one click to the earlier one.
    EXPECT_EQ(environment.sounds, (std::vector<std::string>{click, click, click}));

    // The wheel does not move it, and it never shows a tooltip.
    deliver(slider, mouseMove(20.0f, 10.0f, 0.0f, 0.0f, 3.0f));
    slider.setTooltip("Volume of the effects");
    slider.renderOverlay();
    EXPECT_TRUE(environment.tooltips.empty());
    // Without an update between them, the press and release at x 20 did not move the slider, so
    // the 100 from the drag remains.
    EXPECT_EQ(slider.getValue(), 100.0f);
}

// Geometry and colours are read from the batch of layer 3, where triangle order is drawing order.
// The expected rectangles follow from the slider's area, (20, 40) to (170, 60).
TEST_F(MenuDrawingTest, ASliderDrawsTrackHandleTextsAndTicksAtItsLayer)
{
    RecordingUIEnvironment environment;
    const ScopedUIEnvironment installed(environment);
    WidgetMenu widgets;
    UISlider* slider = widgets.add(new UISlider(rectFrom(20, 40, 170, 60), 0.0f, 100.0f, 10, "Volume", {}));
    slider->setLayer(3);
    slider->setValue(40.0f);
    frameOf(widgets.menu);
    const UIMenu::LayerBatch& batch = batchOf(widgets.menu, 3);

    // The track leaves out 5 pixels at the top and the bottom, so it is 10 high within the
    // slider's 20.
    const std::vector<size_t> track = filledRectStarts(batch, glm::vec2(20.0f, 45.0f), glm::vec2(170.0f, 55.0f));
    ASSERT_EQ(track.size(), 1u);
    EXPECT_EQ(Color(batch.triangles[track[0]].color), ui::buttonColor());
    // The handle at x 20 + 150 x 0.4 = 80, filled five times over.
    const std::vector<size_t> handle = filledRectStarts(batch, glm::vec2(77.0f, 35.0f), glm::vec2(83.0f, 65.0f));
    ASSERT_EQ(handle.size(), 5u);
    // The handle's triangles must come after the track's, or the track would cover it.
    EXPECT_GT(handle[0], track[0]);
    EXPECT_EQ(Color(batch.triangles[handle[4]].color), ui::buttonColor());
    // Caption and value in "Arial" 12, white.
    EXPECT_EQ(batch.textData.size(), 1u);
    // The text data is keyed by font texture, so a single entry means that caption and value share
    // this font.
    EXPECT_EQ(batch.textData.count(FontCache::getFont("Arial", 12, false)->getTexture().get()), 1u);
    EXPECT_EQ(glyphColorsOf(batch), std::set<uint32_t>{0xffffffffu});

    // Ticks 15 pixels apart under the slider: i from 0 to 10.
    std::vector<glm::vec2> ticks;
    // Lines are stored as vertex pairs, hence the step of 2; i + 1 keeps the second of the pair
    // inside the list.
    for (size_t i = 0; i + 1 < batch.lines.size(); i += 2)
        if (Color(batch.lines[i].color) == sliderTestTickGrey)
        {
            ticks.push_back(glm::vec2(batch.lines[i].position));
            EXPECT_EQ(glm::vec2(batch.lines[i + 1].position) - ticks.back(), glm::vec2(0.0f, 3.0f));
        }
    // 10 segments have 11 marks, as both ends get one: x 20 and 170 on the slider's lower edge.
    ASSERT_EQ(ticks.size(), 11u);
    EXPECT_EQ(ticks.front(), glm::vec2(20.0f, 60.0f));
    EXPECT_EQ(ticks.back(), glm::vec2(170.0f, 60.0f));

    // Ticks closer than 2 pixels, a negative count and 0 segments draw none.
    const auto tickCount = [&]()
    {
        // Each call runs a frame and gets the batch again, so that it sees the setters called just
        // before.
        frameOf(widgets.menu);
        size_t count = 0;
        for (const Vertex2D& vertex : batchOf(widgets.menu, 3).lines)
            count += Color(vertex.color) == sliderTestTickGrey ? 1 : 0;
        // A tick is a line of two vertices, and the loop counts vertices.
        return count / 2;
    };
    // The slider is now 15 pixels wide, so 10 segments would be 1.5 pixels apart, less than the 2
    // that ticks need.
    slider->setUpper(glm::vec2(35.0f, 60.0f));
    EXPECT_EQ(tickCount(), 0u) << "10 segments on 15 pixels";
    slider->setUpper(glm::vec2(170.0f, 60.0f));
    slider->setStep(1.0f);
    EXPECT_EQ(slider->getSegments(), -101);
    EXPECT_EQ(tickCount(), 0u);
    slider->setSegments(0);
    EXPECT_EQ(tickCount(), 0u);

    // While dragging the handle takes the hover colour.
    slider->setSegments(10);
    // Set again so that the handle is at x 80 whatever the segment counts above did to its
    // position.
    slider->setValue(40.0f);
    // x 80 is 60 of 150 pixels, the same 0.4, so the drag leaves the handle in the rectangle
    // searched below.
    deliver(widgets.menu, mousePress(1, 80.0f, 50.0f));
    frameOf(widgets.menu);
    const UIMenu::LayerBatch& dragged = batchOf(widgets.menu, 3);
    const std::vector<size_t> held = filledRectStarts(dragged, glm::vec2(77.0f, 35.0f), glm::vec2(83.0f, 65.0f));
    ASSERT_EQ(held.size(), 5u);
    EXPECT_EQ(Color(dragged.triangles[held[0]].color), ui::buttonHoverColor());
}

// Counts bright pixels in three bands of the screen and does not compare glyphs, so it fixes where
// the texts are but not their exact shapes.
TEST_F(MenuDrawingTest, ASlidersCaptionShowsAboveItAndItsValueBelow)
{
    setSize(240, 120);
    sampledTexelForTexel("Arial", 12, false);
    WidgetMenu widgets;
    UISlider* slider = widgets.add(new UISlider(rectFrom(20, 50, 220, 70), 0.0f, 100.0f, 100, "Volume", {}));
    slider->setValue(37.5f);
    slider->setUnit("%");
    // On a black background the nearly white text pixels can be found by brightness alone.
    const MenuPicture picture = frameOf(widgets.menu, Color(0, 0, 0));

    // Only the texts are bright: the caption centred 2.5 pixels above the
    // slider (50), the value from 11 pixels below its middle (60); none
    // beside the track (55 to 65).
    int above = 0;
    int within = 0;
    int below = 0;
    for (int y = 0; y < picture.getHeight(); ++y)
        for (int x = 0; x < picture.getWidth(); ++x)
        {
            const Color color = picture.at(x, y);
            // All three channels must reach 200, which leaves out the darker colours of the track
            // and the handle.
            if (color.r < 200 || color.g < 200 || color.b < 200)
                continue;
            // The middle band runs from 54 to 66, one pixel more than the track on either side.
            // The caption ends near 47.5 and the value starts at 60 + 11 = 71, so both keep clear
            // of it.
            if (y < 54)
                ++above;
            else if (y <= 66)
                ++within;
            else
                ++below;
        }
    // More than 10 pixels is enough to show that a text was drawn there.
    EXPECT_GT(above, 10);
    EXPECT_EQ(within, 0);
    EXPECT_GT(below, 10);
}
