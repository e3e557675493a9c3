/*
 * Builds the tools window in two passes, settings first and then the icon buttons, and keeps
 * pointers to the children it needs later. Button clicks run either a member function of the
 * building state or one of the window's own methods, and both look the state up at the moment of
 * the click. Changes to the ship's blocks made here directly, merging and repairing, leave as
 * messages through the session and do not touch the entity's plan. Every frame the state in turn
 * decides which of four buttons are enabled.
 */
#include "BuildingUtilities.h"

#include "BuildingColorsWindow.h"
#include "BuildingHud.h"
#include "BuildingShapesWindow.h"
#include "BuildingToolWidgets.h"
#include "CurrentColorPicture.h"
#include "Ildermoor/Building/CurrentBuildingState.h"
#include "Ildermoor/Building/Inventory/BuildingInventory.h"
#include "Ildermoor/Building/PlayerBuildingState.h"
#include "SavedShipsWindow.h"

#include "Components/Entity.h"
#include "Components/Plan.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Session/ClientScene.h"
#include "Ildermoor/Session/Session.h"
#include "Ildermoor/UI/Input/GameInput.h"
#include "Ildermoor/UI/Layout/UIGridSplitter.h"
#include "Ildermoor/UI/Widgets/UIButton.h"
#include "Ildermoor/UI/Widgets/UILabel.h"
#include "Messages/RepairShipMessage.h"
#include "Messages/SetBlockPlanMessage.h"
#include "Plans/BlockPlan.h"
#include "Utilities/Format.h"
#include "Utilities/Rect.h"

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <set>
#include <string>
#include <utility>

namespace
{

constexpr int toolsLabelFontSize = 15;
// Falls on a slider step: 0.05 + 9 x 0.05 = 0.5.
constexpr float toolsSliderStart = 0.5f;
constexpr int toolsGridColumns = 4;
constexpr int toolsGridRows = 4;
constexpr int toolsGridSpacing = 10;
const char* const toolsIconFolder = "data/textures/icons/";

} // namespace

BuildingUtilities::BuildingUtilities(UIMenu* menu, Session* session, BuildingHud* hud)
    : UIWindow(menu), session(session), hud(hud)
{
    const float screenHeight = Rendering::getInstance()->getResolution().y;
    // Centres the window vertically at the left edge: with a screen height of 1080 it reaches from
    // (1080 - 515) / 2 = 282.5 to (1080 + 515) / 2 = 797.5. The resolution is read once, at
    // construction.
    setUpper(glm::vec2(width, (screenHeight + height) * 0.5f));
    setLower(glm::vec2(0.0f, (screenHeight - height) * 0.5f));
    addSettings();
    addButtons();
}

// The top is the smaller y here, and positions are relative to the window, so the hotkey label at
// -25 to 0 sits just outside its edge.
Rect BuildingUtilities::toolsRect(float left, float top, float right, float bottom)
{
    Rect rect;
    rect.setBounds(glm::vec2(left, top), glm::vec2(right, bottom));
    return rect;
}

void BuildingUtilities::addSettings()
{
    addChild(new UILabel("F1: Show Hotkeys", toolsLabelFontSize, toolsRect(10, -25, 240, 0)));
    addChild(new UILabel("Grid Size", toolsLabelFontSize, toolsRect(10, 5, 240, 35)));
    gridSizeSlider = static_cast<GridSizeSlider*>(addChild(new GridSizeSlider(session, toolsRect(10, 25, 240, 50))));
    gridSizeSlider->setValue(toolsSliderStart);
    addChild(new UILabel("Scale Step", toolsLabelFontSize, toolsRect(10, 65, 240, 90)));
    scaleStepSlider =
        static_cast<ScaleStepSlider*>(addChild(new ScaleStepSlider(session, toolsRect(10, 75, 240, 100))));
    scaleStepSlider->setValue(toolsSliderStart);
    snapComboBox =
        static_cast<SnapComboBox*>(addChild(new SnapComboBox(getMenu(), session, toolsRect(10, 120, 240, 145))));
    mirroringComboBox = static_cast<MirroringComboBox*>(
        addChild(new MirroringComboBox(getMenu(), session, toolsRect(10, 155, 240, 180))));
    safeModeCheckBox =
        static_cast<SafeModeCheckBox*>(addChild(new SafeModeCheckBox(session, toolsRect(10, 190, 240, 205))));
    // Safe Mode is the one check box switched on here.
    safeModeCheckBox->check();
    randomizedModeCheckBox = static_cast<RandomizedModeCheckBox*>(
        addChild(new RandomizedModeCheckBox(session, toolsRect(10, 215, 240, 230))));
    matchBlockModeCheckBox = static_cast<MatchBlockModeCheckBox*>(
        addChild(new MatchBlockModeCheckBox(session, toolsRect(10, 240, 240, 255))));
}

