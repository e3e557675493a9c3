// The setting widgets of the building tools window. Each writes its value
// into the building state at once while the player is in building mode and
// does nothing otherwise: the state reads every value back through the tools
// window when building mode begins, so a change made while flying takes
// effect at the next entry.
//
// Threads: the main thread only.
#pragma once

#include "Ildermoor/UI/Widgets/UICheckBox.h"
#include "Ildermoor/UI/Widgets/UISlider.h"
#include "Ildermoor/UI/Widgets/UIValueComboBox.h"

class Rect;
class Session;
class UIMenu;

class GridSizeSlider final : public UISlider
{
public:
    GridSizeSlider(Session* session, const Rect& rect);
    void onValueChanged(float value) override;

private:
    Session* session;
};

class ScaleStepSlider final : public UISlider
{
public:
    ScaleStepSlider(Session* session, const Rect& rect);
    void onValueChanged(float value) override;

private:
    Session* session;
};

// Entries "No Snap" (0), "Global Grid" (1), "Local Grid" (2), "Block
// Middle" (3); a reset selects "Local Grid", notifying.
class SnapComboBox final : public UIValueComboBox<int>
{
public:
    SnapComboBox(UIMenu* menu, Session* session, const Rect& rect);
    void onSelectionChanged(int index) override;

protected:
    void onReset() override;

private:
    Session* session;
};

// Entries "No mirroring" (0) and the axes X, Y and Z (1 to 3); a reset
// selects "No mirroring", notifying.
class MirroringComboBox final : public UIValueComboBox<int>
{
public:
    MirroringComboBox(UIMenu* menu, Session* session, const Rect& rect);
    void onSelectionChanged(int index) override;

protected:
    void onReset() override;

private:
    Session* session;
};

// The three check boxes share their look: caption at size 13, box on the left.
class BuildingToolCheckBox : public UICheckBox
{
public:
    BuildingToolCheckBox(Session* session, const std::string& caption, const Rect& rect);

protected:
    Session* session;
};

class SafeModeCheckBox final : public BuildingToolCheckBox
{
public:
    SafeModeCheckBox(Session* session, const Rect& rect);
    void onToggled(bool checked) override;
};

class RandomizedModeCheckBox final : public BuildingToolCheckBox
{
public:
    RandomizedModeCheckBox(Session* session, const Rect& rect);
    void onToggled(bool checked) override;
};

class MatchBlockModeCheckBox final : public BuildingToolCheckBox
{
public:
    MatchBlockModeCheckBox(Session* session, const Rect& rect);
    void onToggled(bool checked) override;
};
