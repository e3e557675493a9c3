// The building tools window: its layout, the settings it hands to building
// mode, and what its buttons do to the edited craft and the sibling windows.

#include "Components/Entity.h"
#include "Components/Plan.h"
#include "Ildermoor/Building/Brushes/BlockBrush.h"
#include "Ildermoor/Building/Brushes/ColorBrush.h"
#include "Ildermoor/Building/Inventory/BuildingInventory.h"
#include "Ildermoor/Building/PlayerBuildingState.h"
#include "Ildermoor/Building/Windows/BuildingColorsWindow.h"
#include "Ildermoor/Building/Windows/BuildingHud.h"
#include "Ildermoor/Building/Windows/BuildingShapesWindow.h"
#include "Ildermoor/Building/Windows/BuildingToolWidgets.h"
#include "Ildermoor/Building/Windows/BuildingUtilities.h"
#include "Ildermoor/Building/Windows/CurrentColorPicture.h"
#include "Ildermoor/Building/tests/BuildingTesting.h"
#include "Ildermoor/Building/tests/EditedCraftTesting.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Session/Hud/Hud.h"
#include "Ildermoor/Session/tests/SessionTesting.h"
#include "Ildermoor/UI/Input/GameInput.h"
#include "Ildermoor/UI/Widgets/UIButton.h"
#include "Plans/BlockPlan.h"
#include "Utilities/Color.h"

#include <SDL2/SDL_keycode.h>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <string>

namespace buildingUtilitiesTesting
{

// Drives the building tools window through its widgets and button handlers and reads the results
// back from the player's building state, the edited craft's plan and the sibling windows. The
// helpers reach the window through the session's HUD and switch the player between building and
// flying, each switch being a request followed by an update. The window outlives such a switch, so
// its settings can be carried into the next building state; a reference to the state itself has to
// be fetched again after every entry.
BuildingUtilities& toolsOf(Session& session)
{
    return *session.getHud()->getBuildingHud()->getUtilities();
}

void leaveForFlying(Session& session)
{
    session.getPlayer()->requestState(PlayerState::flying);
    session.getPlayer()->update(0.016f);
}

// The cast to a reference throws std::bad_cast if the update did not bring the player into
// building mode, so a failed entry cannot pass for a state with wrong settings.
PlayerBuildingState& enterAgain(Session& session)
{
    session.getPlayer()->requestState(PlayerState::building);
    session.getPlayer()->update(0.016f);
    return dynamic_cast<PlayerBuildingState&>(session.getPlayer()->getState());
}

// Two unit hull blocks side by side, of one tier or of two.
BlockPlan twoBlocks(int secondTier)
{
    // The blocks' centres lie 1 apart at size 1, so their faces touch. The first block gives only
    // its position and keeps the default tier, which a secondTier of 0 matches and 1 does not.
    return EditedCraft::planOf({{glm::vec3(0.0f)}, {glm::vec3(1.0f, 0.0f, 0.0f), glm::vec3(1.0f), 0, secondTier}});
}

} // namespace buildingUtilitiesTesting

