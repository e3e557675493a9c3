// The building HUD: its parts, its keys, and the colours, shapes and hotkey
// windows it opens.

#include "Components/Entity.h"
#include "Components/Plan.h"
#include "Ildermoor/Building/Brushes/BlockBrush.h"
#include "Ildermoor/Building/Brushes/ColorBrush.h"
#include "Ildermoor/Building/Inventory/BuildingInventory.h"
#include "Ildermoor/Building/PlayerBuildingState.h"
#include "Ildermoor/Building/Windows/BuildingColorsWindow.h"
#include "Ildermoor/Building/Windows/BuildingControls.h"
#include "Ildermoor/Building/Windows/BuildingHud.h"
#include "Ildermoor/Building/Windows/BuildingShapesWindow.h"
#include "Ildermoor/Building/Windows/BuildingUtilities.h"
#include "Ildermoor/Building/Windows/ColorSelectionItem.h"
#include "Ildermoor/Building/Windows/SavedShipsWindow.h"
#include "Ildermoor/Building/Windows/UIBoxSelectionItem.h"
#include "Ildermoor/Building/tests/BuildingTesting.h"
#include "Ildermoor/Client/tests/ClientTesting.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/Textures/Texture.h"
#include "Ildermoor/Session/Hud/Hud.h"
#include "Ildermoor/Session/Hud/tests/HudDrawingTesting.h"
#include "Ildermoor/Session/tests/SessionTesting.h"
#include "Ildermoor/UI/Input/GameInput.h"
#include "Ildermoor/UI/Input/KeyboardInputEvent.h"
#include "Ildermoor/UI/UISelection.h"
#include "Plans/BlockPlan.h"
#include "Plans/NamedColors.h"

#include <SDL2/SDL_keycode.h>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace
{

// The session's building HUD once building mode has begun and the HUD has
// seen a frame.
struct BuildingHudSession
{
    // Members are initialised in declaration order, so session exists before enterBuildingMode
    // uses it to fill state; swapping the two declarations would pass an unbuilt session. The HUD
    // update comes last because the building HUD's hidden flag, which the tests read, follows the
    // player's state on an update.
    BuildingHudSession() : state(enterBuildingMode(*session)) { session->getHud()->update(); }

    BuildingHud& hud() const { return *session->getHud()->getBuildingHud(); }

    // A key going down or up, delivered to the session's HUD as a frame delivers it.
    bool key(int code, bool down) const
    {
        KeyboardInputEvent event(code, down ? 1 : 0);
        return session->getHud()->receive(event);
    }

    SessionOnTestClient session;
    PlayerBuildingState& state;
};

// The tooltip text of each cell of the grid, row by row.
std::vector<std::string> buildingGridTexts(const UISelection& grid)
{
    std::vector<std::string> texts;
    for (int row = 0; row < grid.getRowCount(); ++row)
        for (int column = 0; column < grid.getColumns(); ++column)
        {
            const UISelectionItem* item = grid.getItem(glm::ivec2(column, row));
            texts.push_back(item == nullptr ? "<none>" : item->getTooltipLines().at(0).text);
        }
    return texts;
}

// The current style's binding of the action, put back at the end of the scope.
class ScopedBuildingBinding
{
public:
    explicit ScopedBuildingBinding(GameInput::Action action)
        : action(action), saved(GameInput::instance().getKeyBinding(action))
    {
    }
    // getKeyBinding returns a reference into the shared GameInput, so assigning to it writes the
    // copied binding back. Running in the destructor, this also happens when a failed ASSERT
    // leaves the test early, and later tests find the old keys.
    ~ScopedBuildingBinding() { GameInput::instance().getKeyBinding(action) = saved; }
    ScopedBuildingBinding(const ScopedBuildingBinding&) = delete;
    ScopedBuildingBinding& operator=(const ScopedBuildingBinding&) = delete;

private:
    GameInput::Action action;
    GameInput::KeyBinding saved;
};

} // namespace