void BuildingUtilities::addButtons()
{
    // The area is 250 wide and 515 - 265 = 250 high, so four columns and four rows give square
    // cells. Cells are numbered 0 to 15; 10, 11 and 14 stay empty.
    const UIGridSplitter grid(toolsRect(0, 265, width, height), toolsGridSpacing, toolsGridSpacing, toolsGridColumns,
                              toolsGridRows);
    // The grid is captured by reference, which holds because this helper is used only within the
    // function. The action is moved into the button's own callback, since that one outlives the
    // call.
    const auto button =
        [this, &grid](int cell, const std::string& icon, const std::string& tooltip, std::function<void()> action)
    {
        auto* added = new UIButton(toolsIconFolder + icon, tooltip, grid.partition(cell),
                                   [action = std::move(action)](UIButton*) { action(); });
        return static_cast<UIButton*>(addChild(added));
    };
    currentColorPicture =
        static_cast<CurrentColorPicture*>(addChild(new CurrentColorPicture(session, grid.partition(0))));
    button(1, "select.png", "Select Blocks", stateAction(&PlayerBuildingState::selectSelectionBrush));
    button(2, "select-frame.png", "Select Blocks By Drawing A Frame",
           stateAction(&PlayerBuildingState::selectFrameSelectionBrush));
    // A button is kept in a member when its tooltip or enabled state is changed later by onShow or
    // update; the others are only added as children.
    focusButton = button(3, "look-at.png", "Focus Block", stateAction(&PlayerBuildingState::focusSelection));
    button(4, "merge.png", "Merge Selected Blocks", [this]() { mergeSelectedBlocks(); });
    deleteButton =
        button(5, "cross-mark.png", "Delete Selected Blocks", stateAction(&PlayerBuildingState::deleteSelection));
    deleteButton->setColor(Color(1.0f, 0.0f, 0.0f));
    undoButton = button(6, "anticlockwise-rotation.png", "Undo", stateAction(&PlayerBuildingState::undo));
    redoButton = button(7, "clockwise-rotation.png", "Redo", stateAction(&PlayerBuildingState::redo));
    button(8, "auto-repair.png", "Reconstruct Broken Blocks", [this]() { repairShip(); });
    button(9, "horizontal-flip.png", "Move Mirror To Selection", [this]() { moveMirrorToSelection(); });
    colorButton = button(12, "aerosol.png", "Choose Color", [this]() { toggleColorsWindow(); });
    shapesButton = button(13, "triple-block.png", "Open Predefined Shapes", [this]() { toggleShapesWindow(); });
    button(15, "save.png", "Saved Ships", [this]() { toggleSavedShipsWindow(); });
}

// Binds the operation but not the state. The buttons are built once, while the state is looked up
// at each click, so a click acts on the state that is current then and does nothing when there is
// none.
std::function<void()> BuildingUtilities::stateAction(void (PlayerBuildingState::*action)())
{
    return [this, action]()
    {
        if (PlayerBuildingState* state = buildingState())
            (state->*action)();
    };
}

PlayerBuildingState* BuildingUtilities::buildingState() const
{
    return currentBuildingState(session);
}

void BuildingUtilities::onShow()
{
    UIWindow::onShow();
    // The colour flows from the state to the picture here; without a state the picture keeps the
    // colour it had.
    if (PlayerBuildingState* state = buildingState())
        currentColorPicture->setCurrentColor(state->getColor());
    // Key names are asked for at each show, so a changed key binding appears the next time the
    // window opens. Ctrl-Z and Ctrl-Y are fixed text.
    const GameInput& input = GameInput::instance();
    shapesButton->setTooltip(ut::format("Open Predefined Shapes (%s)", input.getKeyName(GameInput::ShowShapes)));
    colorButton->setTooltip(ut::format("Choose Color (%s)", input.getKeyName(GameInput::ShowColors)));
    undoButton->setTooltip("Undo (Ctrl-Z)");
    redoButton->setTooltip("Redo (Ctrl-Y)");
    deleteButton->setTooltip(ut::format("Delete (%s)", input.getKeyName(GameInput::DeleteBlock)));
    focusButton->setTooltip(ut::format("Focus (%s)", input.getKeyName(GameInput::FocusBlock)));
}

void BuildingUtilities::update()
{
    UIWindow::update();
    const PlayerBuildingState* state = buildingState();
    // Without a state the buttons keep their last enabled look; their clicks come to nothing
    // because stateAction finds no state either.
    if (state == nullptr)
        return;
    undoButton->setEnabled(state->canUndo());
    redoButton->setEnabled(state->canRedo());
    const bool hasSelection = selectionHasBlocks(*state);
    // A selected turret can be deleted although no block is selected; -1 stands for no turret.
    // Focus has no such exception and needs a block.
    deleteButton->setEnabled(state->getSelectedTurret() != -1 || hasSelection);
    focusButton->setEnabled(hasSelection);
}