TEST(BuildingUtilities, StandsAtTheLeftEdgeAndGivesTheFirstEntryItsDefaults)
{
    SessionOnTestClient session;
    PlayerBuildingState& state = enterBuildingMode(*session);
    const BuildingUtilities& tools = buildingUtilitiesTesting::toolsOf(*session);
    // The expected corner follows the current resolution: at a height of 768, for example, the
    // window starts at y = (768 - 515) / 2 = 126.5.
    const float screenHeight = Rendering::getInstance()->getResolution().y;
    EXPECT_EQ(tools.lower, glm::vec2(0.0f, (screenHeight - 515.0f) * 0.5f));
    EXPECT_EQ(tools.getSize(), glm::vec2(250.0f, 515.0f));
    EXPECT_EQ(tools.getCaption(), "");
    EXPECT_FALSE(tools.isCloseable());
    // The colour picture fills the grid's first 50 px cell; Delete is red.
    EXPECT_EQ(tools.getCurrentColorPicture()->lower, tools.lower + glm::vec2(10.0f, 275.0f));
    EXPECT_EQ(tools.getCurrentColorPicture()->getSize(), glm::vec2(50.0f));
    EXPECT_TRUE(tools.getCurrentColorPicture()->isFramed());
    // 60 px on from the colour picture in both directions: one 50 px cell and a 10 px gap.
    EXPECT_EQ(tools.getDeleteButton()->lower, tools.lower + glm::vec2(70.0f, 335.0f));
    EXPECT_EQ(tools.getDeleteButton()->getColor(), Color(1.0f, 0.0f, 0.0f));

    // Read from the state, not from the widgets: entering building mode must already have handed
    // the settings over, with no widget touched.
    EXPECT_FLOAT_EQ(state.getGridSize(), 0.5f);
    EXPECT_FLOAT_EQ(state.getScaleStep(), 0.5f);
    EXPECT_EQ(state.getSnapMode(), 2);
    EXPECT_EQ(state.getMirrorAxis(), 0);
    EXPECT_TRUE(state.isSafeMode());
    EXPECT_FALSE(state.getBlockBrush().isRandomizedMode());
    EXPECT_FALSE(state.getBlockBrush().isMatchBlockMode());
    EXPECT_EQ(state.getColorBrush().getPaintColor(), Color(0u));
    EXPECT_EQ(tools.getSnapComboBox()->getSelectedEntry(), "Local Grid");
    EXPECT_EQ(tools.getMirroringComboBox()->getSelectedEntry(), "No mirroring");
}

TEST(BuildingUtilities, WritesThroughInBuildingModeAndWhileFlyingOnlyAtTheNextEntry)
{
    SessionOnTestClient session;
    PlayerBuildingState& first = enterBuildingMode(*session);
    BuildingUtilities& tools = buildingUtilitiesTesting::toolsOf(*session);
    // Each value differs from the default checked in the test above (1.0 against 0.5, axis 2
    // against 0, checked against unchecked), so the state can only show it if the widget wrote it.
    tools.getScaleStepSlider()->setValue(1.0f);
    tools.getMirroringComboBox()->setSelectedIndex(2);
    tools.getMatchBlockModeCheckBox()->check();
    EXPECT_FLOAT_EQ(first.getScaleStep(), 1.0f);
    EXPECT_EQ(first.getMirrorAxis(), 2);
    EXPECT_TRUE(first.getBlockBrush().isMatchBlockMode());

    buildingUtilitiesTesting::leaveForFlying(*session);
    // If the player were still building, the next four changes would be written through at once
    // and the second entry would prove nothing.
    ASSERT_EQ(session->getPlayer()->getStateKind(), PlayerState::flying);
    tools.getGridSizeSlider()->setValue(1.5f);
    tools.getSnapComboBox()->setSelectedIndex(3);
    tools.getSafeModeCheckBox()->uncheck();
    tools.getRandomizedModeCheckBox()->check();

    // The new state must receive all seven settings: the four changed in flight and the three set
    // during the first visit.
    PlayerBuildingState& second = buildingUtilitiesTesting::enterAgain(*session);
    EXPECT_FLOAT_EQ(second.getGridSize(), 1.5f);
    EXPECT_FLOAT_EQ(second.getScaleStep(), 1.0f);
    EXPECT_EQ(second.getSnapMode(), 3);
    EXPECT_EQ(second.getMirrorAxis(), 2);
    EXPECT_FALSE(second.isSafeMode());
    EXPECT_TRUE(second.getBlockBrush().isRandomizedMode());
    EXPECT_TRUE(second.getBlockBrush().isMatchBlockMode());
}