TEST(BuildingHud, MakesItsWindowsInOrderWithTheSmallOnesHidden)
{
    SessionOnTestClient session;
    const BuildingHud& hud = *session->getHud()->getBuildingHud();
    const std::vector<std::type_index> order = {
        typeid(SavedShipsWindow),     typeid(BuildingUtilities), typeid(BuildingShapesWindow), typeid(BuildingStats),
        typeid(BuildingColorsWindow), typeid(BuildingInventory), typeid(BuildingControls)};
    const std::vector<UIElement*>& children = hud.getChildren();
    ASSERT_EQ(children.size(), order.size());
    for (size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(std::type_index(typeid(*children[i])), order[i]) << i;
    EXPECT_EQ(hud.getSavedShipsWindow(), children[0]);
    EXPECT_EQ(hud.getUtilities(), children[1]);
    EXPECT_EQ(hud.getShapesWindow(), children[2]);
    EXPECT_EQ(hud.getStats(), children[3]);
    EXPECT_EQ(hud.getColorsWindow(), children[4]);
    EXPECT_EQ(hud.getInventory(), children[5]);
    EXPECT_EQ(hud.getControls(), children[6]);

    EXPECT_TRUE(hud.getShapesWindow()->hidden);
    EXPECT_TRUE(hud.getColorsWindow()->hidden);
    EXPECT_TRUE(hud.getControls()->hidden);
    EXPECT_FALSE(hud.getInventory()->isWindowShown());
    // Windows centred on the screen, of their sizes.
    const glm::vec2 screen = Rendering::getInstance()->getResolution();
    // Half of 355 x 335 is 177.5 x 167.5, so a lower corner that far before the middle of the
    // screen centres the window; the shapes window's 370 x 237.5 stands for 740 x 475 in the same
    // way.
    EXPECT_EQ(hud.getColorsWindow()->lower, screen * 0.5f - glm::vec2(177.5f, 167.5f));
    EXPECT_EQ(hud.getColorsWindow()->getSize(), glm::vec2(355.0f, 335.0f));
    EXPECT_EQ(hud.getColorsWindow()->getCaption(), "Building Colors");
    EXPECT_EQ(hud.getShapesWindow()->lower, screen * 0.5f - glm::vec2(370.0f, 237.5f));
    EXPECT_EQ(hud.getShapesWindow()->getCaption(), "Building Shapes");
    EXPECT_EQ(hud.getControls()->getSize(), glm::vec2(400.0f, 570.0f));
    EXPECT_EQ(hud.getControls()->getCaption(), "Building Mode Hotkeys");
    for (const UIWindow* window :
         {static_cast<const UIWindow*>(hud.getColorsWindow()), static_cast<const UIWindow*>(hud.getShapesWindow()),
          static_cast<const UIWindow*>(hud.getControls())})
    {
        EXPECT_TRUE(window->isCloseable());
        EXPECT_TRUE(window->movable);
        EXPECT_TRUE(window->closeOnEscape);
    }
}

TEST(BuildingHud, EachWindowShowsWhileItsKeyIsHeld)
{
    BuildingHudSession world;
    BuildingHud& hud = world.hud();
    ASSERT_FALSE(hud.hidden);
    struct Case
    {
        int key;
        std::function<bool()> shown;
    };
    const std::vector<Case> cases = {
        {SDLK_v, [&] { return !hud.getShapesWindow()->hidden; }},
        {SDLK_c, [&] { return !hud.getColorsWindow()->hidden; }},
        {SDLK_SPACE, [&] { return hud.getInventory()->isWindowShown(); }},
        {SDLK_F1, [&] { return !hud.getControls()->hidden; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.key);
        EXPECT_TRUE(world.key(c.key, true));
        EXPECT_TRUE(c.shown());
        // The grids go with their windows.
        for (const UIElement* child :
             {hud.getShapesWindow()->getChildren()[0], hud.getColorsWindow()->getChildren()[0]})
            EXPECT_EQ(child->hidden, child == hud.getShapesWindow()->getChildren()[0] ? hud.getShapesWindow()->hidden
                                                                                      : hud.getColorsWindow()->hidden);
        world.key(c.key, false);
        EXPECT_FALSE(c.shown());
    }
}

TEST(BuildingHud, CtrlKeepsTheWindowsShutAndEscapeClosesColoursFirst)
{
    BuildingHudSession world;
    BuildingHud& hud = world.hud();

    // Ctrl+V and Ctrl+C belong to the building state.
    startFrameWithKeys(testClient(), {SDLK_LCTRL});
    world.key(SDLK_v, true);
    world.key(SDLK_c, true);
    EXPECT_TRUE(hud.getShapesWindow()->hidden);
    EXPECT_TRUE(hud.getColorsWindow()->hidden);
    world.key(SDLK_v, false);
    world.key(SDLK_c, false);
    startFrameWithKeys(testClient(), {SDLK_LCTRL}, false);

    // Both open (their keys held), then Escape, with Ctrl held too.
    world.key(SDLK_v, true);
    // V is still down here, so opening the colours has to leave the shapes window open; the Escape
    // order below needs both.
    world.key(SDLK_c, true);
    ASSERT_FALSE(hud.getShapesWindow()->hidden);
    ASSERT_FALSE(hud.getColorsWindow()->hidden);
    startFrameWithKeys(testClient(), {SDLK_LCTRL});
    EXPECT_TRUE(world.key(SDLK_ESCAPE, true));
    // Escape is released between the presses, so the second one arrives as a new press and must
    // close the shapes window the first one left open.
    world.key(SDLK_ESCAPE, false);
    EXPECT_TRUE(hud.getColorsWindow()->hidden);
    EXPECT_FALSE(hud.getShapesWindow()->hidden);
    EXPECT_TRUE(world.key(SDLK_ESCAPE, true));
    world.key(SDLK_ESCAPE, false);
    EXPECT_TRUE(hud.getShapesWindow()->hidden);
    startFrameWithKeys(testClient(), {SDLK_LCTRL}, false);
    // V and C are let go last because a release closes its window; doing it earlier would leave
    // Escape nothing to close.
    world.key(SDLK_v, false);
    world.key(SDLK_c, false);
    // Still building: the HUD took both presses of Escape.
    EXPECT_EQ(world.session->getPlayer()->getStateKind(), PlayerState::building);
}

TEST(BuildingHud, IsHiddenAndDeafWhenFlyingOrWithAnEmptyPlan)
{
    BuildingHudSession world;
    BuildingHud& hud = world.hud();
    ASSERT_FALSE(hud.hidden);
    world.session->getPlayer()->requestState(PlayerState::flying);
    // The request is followed by one session update before the state is asserted, and then by a
    // HUD update, which brings the building HUD's hidden flag in line. Without these steps the
    // checks would look at the state from before the request.
    world.session->update(0.016f, false);
    ASSERT_EQ(world.session->getPlayer()->getStateKind(), PlayerState::flying);
    world.session->getHud()->update();
    EXPECT_TRUE(hud.hidden);
    EXPECT_FALSE(world.key(SDLK_v, true));
    EXPECT_TRUE(hud.getShapesWindow()->hidden);
    world.key(SDLK_v, false);

    // Building again, on a craft whose plan lost every block.
    BuildingHudSession empty;
    // An empty BlockPlan takes the craft's blocks away while the player stays in building mode, so
    // the hidden flag here comes from the plan and not from the player's state.
    empty.session->getCraft()->get<cp::Plan>().setPlan(BlockPlan());
    empty.session->getHud()->update();
    EXPECT_TRUE(empty.hud().hidden);
    EXPECT_FALSE(empty.key(SDLK_c, true));
    EXPECT_TRUE(empty.hud().getColorsWindow()->hidden);
    empty.key(SDLK_c, false);
}

TEST(BuildingColorsWindow, ListsNoColourThenTheColoursByHueThenFillsTheLastRow)
{
    SessionOnTestClient session;
    BuildingColorsWindow& window = *session->getHud()->getBuildingHud()->getColorsWindow();
    // The session gave the player the named colours: all listed, rows full.
    const int named = int(session->getPlayer()->getColors().size());
    ASSERT_GT(named, 300);
    // The grid holds the colours plus the cell for no colour, then 10 - (n % 10) fillers for those
    // n cells. With 304 colours that is 305 cells and 5 fillers, 31 rows; with 309 it is 310
    // cells, and since 310 % 10 is 0 a whole row of ten fillers follows, 32 rows.
    EXPECT_EQ(window.getSelection()->getRowCount() * 10, named + 1 + (10 - (named + 1) % 10));

    // Blue (hue 240) after green (120) after two reds of hue 0 in the given
    // order; an unnamed colour has an empty line.
    const Color darkRed(0xff800000u);
    const Color red(0xffff0000u);
    const Color green(0xff00ff00u);
    const Color blue(0xff0000ffu);
    const Color unnamed(0xff123457u);
    ASSERT_EQ(gut::getColorName(unnamed), "");
    struct Case
    {
        std::vector<Color> colors;
        std::vector<std::string> expected;
    };
    const std::string none = "No color";
    // Five of the nine are blue and duplicates are kept, so blue fills cells 5 to 9. Green is
    // given before red but expected after it, while darkRed and red share hue 0 and must keep
    // their given order, so the sort has to be stable.
    std::vector<Color> nine = {blue, darkRed, green, red, unnamed, blue, blue, blue, blue};
    // Nine colours and the leading cell make 10, so a full row of fillers follows and the list has
    // 20 texts, indices 10 to 19 all being "No color".
    std::vector<std::string> nineNames(20, none);
    const std::string blueName = gut::getColorName(blue);
    nineNames[1] = gut::getColorName(darkRed);
    nineNames[2] = gut::getColorName(red);
    nineNames[3] = gut::getColorName(green);
    for (int i : {5, 6, 7, 8, 9})
        nineNames[size_t(i)] = blueName;
    // The unnamed colour's hue lies between green and blue (about 211).
    nineNames[4] = "";
    std::vector<Color> ten = nine;
    ten.push_back(blue);
    std::vector<std::string> tenNames = nineNames;
    tenNames[10] = blueName;
    const std::vector<Case> cases = {
        {nine, nineNames},
        {ten, tenNames},
        {{}, std::vector<std::string>(10, none)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.colors.size());
        // The same window is refreshed with 9, 10 and then 0 colours, so a refresh has to replace
        // the old cells; after the last one a single row of ten is left.
        window.refresh(c.colors);
        EXPECT_EQ(buildingGridTexts(*window.getSelection()), c.expected);
    }
    // The icons: made when an item's picture is first asked for, 64 x 64,
    // one per colour, kept across refreshes.
    window.refresh(nine);
    // The count is a baseline, as icons of other colours may already be cached. Cell 5 is the
    // first blue one, and the later count of one more holds only if blue's picture has not been
    // asked for before this point.
    const size_t icons = window.getCachedIconCount();
    const auto* item = dynamic_cast<const ColorSelectionItem*>(window.getSelection()->getItem(glm::ivec2(5, 0)));
    ASSERT_NE(item, nullptr);
    const Texture* icon = item->getTexture();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getWidth(), 64);
    EXPECT_EQ(window.getCachedIconCount(), icons + 1);
    window.refresh(nine);
    // The icon is looked up by colour through the window, because the refresh may have replaced
    // the items. The same pointer and an unchanged count show that the cache outlives a refill of
    // the grid.
    EXPECT_EQ(window.getColorTexture(blue), icon);
    EXPECT_EQ(window.getCachedIconCount(), icons + 1);

    // A colour the player gets is listed at once.
    const Color fresh(0xff0a0b0cu);
    session->getPlayer()->addColor(fresh);
    bool listed = false;
    // The new colour's cell depends on its hue, so the whole grid is searched. Cells may hold
    // null, and the static_cast relies on every other entry being a ColorSelectionItem.
    for (const auto& [cell, entry] : window.getSelection()->getCells())
        listed = listed || (entry != nullptr && static_cast<const ColorSelectionItem*>(entry)->color == fresh);
    EXPECT_TRUE(listed);
}

TEST(BuildingColorsWindow, ChoosingAColourSetsThePictureTheStateAndTheColourBrush)
{
    BuildingHudSession world;
    BuildingColorsWindow& window = *world.hud().getColorsWindow();
    const Color green(0xff00ff00u);
    window.refresh({green});
    // With green alone in the list, cell 0 is the one for no colour and cell 1 is green. Selecting
    // through the grid runs the window's own selection handling, which has to reach the utilities,
    // the building state and the brush.
    window.getSelection()->select(glm::ivec2(1, 0));
    EXPECT_EQ(world.hud().getUtilities()->getCurrentColor(), green);
    EXPECT_EQ(world.state.getColor(), green);
    EXPECT_EQ(world.state.getActiveBrush(), &world.state.getColorBrush());
}

TEST(BuildingShapesWindow, OffersFortyNineBoxesInSevenRowsThatSizeTheBlockBrush)
{
    BuildingHudSession world;
    BuildingShapesWindow& window = *world.hud().getShapesWindow();
    const UISelection& grid = *window.getSelection();
    // Filled when first shown.
    EXPECT_TRUE(grid.getCells().empty());
    // Showing twice with a hide between checks that the second show adds nothing to the grid:
    // after it there are still 49 cells, 7 x 7.
    window.show();
    window.hide();
    window.show();
    EXPECT_EQ(grid.getCells().size(), 49u);
    EXPECT_EQ(grid.getColumns(), 7);
    EXPECT_EQ(grid.getRowCount(), 7);
    const auto boxAt = [&](int column, int row) -> const UIBoxSelectionItem&
    { return dynamic_cast<const UIBoxSelectionItem&>(*grid.getItem(glm::ivec2(column, row))); };
    EXPECT_EQ(boxAt(0, 0).box.size, glm::vec3(0.75f));
    EXPECT_EQ(boxAt(0, 1).box.size, glm::vec3(1.5f, 1.0f, 1.0f));
    EXPECT_EQ(boxAt(6, 6).box.size, glm::vec3(6.0f, 1.0f, 3.75f));
    EXPECT_EQ(boxAt(6, 6).box.position, glm::vec3(0.0f));
    EXPECT_EQ(boxAt(6, 6).box.type, Box::Cube);
    EXPECT_EQ(boxAt(3, 2).iconDistance, 15.0f);
    // The picture is there because the grid holds clones; an item made directly returns null from
    // getTexture.
    EXPECT_NE(boxAt(3, 2).getTexture(), nullptr);

    world.hud().getShapesWindow()->getSelection()->select(glm::ivec2(0, 1));
    EXPECT_EQ(world.state.getActiveBrush(), &world.state.getBlockBrush());
    EXPECT_EQ(world.state.getBlockBrush().getSize(), glm::vec3(1.5f, 1.0f, 1.0f));
}

TEST(BuildingControls, RowsNameTheCurrentKeysAndTheLastStarts542PixelsDown)
{
    testClient();
    GameInput& input = GameInput::instance();
    const ScopedBuildingBinding scale(GameInput::ScaleBlock1);
    const ScopedBuildingBinding linear(GameInput::ScaleBlock2);
    const ScopedBuildingBinding select(GameInput::Select);
    input.setPrimaryKey(GameInput::ScaleBlock1, SDLK_q, GameInput::keyboard);
    // Without a key the name is empty but the rest of the row's text stays, hence the expected " +
    // Move Mouse" with its leading space.
    input.setPrimaryKey(GameInput::ScaleBlock2, GameInput::noKey, GameInput::keyboard);
    input.setPrimaryKey(GameInput::Select, 3, GameInput::mouse);

    // The rows are built from the bindings at the time of the call, so the three keys must be set
    // before it.
    const std::vector<BuildingControls::Row> rows = BuildingControls::rows();
    ASSERT_EQ(rows.size(), 30u);
    EXPECT_EQ(rows[0].keys, "Q + Move Mouse");
    EXPECT_EQ(rows[0].description, "Scale (Keep Proportion)");
    EXPECT_EQ(rows[1].keys, " + Move Mouse");
    EXPECT_EQ(rows[9].keys, "Right Mouse");
    EXPECT_EQ(rows[10].keys, "Ctrl + Right Mouse");
    EXPECT_EQ(rows[10].description, "Select Multiple Blocks");
    for (size_t blank : {6u, 8u, 14u, 18u, 25u})
        EXPECT_EQ(rows[blank].keys + rows[blank].description, "") << blank;
    EXPECT_EQ(rows[29].keys, "F1");
    EXPECT_EQ(rows[29].description, "Show Building Help");

    const BuildingControls controls(nullptr);
    const std::vector<Rect> places = controls.rowRects(rows.size());
    EXPECT_EQ(places.front().lower.y - controls.lower.y, 20.0f);
    // From 20 to 542 is 522 pixels over 29 steps, 18 each if the rows are evenly spaced, which
    // leaves 3 pixels between rows of height 15.
    EXPECT_EQ(places.back().lower.y - controls.lower.y, 542.0f);
    EXPECT_EQ(places.back().upper - places.back().lower, glm::vec2(360.0f, 15.0f));
}

TEST(BuildingControls, DrawsDescriptionsLeftAndKeysRightWithBlankRowsEmpty)
{
    testClient();
    const HudTestScreen screen;
    HudTestMenu menu;
    BuildingControls& controls = menu.hold(new BuildingControls(&menu.menu));
    controls.show();
    const HudPicture picture = drawHudPicture([&] { menu.drawFrame(); }, "j08-building-controls");
    const std::vector<Rect> rows = controls.rowRects(30);
    // White text pixels in a part of a row.
    const auto lit = [&](const Rect& row, float from, float to)
    {
        // A pixel counts as text when red, green and blue are all above 200. The bounds from and
        // to are offsets from the row's left edge, so 0 to 180 covers the half with the
        // description.
        int count = 0;
        for (int y = int(row.lower.y); y < int(row.upper.y); ++y)
            for (int x = int(row.lower.x + from); x < int(row.lower.x + to); ++x)
                count += (picture.at(x, y).r > 200 && picture.at(x, y).g > 200 && picture.at(x, y).b > 200) ? 1 : 0;
        return count;
    };
    for (const size_t row : {0u, 29u})
    {
        EXPECT_GT(lit(rows[row], 0.0f, 180.0f), 10) << row;
        EXPECT_GT(lit(rows[row], 180.0f, 360.0f), 5) << row;
    }
    // Row 25 is one of the blank rows. A count of exactly 0 also shows that the background there
    // stays under the threshold and adds nothing to such a count.
    EXPECT_EQ(lit(rows[25], 0.0f, 360.0f), 0);
}

TEST(BuildingColorsWindow, DrawsEachColourInItsCell)
{
    testClient();
    const HudTestScreen screen;
    HudTestMenu menu;
    BuildingColorsWindow& window = menu.hold(new BuildingColorsWindow(&menu.menu, nullptr));
    // The session is null, so the colours come from this call. Blue is given first, yet green
    // lands in cell 1, since 120 sorts before 240.
    window.refresh({Color(0xff0000ffu), Color(0xff00ff00u)});
    window.show();
    const HudPicture picture = drawHudPicture([&] { menu.drawFrame(); }, "j08-building-colors");
    // Cell 1 holds green (hue 120), cell 2 blue (240): their middles lean that way.
    const auto middle = [&](int column)
    {
        glm::vec2 lower, upper;
        window.getSelection()->getCellRect(column, 0, lower, upper);
        return picture.at(int((lower.x + upper.x) * 0.5f), int((lower.y + upper.y) * 0.5f));
    };
    const Color green = middle(1);
    const Color blue = middle(2);
    // The margin of 40 leaves room for shading but rules out white or grey: even at green 255, red
    // and blue may be at most 214.
    EXPECT_GT(int(green.g), int(green.r) + 40) << green;
    EXPECT_GT(int(green.g), int(green.b) + 40) << green;
    EXPECT_GT(int(blue.b), int(blue.r) + 40) << blue;
    EXPECT_GT(int(blue.b), int(blue.g) + 40) << blue;
}
