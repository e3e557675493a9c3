// The building tools window at the left edge of the screen: grid size,
// scale step, snap mode, mirror axis, Safe Mode, Randomized Mode, Match
// Block and the current colour, above a 4 x 4 grid of icon buttons
// (selection, focus, merge, delete, undo and redo, repair, mirror to
// selection, and the colours, shapes and saved ships windows).
//
// The settings live in the widgets: each writes through to the building
// state while the player is in building mode, and the state reads them all
// back through the getters when building mode begins. The buttons act only
// in building mode.
//
// A child of the building HUD, which also owns the sibling windows it opens.
// Threads: the main thread only.
#pragma once

#include "Ildermoor/UI/UIWindow.h"
#include "Utilities/Color.h"

#include <functional>
#include <string>

class BuildingHud;
class CurrentColorPicture;
class GridSizeSlider;
class MatchBlockModeCheckBox;
class MirroringComboBox;
class PlayerBuildingState;
class RandomizedModeCheckBox;
class Rect;
class SafeModeCheckBox;
class ScaleStepSlider;
class Session;
class SnapComboBox;
class UIButton;
class UIElement;

class BuildingUtilities final : public UIWindow
{
public:
    static constexpr float width = 250.0f;
    static constexpr float height = 515.0f;

    BuildingUtilities(UIMenu* menu, Session* session, BuildingHud* hud);

    // Undo, Redo, Delete and Focus follow the building state every frame.
    void update() override;

    float getGridSize() const;
    float getScaleStep() const;
    int getSnapMode() const;
    int getMirrorAxis() const;
    Color getCurrentColor() const;
    bool isSafeMode() const;
    bool isRandomizedMode() const;
    bool isMatchBlockMode() const;

    CurrentColorPicture* getCurrentColorPicture() const { return currentColorPicture; }
    GridSizeSlider* getGridSizeSlider() const { return gridSizeSlider; }
    ScaleStepSlider* getScaleStepSlider() const { return scaleStepSlider; }
    SnapComboBox* getSnapComboBox() const { return snapComboBox; }
    MirroringComboBox* getMirroringComboBox() const { return mirroringComboBox; }
    SafeModeCheckBox* getSafeModeCheckBox() const { return safeModeCheckBox; }
    RandomizedModeCheckBox* getRandomizedModeCheckBox() const { return randomizedModeCheckBox; }
    MatchBlockModeCheckBox* getMatchBlockModeCheckBox() const { return matchBlockModeCheckBox; }
    UIButton* getUndoButton() const { return undoButton; }
    UIButton* getRedoButton() const { return redoButton; }
    UIButton* getDeleteButton() const { return deleteButton; }
    UIButton* getFocusButton() const { return focusButton; }
    UIButton* getShapesButton() const { return shapesButton; }
    UIButton* getColorButton() const { return colorButton; }

    // The button actions that are more than one call of the building state.
    void mergeSelectedBlocks();
    void repairShip();
    void moveMirrorToSelection();
    void toggleColorsWindow();
    void toggleShapesWindow();
    void toggleSavedShipsWindow();

    // Shows the state's colour and names the current keys in the tooltips.
    void onShow() override;

private:
    static Rect toolsRect(float left, float top, float right, float bottom);
    static void toggle(UIElement& window);

    void addSettings();
    void addButtons();
    // The operation of the building state, run only in building mode.
    std::function<void()> stateAction(void (PlayerBuildingState::*action)());
    PlayerBuildingState* buildingState() const;
    // Some selected index names a block that still exists.
    static bool selectionHasBlocks(const PlayerBuildingState& state);

    // Neither is owned.
    Session* session;
    BuildingHud* hud;
    // Children, owned through the child list.
    GridSizeSlider* gridSizeSlider = nullptr;
    ScaleStepSlider* scaleStepSlider = nullptr;
    CurrentColorPicture* currentColorPicture = nullptr;
    SafeModeCheckBox* safeModeCheckBox = nullptr;
    RandomizedModeCheckBox* randomizedModeCheckBox = nullptr;
    MatchBlockModeCheckBox* matchBlockModeCheckBox = nullptr;
    UIButton* undoButton = nullptr;
    UIButton* redoButton = nullptr;
    UIButton* deleteButton = nullptr;
    UIButton* focusButton = nullptr;
    UIButton* shapesButton = nullptr;
    UIButton* colorButton = nullptr;
    MirroringComboBox* mirroringComboBox = nullptr;
    SnapComboBox* snapComboBox = nullptr;
};