TEST(BuildingUtilities, MergesOnlyWhenBlocksMerge)
{
    for (const bool mergeable : {false, true})
    {
        // A new craft for each round, so the undo stack starts empty and its size counts the merge
        // alone.
        EditedCraft craft(buildingUtilitiesTesting::twoBlocks(mergeable ? 0 : 1));
        BuildingUtilities& tools = buildingUtilitiesTesting::toolsOf(*craft.session);
        // Nothing selected: the whole craft.
        tools.mergeSelectedBlocks();
        EXPECT_EQ(craft.craftPlan().getItems().size(), mergeable ? 1u : 2u) << mergeable;
        // A merge that joins nothing must leave no undo step; one that turns two blocks into one
        // leaves exactly one.
        EXPECT_EQ(craft.state.getUndoStack().size(), mergeable ? 1u : 0u) << mergeable;
        EXPECT_EQ(craft.state.getPendingUndoSteps(), 0) << mergeable;
    }
}

TEST(BuildingUtilities, EnablesItsButtonsFromTheSelectionAndTheUndoStacks)
{
    EditedCraft craft(buildingUtilitiesTesting::twoBlocks(1));
    BuildingUtilities& tools = buildingUtilitiesTesting::toolsOf(*craft.session);
    // Updates the window before reading, so each string shows the state just set. A letter stands
    // for an enabled button, in the order Delete, Focus, Undo, Redo.
    const auto enabled = [&tools]()
    {
        tools.update();
        return std::string(tools.getDeleteButton()->isEnabled() ? "D" : "-") +
               (tools.getFocusButton()->isEnabled() ? "F" : "-") + (tools.getUndoButton()->isEnabled() ? "U" : "-") +
               (tools.getRedoButton()->isEnabled() ? "R" : "-");
    };
    EXPECT_EQ(enabled(), "----");
    craft.state.selectBlock(1);
    EXPECT_EQ(enabled(), "DF--");
    // A selection whose blocks are gone counts as empty.
    craft.state.clearSelection();
    // The plan has blocks 0 and 1 only, so index 7 names none.
    craft.state.selectBlock(7);
    EXPECT_EQ(enabled(), "----");
    // A turret can be deleted but not focused; -1 below takes the turret selection back.
    craft.state.setSelectedTurret(0);
    EXPECT_EQ(enabled(), "D---");
    craft.state.setSelectedTurret(-1);

    // Makes a third block, so index 7 still names none and Delete and Focus stay off.
    craft.place(glm::vec3(-1.0f, 0.0f, 0.0f), 0);
    EXPECT_EQ(enabled(), "--U-");
    // Takes back the only step, which leaves the undo stack empty and gives Redo something to do.
    craft.state.undo();
    EXPECT_EQ(enabled(), "---R");
}

TEST(BuildingUtilities, MovesTheMirrorToTheSelectedCentresOrThePlansMiddle)
{
    EditedCraft craft(EditedCraft::planOf({{glm::vec3(0.0f)},
                                           {glm::vec3(1.0f, 0.0f, 0.0f), glm::vec3(1.0f), 0},
                                           {glm::vec3(4.0f, 2.0f, 0.0f), glm::vec3(1.0f), 1}}));
    BuildingUtilities& tools = buildingUtilitiesTesting::toolsOf(*craft.session);
    craft.state.selectBlock(0);
    craft.state.selectBlock(2);
    // No block 9 exists, so it must not count: (0, 0, 0) and (4, 2, 0) average to (2, 1, 0),
    // whereas a third centre at the origin would pull x down to 4/3.
    craft.state.selectBlock(9);
    tools.moveMirrorToSelection();
    EXPECT_EQ(craft.state.getMirrorPlanePosition(), glm::vec3(2.0f, 1.0f, 0.0f));
    craft.state.clearSelection();
    // With nothing selected the middle of the plan's box counts, not the mean of its centres: x
    // runs from -0.5 to 4.5 and y from -0.5 to 2.5, giving (2, 1, 0), while the three centres
    // average x = 5/3.
    tools.moveMirrorToSelection();
    EXPECT_EQ(craft.state.getMirrorPlanePosition(), glm::vec3(2.0f, 1.0f, 0.0f));
    craft.state.selectBlock(1);
    tools.moveMirrorToSelection();
    EXPECT_EQ(craft.state.getMirrorPlanePosition(), glm::vec3(1.0f, 0.0f, 0.0f));
}

