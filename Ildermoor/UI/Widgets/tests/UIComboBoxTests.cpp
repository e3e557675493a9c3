/*
 * Drives combo boxes through the events a menu delivers and checks their selection, reports,
 * hovering, sounds and drawing. A press opens the list and makes the box the menu's priority
 * element, so keys and clicks go to it alone until it closes, is disabled, is hidden or is
 * deleted. Most tests build a ComboBoxMenu, press to open, move the mouse and press again, then
 * read the reports and the neighbour's log to see who got what. The later tests cover the variant
 * that keeps a value beside each entry, and the layers that box and list are drawn on.
 */
#include "Ildermoor/UI/tests/MenuTesting.h"
#include "Ildermoor/UI/tests/UITesting.h"
#include "Ildermoor/UI/tests/WidgetTesting.h"

#include "Ildermoor/UI/UIContainer.h"
#include "Ildermoor/UI/UIMenu.h"
#include "Ildermoor/UI/UIPalette.h"
#include "Ildermoor/UI/Widgets/UIComboBox.h"
#include "Ildermoor/UI/Widgets/UIValueComboBox.h"
#include "Utilities/Rect.h"

#include <cstddef>
#include <glm/vec2.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

// A menu with a combo box from (10, 10) to (110, 35), whose reports are
// written into a list, and a neighbour that takes every key and click.
// The open list's rows start at y 35, 20 pixels each.
struct ComboBoxMenu
{
    // The order of the members matters: they are built from top to bottom and destroyed in
    // reverse, so the log and the environment exist before the menu and its elements and outlive
    // them.
    UILog log;
    std::vector<int> reports;
    RecordingUIEnvironment environment;
    ScopedUIEnvironment installed{environment};
    UIMenu menu;
    // Plain pointers, since the menu deletes the children it holds. A test that takes the box out
    // has to delete it or give it another parent.
    UIComboBox* box;
    RecordingElement* neighbour;

    explicit ComboBoxMenu(std::vector<std::string> entries = {"Low", "Medium", "High"})
        : box(new UIComboBox(&menu, glm::vec2(10.0f), glm::vec2(110.0f, 35.0f))),
          neighbour(new RecordingElement(log, "neighbour", glm::vec2(200.0f, 0.0f), glm::vec2(300.0f, 100.0f)))
    {
        menu.setStatusBarShown(false);
        menu.addChild(box);
        menu.addChild(neighbour);
        // The neighbour takes whatever reaches it, so an empty log proves that the box kept the
        // event.
        neighbour->takesKeys = true;
        neighbour->takesMouse = true;
        for (const std::string& entry : entries)
            box->addEntry(entry);
        // Set after the entries are in, so the reports hold only what a test does itself. The
        // lambda captures this, so the struct must stay where it was built.
        box->setCallback(
            [this](UIComboBox& reporting, int index)
            {
                EXPECT_EQ(&reporting, box);
                reports.push_back(index);
            });
    }

    // The box's update in a frame after the mouse moved to the point.
    void hover(float x, float y)
    {
        deliver(menu, mouseMove(x, y));
        box->update();
    }
    // A press without a release, because the box opens and closes on the press.
    bool click(float x, float y) { return deliver(menu, mousePress(1, x, y)); }
    // The middle of row i of the open list.
    static float rowY(int row) { return 45.0f + 20.0f * float(row); }
};

} // namespace

TEST(UIComboBox, TheFirstEntryIsSelectedSilentlyAndLaterOnesLeaveTheSelection)
{
    // The empty list is passed explicitly, as the default argument would add three entries.
    ComboBoxMenu combo(std::vector<std::string>{});
    // Index -1 means that nothing is selected, and the selected text then reads as empty.
    EXPECT_EQ(combo.box->getSelectedIndex(), -1);
    EXPECT_EQ(combo.box->getSelectedEntry(), "");
    combo.box->addEntry("First");
    combo.box->addEntry("Second");
    EXPECT_EQ(combo.box->getSelectedIndex(), 0);
    EXPECT_EQ(combo.box->getSelectedEntry(), "First");
    EXPECT_TRUE(combo.reports.empty());

    // The quiet setter stores an index past the two entries without a check or a report.
    // getSelectedEntry answers an empty string for it, while getEntry throws for such an index.
    combo.box->setSelectedIndexQuietly(5);
    EXPECT_EQ(combo.box->getSelectedEntry(), "") << "outside the list";
    // The selection goes from 5 to 1 and reports once. The second call finds 1 already selected
    // and adds nothing.
    combo.box->setSelectedIndex(1);
    combo.box->setSelectedIndex(1);
    EXPECT_EQ(combo.reports, std::vector<int>{1}) << "reported once, on the change";
    EXPECT_EQ(combo.box->getEntry(1), "Second");
    EXPECT_THROW(combo.box->getEntry(2), std::out_of_range);
    EXPECT_THROW(combo.box->getEntry(-1), std::out_of_range);
    combo.box->clear();
    EXPECT_EQ(combo.box->getSelectedIndex(), -1);
    EXPECT_EQ(combo.box->getEntryCount(), 0);
    // The width follows the cell's 300, but the height of 25 does not follow its 500.
    EXPECT_EQ(combo.box->getPreferredSize(rectFrom(0, 0, 300, 500)), glm::vec2(300.0f, 25.0f));
}

