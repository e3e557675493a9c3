/*
 * Ties each setting widget to one setter of the building state. A change handler looks the state
 * up, passes the new value on, or drops it when there is no state; the widget itself keeps the
 * value either way. The combo boxes hand over the integer stored with the entry, and both return
 * to a fixed default entry on reset.
 */
#include "BuildingToolWidgets.h"

#include "Ildermoor/Building/CurrentBuildingState.h"
#include "Ildermoor/Building/PlayerBuildingState.h"

#include "Utilities/Rect.h"

namespace
{

constexpr float toolSliderMin = 0.05f;
// The step follows from both bounds and the segment count: (2.0 - 0.05) / 39 = 0.05. Changing one
// bound alone gives uneven values.
constexpr float toolSliderMax = 2.0f;
// Steps of 0.05 over the range.
constexpr int toolSliderSegments = 39;
constexpr int toolCheckBoxFontSize = 13;

} // namespace

GridSizeSlider::GridSizeSlider(Session* session, const Rect& rect)
    : UISlider(rect, toolSliderMin, toolSliderMax, toolSliderSegments, "", nullptr), session(session)
{
}

void GridSizeSlider::onValueChanged(float value)
{
    // Looked up at each change and not cached, because the result is null outside building mode.
    if (PlayerBuildingState* state = currentBuildingState(session))
        state->setGridSize(value);
}

ScaleStepSlider::ScaleStepSlider(Session* session, const Rect& rect)
    : UISlider(rect, toolSliderMin, toolSliderMax, toolSliderSegments, "", nullptr), session(session)
{
}

void ScaleStepSlider::onValueChanged(float value)
{
    if (PlayerBuildingState* state = currentBuildingState(session))
        state->setScaleStep(value);
}

SnapComboBox::SnapComboBox(UIMenu* menu, Session* session, const Rect& rect)
    : UIValueComboBox<int>(menu, rect), session(session)
{
    // The number is the value handed to the state, while the defaults below select by index. Here
    // the two agree, so reordering the entries means adjusting the index 2 in the constructor and
    // in onReset.
    addEntry("No Snap", 0);
    addEntry("Global Grid", 1);
    addEntry("Local Grid", 2);
    addEntry("Block Middle", 3);
    // Never without a selection, even before the HUD's first reset.
    setSelectedIndexQuietly(2);
}

void SnapComboBox::onSelectionChanged(int)
{
    // The value stored with the entry is sent, not the index that comes in as the argument.
    if (PlayerBuildingState* state = currentBuildingState(session))
        state->setSnapMode(getSelectedValue());
}

void SnapComboBox::onReset()
{
    setSelectedIndex(2);
}

MirroringComboBox::MirroringComboBox(UIMenu* menu, Session* session, const Rect& rect)
    : UIValueComboBox<int>(menu, rect), session(session)
{
    addEntry("No mirroring", 0);
    addEntry("X Axis", 1);
    addEntry("Y Axis", 2);
    addEntry("Z Axis", 3);
    setSelectedIndexQuietly(0);
}

void MirroringComboBox::onSelectionChanged(int)
{
    if (PlayerBuildingState* state = currentBuildingState(session))
        state->setMirrorAxis(getSelectedValue());
}

void MirroringComboBox::onReset()
{
    // Goes through the notifying call, so that the state also learns of the reset by way of
    // onSelectionChanged.
    setSelectedIndex(0);
}

BuildingToolCheckBox::BuildingToolCheckBox(Session* session, const std::string& caption, const Rect& rect)
    : UICheckBox(caption, rect, nullptr), session(session)
{
    setFontSize(toolCheckBoxFontSize);
    setBoxOnRight(false);
}

SafeModeCheckBox::SafeModeCheckBox(Session* session, const Rect& rect)
    : BuildingToolCheckBox(session, "Safe Mode", rect)
{
}

void SafeModeCheckBox::onToggled(bool checked)
{
    if (PlayerBuildingState* state = currentBuildingState(session))
        state->setSafeMode(checked);
}

RandomizedModeCheckBox::RandomizedModeCheckBox(Session* session, const Rect& rect)
    : BuildingToolCheckBox(session, "Randomized Mode", rect)
{
}

void RandomizedModeCheckBox::onToggled(bool checked)
{
    if (PlayerBuildingState* state = currentBuildingState(session))
        state->setRandomizedMode(checked);
}

MatchBlockModeCheckBox::MatchBlockModeCheckBox(Session* session, const Rect& rect)
    : BuildingToolCheckBox(session, "Match Block", rect)
{
}

void MatchBlockModeCheckBox::onToggled(bool checked)
{
    if (PlayerBuildingState* state = currentBuildingState(session))
        state->setMatchBlockMode(checked);
}