TEST(BuildingUtilities, ChooseColorAndShapesToggleTheirWindowAndHideTheOthers)
{
    SessionOnTestClient session;
    enterBuildingMode(*session);
    BuildingHud& hud = *session->getHud()->getBuildingHud();
    BuildingUtilities& tools = *hud.getUtilities();
    // Both siblings are opened first, so that their hiding can be seen.
    hud.getInventory()->showWindow();
    hud.getShapesWindow()->show();
    tools.toggleColorsWindow();
    EXPECT_FALSE(hud.getColorsWindow()->hidden);
    EXPECT_TRUE(hud.getShapesWindow()->hidden);
    EXPECT_FALSE(hud.getInventory()->isWindowShown());
    // Closing the colours window does not bring back the windows its opening hid.
    tools.toggleColorsWindow();
    EXPECT_TRUE(hud.getColorsWindow()->hidden);
    EXPECT_TRUE(hud.getShapesWindow()->hidden);
    EXPECT_FALSE(hud.getInventory()->isWindowShown());

    tools.toggleShapesWindow();
    EXPECT_FALSE(hud.getShapesWindow()->hidden);
    tools.toggleSavedShipsWindow();
    EXPECT_FALSE(hud.getSavedShipsWindow()->hidden);
    tools.toggleSavedShipsWindow();
    EXPECT_TRUE(hud.getSavedShipsWindow()->hidden);
}

TEST(BuildingUtilities, TooltipsNameTheCurrentKeysAndTheColour)
{
    SessionOnTestClient session;
    PlayerBuildingState& state = enterBuildingMode(*session);
    BuildingUtilities& tools = buildingUtilitiesTesting::toolsOf(*session);
    GameInput& input = GameInput::instance();
    // A copy, not a reference: getKeyBinding gives access to the live binding, as the restoring
    // line below uses, and a reference would change along with it.
    const GameInput::KeyBinding saved = input.getKeyBinding(GameInput::ShowShapes);
    input.setPrimaryKey(GameInput::ShowShapes, SDLK_v, GameInput::keyboard);
    const Color unnamed(0xff123457u);
    state.setColor(unnamed);
    // Showing the window again makes it take up the new key and the state's colour.
    tools.hide();
    tools.show();
    // GameInput is one shared instance, so the binding is put back before the checks. The tooltip
    // still names V afterwards: its text was made when the window was shown.
    input.getKeyBinding(GameInput::ShowShapes) = saved;
    EXPECT_EQ(tools.getShapesButton()->getTooltipText(), "Open Predefined Shapes (V)");
    EXPECT_EQ(tools.getUndoButton()->getTooltipText(), "Undo (Ctrl-Z)");
    EXPECT_EQ(tools.getRedoButton()->getTooltipText(), "Redo (Ctrl-Y)");
    CurrentColorPicture& picture = *tools.getCurrentColorPicture();
    EXPECT_EQ(picture.getCurrentColor(), unnamed);
    // A colour without a name leaves the brackets empty; Color(0u) below stands for no colour at
    // all and has its own text.
    EXPECT_EQ(picture.getTooltipText(), "Paint Blocks []");
    // Set on the picture directly, the colour changes the tooltip without another show, and the
    // window reports the picture's colour as its own.
    picture.setCurrentColor(Color(0u));
    EXPECT_EQ(picture.getTooltipText(), "Paint Blocks [No color selected]");
    EXPECT_EQ(tools.getCurrentColor(), Color(0u));
}