// A press that closes the list reports even an unchanged index, unlike setSelectedIndex. Closing
// by disabling or hiding stays silent, as the tests further down check.
TEST(UIComboBox, EveryCloseReportsTheSelectionEvenWhenItStays)
{
    struct Case
    {
        const char* name;
        float closeX;
        float closeY;
        int selected;
    };
    const Case cases[] = {
        {"a click on the box", 50.0f, 20.0f, 0},
        {"a click outside the list", 150.0f, 200.0f, 0},
        {"a click on the neighbour", 250.0f, 50.0f, 0},
        {"a click on row 2", 50.0f, ComboBoxMenu::rowY(2), 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ComboBoxMenu combo;
        EXPECT_TRUE(combo.click(50.0f, 20.0f));
        EXPECT_TRUE(combo.box->isOpen());
        // This priority is why the press on the neighbour at (250, 50) closes the list instead of
        // reaching the neighbour.
        EXPECT_EQ(combo.menu.getPriorityElement(), combo.box);
        // Moves the mouse first, so that the box has settled its hovered row before the press. Row
        // 2 is entered at y 85, inside its span of 75 to 95.
        combo.hover(c.closeX, c.closeY);
        EXPECT_TRUE(combo.click(c.closeX, c.closeY)) << "the menu takes whatever its priority element gets";
        EXPECT_FALSE(combo.box->isOpen());
        EXPECT_EQ(combo.menu.getPriorityElement(), nullptr);
        EXPECT_EQ(combo.box->getSelectedIndex(), c.selected);
        EXPECT_EQ(combo.reports, std::vector<int>{c.selected});
        EXPECT_EQ(combo.log, UILog{}) << "the neighbour saw nothing";
    }
}

TEST(UIComboBox, WhileOpenTheBoxAloneGetsTheMenusKeysAndClicks)
{
    // The box is closed at first, so the key passes to the neighbour. After the press that opens
    // it, the same kind of event must leave the cleared log empty.
    ComboBoxMenu combo;
    EXPECT_TRUE(deliver(combo.menu, KeyboardInputEvent(97, 1)));
    EXPECT_EQ(combo.log, (UILog{"neighbour.keyboard", "neighbour.keyDown 97"})) << "closed: the neighbour's";
    combo.log.clear();
    combo.click(50.0f, 20.0f);
    EXPECT_TRUE(deliver(combo.menu, KeyboardInputEvent(98, 1)));
    EXPECT_TRUE(deliver(combo.menu, TextInputEvent("x")));
    EXPECT_EQ(combo.log, UILog{});
    EXPECT_TRUE(combo.box->isOpen()) << "keys do not close the list";
}

TEST(UIComboBox, EachNewlyHoveredRowPlaysTheHoverSoundOnce)
{
    ComboBoxMenu combo;
    const std::string hoverSound = "interface/mouseover 0.30";
    combo.hover(50.0f, 20.0f);
    EXPECT_EQ(combo.environment.sounds, std::vector<std::string>{hoverSound}) << "the box itself";
    combo.click(50.0f, 20.0f);
    // Drops the sound of entering the box, so the counts below start with row 0.
    combo.environment.sounds.clear();
    struct Case
    {
        const char* step;
        float y;
        int row;
        // The running total after the step, not what the step adds: moving within row 0 from y 45
        // to 50 leaves it at 1, and entering row 1 makes it 2.
        size_t sounds;
    };
    const Case cases[] = {
        {"row 0", ComboBoxMenu::rowY(0), 0, 1}, {"row 0, a little lower", ComboBoxMenu::rowY(0) + 5.0f, 0, 1},
        {"row 1", ComboBoxMenu::rowY(1), 1, 2}, {"row 1 again", ComboBoxMenu::rowY(1), 1, 2},
        {"row 2", ComboBoxMenu::rowY(2), 2, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.step);
        combo.hover(50.0f, c.y);
        EXPECT_EQ(combo.box->getHoveredRow(), c.row);
        EXPECT_TRUE(combo.box->isHovered()) << "the open list counts as the box";
        EXPECT_EQ(combo.environment.sounds.size(), c.sounds);
    }
}

TEST(UIComboBox, AnEmptyOpenListShowsOneRowAndNeverHovers)
{
    ComboBoxMenu combo(std::vector<std::string>{});
    combo.click(50.0f, 20.0f);
    ASSERT_TRUE(combo.box->isOpen());
    combo.hover(50.0f, ComboBoxMenu::rowY(0));
    // Without entries the list still covers one row, y 35 to 55: y 45 lies over it and y 65 does
    // not. Being over the list is therefore not enough to have a hovered row.
    EXPECT_TRUE(combo.box->isMouseOver()) << "inside the one empty row";
    EXPECT_EQ(combo.box->getHoveredRow(), -1);
    combo.hover(50.0f, ComboBoxMenu::rowY(1));
    EXPECT_FALSE(combo.box->isMouseOver());
    combo.click(50.0f, ComboBoxMenu::rowY(0));
    // Closing by a press reports here too, with -1 because there is nothing to select.
    EXPECT_EQ(combo.reports, std::vector<int>{-1});
}

TEST(UIComboBox, DisablingAnOpenBoxClosesItAndFreesThePriorityWithoutAReport)
{
    ComboBoxMenu combo;
    combo.click(50.0f, 20.0f);
    // The list closes without the user having chosen, so the callback must not run, and the
    // priority must go or the menu's events would stay with a disabled box.
    combo.box->setEnabled(false);
    EXPECT_FALSE(combo.box->isOpen());
    EXPECT_EQ(combo.menu.getPriorityElement(), nullptr);
    EXPECT_TRUE(combo.reports.empty());
    EXPECT_TRUE(combo.click(50.0f, 20.0f)) << "a disabled box takes a press over it and does nothing";
    EXPECT_FALSE(combo.box->isOpen());
    EXPECT_TRUE(deliver(combo.menu, KeyboardInputEvent(97, 1))) << "the neighbour's again";
}

TEST(UIComboBox, HidingAnOpenBoxOrWhatHoldsItClosesItAndGivesTheMenuItsClicksBack)
{
    {
        SCOPED_TRACE("the box hidden");
        ComboBoxMenu combo;
        combo.click(50.0f, 20.0f);
        ASSERT_TRUE(combo.box->isOpen());

        combo.box->hide();

        EXPECT_FALSE(combo.box->isOpen());
        EXPECT_EQ(combo.menu.getPriorityElement(), nullptr);
        // With the priority still held, this press would end at the box and the neighbour's log
        // would stay empty.
        EXPECT_TRUE(combo.click(250.0f, 50.0f));
        EXPECT_EQ(combo.log.back(), "neighbour.down 1");
        EXPECT_TRUE(combo.reports.empty()) << "nothing was chosen";
    }
    {
        SCOPED_TRACE("its container hidden");
        ComboBoxMenu combo;
        combo.click(50.0f, 20.0f);
        ASSERT_TRUE(combo.box->isOpen());
        // Into a window at the menu's corner, so in the same place.
        combo.menu.removeChild(combo.box);
        auto* window = static_cast<UIContainer*>(combo.menu.addChild(new UIContainer()));
        window->addChild(combo.box);

        // Only the window is told to hide, so the box has to learn of it through its parent.
        window->hide();

        EXPECT_FALSE(combo.box->isOpen());
        EXPECT_EQ(combo.menu.getPriorityElement(), nullptr);
        EXPECT_TRUE(combo.click(250.0f, 50.0f));
        EXPECT_EQ(combo.log.back(), "neighbour.down 1");
    }
}

TEST(UIComboBox, DeletingAnOpenBoxReleasesItsMenusPriority)
{
    ComboBoxMenu combo;
    combo.click(50.0f, 20.0f);
    // Taken out of the menu first, so that the delete below is the only one.
    combo.menu.removeChild(combo.box);
    delete combo.box;
    // A priority still naming the box would dangle, and the next event would be sent through it.
    EXPECT_EQ(combo.menu.getPriorityElement(), nullptr);
    EXPECT_TRUE(combo.click(250.0f, 50.0f)) << "the next event reaches the neighbour, not a deleted box";
    EXPECT_EQ(combo.log.back(), "neighbour.down 1");

    // An open box deleted with its menu finds the menu whole.
    auto menu = std::make_unique<UIMenu>();
    auto* box = static_cast<UIComboBox*>(menu->addChild(new UIComboBox(menu.get(), glm::vec2(0.0f), glm::vec2(50.0f))));
    box->addEntry("Only");
    deliver(*menu, mousePress(1, 10.0f, 10.0f));
    ASSERT_TRUE(box->isOpen());
    // Destroys the menu while the list is open. Nothing is compared afterwards; the check is that
    // the destruction runs through.
    menu.reset();
}

TEST(UIValueComboBox, KeepsAValuePerEntryInEntryOrder)
{
    UIMenu menu;
    // Lives on the stack and is not added to the menu, so nothing else deletes it. Declared after
    // the menu, it is destroyed before the menu it was given.
    UIValueComboBox<float> box(&menu, glm::vec2(0.0f), glm::vec2(100.0f, 25.0f));
    // A value has no neutral answer as the text has with its empty string, so no selection throws.
    EXPECT_THROW(box.getSelectedValue(), std::out_of_range) << "nothing selected";
    box.addEntry("Half", 0.5f);
    box.addEntry("Double", 2.0f);
    EXPECT_EQ(box.getSelectedValue(), 0.5f);
    box.setSelectedIndex(1);
    EXPECT_EQ(box.getSelectedValue(), 2.0f);
    EXPECT_EQ(box.getEntry(1), "Double");
    EXPECT_THROW(box.getValue(2), std::out_of_range);
    // Must empty the values together with the entries, since both are found by the same index;
    // leftover values would be paired with entries added later.
    box.clear();
    EXPECT_TRUE(box.getValues().empty());
    EXPECT_THROW(box.getSelectedValue(), std::out_of_range);
}

TEST_F(MenuDrawingTest, AnOpenComboBoxDrawsItsRowsOneLayerAboveTheBox)
{
    sampledTexelForTexel("Xolonium", 13, false);
    ComboBoxMenu combo;
    combo.box->setLayer(1);
    // Selects row 1 while the mouse goes to row 2 below, so that the selected and the hovered row
    // can be told apart by colour.
    combo.box->setSelectedIndexQuietly(1);
    combo.click(50.0f, 20.0f);
    combo.hover(50.0f, ComboBoxMenu::rowY(2));
    frameOf(combo.menu);

    const UIMenu::LayerBatch& boxBatch = batchOf(combo.menu, 1);
    EXPECT_EQ(filledRectColor(boxBatch, glm::vec2(10.0f), glm::vec2(110.0f, 35.0f)), ui::panelColor())
        << "open: not the hover colour";
    // The arrow in the square of the box's height at its right end, centred at (97.5, 22.5).
    ASSERT_GE(boxBatch.triangles.size(), 9u);
    // The arrow is the last triangle in the box's layer. Its square is 25 wide and ends at x 110,
    // so it starts at 85 and has its centre at 97.5; the corners lie 6 to either side and 3 above
    // and below.
    const auto arrow = boxBatch.triangles.end() - 3;
    EXPECT_EQ(glm::vec2(arrow[0].position), glm::vec2(91.5f, 19.5f));
    EXPECT_EQ(glm::vec2(arrow[1].position), glm::vec2(103.5f, 19.5f));
    EXPECT_EQ(glm::vec2(arrow[2].position), glm::vec2(97.5f, 25.5f));
    EXPECT_EQ(Color(arrow[0].color), ui::buttonColor());

    const UIMenu::LayerBatch& list = batchOf(combo.menu, 2);
    // Three rows of 20 make the panel 60 high, y 35 to 95. The rows on it end at x 109, one pixel
    // short of the panel.
    EXPECT_EQ(filledRectColor(list, glm::vec2(10.0f, 35.0f), glm::vec2(110.0f, 95.0f)), ui::panelColor());
    // Row 0 is neither selected nor hovered, row 1 is selected and row 2 is hovered.
    EXPECT_EQ(filledRectColor(list, glm::vec2(10.0f, 35.0f), glm::vec2(109.0f, 55.0f)), Color(0xff000000u));
    EXPECT_EQ(filledRectColor(list, glm::vec2(10.0f, 55.0f), glm::vec2(109.0f, 75.0f)), ui::buttonColor());
    EXPECT_EQ(filledRectColor(list, glm::vec2(10.0f, 75.0f), glm::vec2(109.0f, 95.0f)), ui::comboBoxHoverColor());

    combo.hover(50.0f, ComboBoxMenu::rowY(1));
    frameOf(combo.menu);
    EXPECT_EQ(filledRectColor(batchOf(combo.menu, 2), glm::vec2(10.0f, 55.0f), glm::vec2(109.0f, 75.0f)),
              ui::buttonHoverColor())
        << "hovered and selected";

    // A press away from the list closes it. The box is then disabled, which leaves a single grey
    // as the colour of its glyphs.
    combo.click(500.0f, 500.0f);
    combo.box->setEnabled(false);
    frameOf(combo.menu);
    EXPECT_EQ(batchOf(combo.menu, 2).triangles.size(), 0u) << "closed: no list";
    EXPECT_EQ(glyphColorsOf(batchOf(combo.menu, 1)), std::set<uint32_t>{Color(0.3f, 0.3f, 0.3f).toInt()});
}