bool BuildingUtilities::selectionHasBlocks(const PlayerBuildingState& state)
{
    // The selection may hold indices whose block is gone, so its size alone says nothing. With 4
    // and 9 selected and only 9 still present the answer is true; with neither present it is
    // false.
    for (const int index : state.getSelection())
        if (state.getBlock(index) != nullptr)
            return true;
    return false;
}

void BuildingUtilities::mergeSelectedBlocks()
{
    PlayerBuildingState* state = buildingState();
    if (state == nullptr || state->getEntity() == nullptr || session->getScene() == nullptr)
        return;
    const BlockPlan& current = state->getEntity()->get<cp::Plan>().getBlockPlan();
    // The merge is tried on a copy, so the entity's plan stays as it is when nothing comes of it
    // and remains available for the comparison below.
    BlockPlan merged = current;
    merged.mergeBlocks(std::set<int32_t>(state->getSelection().begin(), state->getSelection().end()));
    // An equal number of items is taken to mean that nothing was merged, and then neither an undo
    // step nor a message is produced. Ten blocks that become nine go on.
    if (merged.getItems().size() == current.getItems().size())
        return;
    // Requested before the new plan is sent, while the entity still holds the old one.
    state->requestUndoStep();
    SetBlockPlanMessage request(session->getScene()->getSector(), state->getEntityIndex(), merged);
    session->setBlockPlan(request);
}

void BuildingUtilities::repairShip()
{
    PlayerBuildingState* state = buildingState();
    if (state == nullptr || state->getEntity() == nullptr || session->getScene() == nullptr)
        return;
    // Only the sector and the entity index are given, no plan: the repaired shape is not worked
    // out here.
    RepairShipMessage request(session->getScene()->getSector(), state->getEntityIndex());
    session->repairShip(request);
}

// Places the mirror at the plain average of the selected blocks' positions, regardless of their
// size: blocks at x = 0 and x = 4 put it at x = 2. Selected indices without a block are not
// counted.
void BuildingUtilities::moveMirrorToSelection()
{
    PlayerBuildingState* state = buildingState();
    if (state == nullptr || state->getEntity() == nullptr)
        return;
    glm::vec3 sum(0.0f);
    int count = 0;
    for (const int index : state->getSelection())
        if (const BlockPlanItem* block = state->getBlock(index))
        {
            sum += block->block.box.position;
            ++count;
        }
    // The test also guards the division: with no block counted, the centre of the whole ship's
    // bounding box is used instead.
    state->setMirrorPlanePosition(count > 0 ? sum / float(count)
                                            : state->getEntity()->get<cp::Plan>().getBoundingBox().position);
}

void BuildingUtilities::toggle(UIElement& window)
{
    if (window.hidden)
        window.show();
    else
        window.hide();
}

// Hides the shapes window and the inventory whether the colours window was just opened or closed,
// so these three do not overlap. toggleShapesWindow does the same from its side.
void BuildingUtilities::toggleColorsWindow()
{
    toggle(*hud->getColorsWindow());
    hud->getShapesWindow()->hide();
    hud->getInventory()->hideWindow();
}

void BuildingUtilities::toggleShapesWindow()
{
    toggle(*hud->getShapesWindow());
    hud->getColorsWindow()->hide();
    hud->getInventory()->hideWindow();
}

void BuildingUtilities::toggleSavedShipsWindow()
{
    // Leaves the other windows as they are, unlike the two toggles above.
    toggle(*hud->getSavedShipsWindow());
}

// This getter and those below read the widgets and not the state, so they also answer outside
// building mode.
float BuildingUtilities::getGridSize() const
{
    return gridSizeSlider->getValue();
}

float BuildingUtilities::getScaleStep() const
{
    return scaleStepSlider->getValue();
}

int BuildingUtilities::getSnapMode() const
{
    return snapComboBox->getSelectedValue();
}

int BuildingUtilities::getMirrorAxis() const
{
    return mirroringComboBox->getSelectedValue();
}

Color BuildingUtilities::getCurrentColor() const
{
    return currentColorPicture->getCurrentColor();
}

bool BuildingUtilities::isSafeMode() const
{
    return safeModeCheckBox->isChecked();
}

bool BuildingUtilities::isRandomizedMode() const
{
    return randomizedModeCheckBox->isChecked();
}

bool BuildingUtilities::isMatchBlockMode() const
{
    return matchBlockModeCheckBox->isChecked();
}
