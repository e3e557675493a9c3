// The quick selection bar: its pages and the wheel, its slots choosing
// blocks, following the block brush and taking drops, and what the bar and
// the turret list show on screen.

#include "Ildermoor/Building/Brushes/BlockBrush.h"
#include "Ildermoor/Building/Inventory/BuildingInventory.h"
#include "Ildermoor/Building/Inventory/InventoryWindow.h"
#include "Ildermoor/Building/Inventory/LinkedInventoryItem.h"
#include "Ildermoor/Building/PlayerBuildingState.h"
#include "Ildermoor/Building/Inventory/QuickSelection.h"
#include "Ildermoor/Building/Brushes/SelectionBrush.h"
#include "Ildermoor/Building/Inventory/tests/BuildingInventoryTesting.h"
#include "Ildermoor/Building/tests/BuildingTesting.h"
#include "Game/Inventory/Inventory.h"
#include "Ildermoor/Session/Player/ClientPlayer.h"
#include "Ildermoor/Session/Hud/tests/HudDrawingTesting.h"
#include "Ildermoor/Session/tests/SessionTesting.h"
#include "Ildermoor/UI/Input/DragAndDropEvent.h"
#include "Ildermoor/UI/Input/MouseInputEvent.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace quickSelectionTesting
{

glm::vec2 slotCentre(const QuickSelection& bar, int slot)
{
    glm::vec2 lower;
    glm::vec2 upper;
    bar.getCellRect(slot, 0, lower, upper);
    return (lower + upper) * 0.5f;
}

// A wheel step of the value with the mouse at the position: whether it was taken.
bool turnWheel(QuickSelection& bar, float wheel, const glm::vec2& at)
{
    MouseInputEvent event(-1, -1, at.x, at.y, 0.0f, 0.0f, wheel);
    return bar.onMouse(event);
}

const UISelectionItem* linkedItemOf(const QuickSelection& bar, int slot)
{
    return dynamic_cast<const LinkedInventoryItem&>(*bar.getItem(glm::ivec2(slot, 0))).getLinkedItem();
}

// Pixels of the cell (inset by two) in which the two pictures differ by more than a few levels.
int differingPixels(const HudPicture& first, const HudPicture& second, const glm::vec2& lower, const glm::vec2& upper)
{
    int found = 0;
    for (int y = int(lower.y) + 2; y < int(upper.y) - 2; ++y)
        for (int x = int(lower.x) + 2; x < int(upper.x) - 2; ++x)
        {
            const Color& a = first.at(x, y);
            const Color& b = second.at(x, y);
            found += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 12 ? 1 : 0;
        }
    return found;
}

// The first page of fewer than ten blocks.
int firstShortPage(const QuickSelection& bar)
{
    const auto& pages = bar.getPages();
    for (size_t page = 0; page < pages.size(); ++page)
        if (pages[page].size() < size_t(QuickSelection::slotCount))
            return int(page);
    return -1;
}

} // namespace quickSelectionTesting

TEST(QuickSelection, PagesEndAtTenBlocksAtAnotherMaterialAndAtAnEmptyCell)
{
    // Fourteen Iron blocks fill the first row, three Titanium ones start the
    // second; the sorter leaves the rest of that row empty.
    UISelection list(glm::vec2(0.0f), glm::vec2(840.0f, 300.0f), 14);
    const int ironTypes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 60, 61, 100, 101};
    for (const int type : ironTypes)
        list.insertItem(new BlockSelectionItem(nullptr, nullptr, type, Material(0)), UISelection::noCell);
    for (const int type : {1, 2, 3})
        list.insertItem(new BlockSelectionItem(nullptr, nullptr, type, Material(1)), UISelection::noCell);
    list.insertItem(new BlockSelectionItem(nullptr, nullptr, 4, Material(1)), glm::ivec2(5, 1));

    const QuickSelection bar(glm::vec2(0.0f), glm::vec2(600.0f, 65.0f), &list);
    std::vector<glm::ivec2> firstTen;
    for (int column = 0; column < 10; ++column)
        firstTen.push_back({column, 0});
    const std::vector<std::vector<glm::ivec2>> expected = {
        firstTen,
        {{10, 0}, {11, 0}, {12, 0}, {13, 0}},
        {{0, 1}, {1, 1}, {2, 1}},
        // After the cells without an item.
        {{5, 1}},
    };
    EXPECT_EQ(bar.getPages(), expected);

    UISelection empty(glm::vec2(0.0f), glm::vec2(840.0f, 300.0f), 14);
    EXPECT_EQ(QuickSelection(glm::vec2(0.0f), glm::vec2(600.0f, 65.0f), &empty).getPages().size(), 1u)
        << "there is always a page";
}

TEST(QuickSelection, PagesHoldOneMaterialAndTheWheelTurnsThemWithinBounds)
{
    using namespace quickSelectionTesting;
    SessionOnTestClient session;
    BuildingInventory& inventory = sessionBuildingInventory(*session);
    QuickSelection& bar = *inventory.getQuickSelection();
    const UISelection& blocks = *inventory.getBlockList();
    const auto& pages = bar.getPages();

    ASSERT_GT(pages.size(), 8u);
    EXPECT_EQ(pages[0].size(), 10u);
    for (const auto& page : pages)
        for (const glm::ivec2& cell : page)
            EXPECT_EQ(blockEntryAt(blocks, cell)->getMaterial(), blockEntryAt(blocks, page.front())->getMaterial());
    EXPECT_EQ(bar.getPage(), 0);
    EXPECT_EQ(linkedItemOf(bar, 9), blocks.getItem(glm::ivec2(9, 0)));

    struct Case
    {
        float wheel;
        int page;
    };
    // From page 5 the page minus the wheel, truncated toward zero and kept within the pages.
    const Case cases[] = {{1.0f, 4}, {2.7f, 2}, {-2.7f, 7}, {100.0f, 0}, {-100.0f, int(pages.size()) - 1}};
    const glm::vec2 overTheBar = slotCentre(bar, 0);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.wheel);
        bar.turnToPage(5);
        EXPECT_TRUE(turnWheel(bar, c.wheel, overTheBar));
        EXPECT_EQ(bar.getPage(), c.page);
    }
    EXPECT_FALSE(turnWheel(bar, 1.0f, overTheBar - glm::vec2(0.0f, 100.0f))) << "a wheel away from the bar";
    EXPECT_EQ(bar.getPage(), int(pages.size()) - 1);

    bar.turnToPage(0);
    EXPECT_TRUE(turnWheel(bar, -1.0f, overTheBar));
    EXPECT_EQ(bar.getPage(), 1);
    EXPECT_EQ(linkedItemOf(bar, 0), blocks.getItem(pages[1][0]));
    // On a page of fewer than ten blocks the last slots link nothing.
    const int shortPage = firstShortPage(bar);
    ASSERT_NE(shortPage, -1);
    bar.turnToPage(shortPage);
    const int shown = int(pages[size_t(shortPage)].size());
    EXPECT_EQ(linkedItemOf(bar, shown - 1), blocks.getItem(pages[size_t(shortPage)].back()));
    for (int slot = shown; slot < QuickSelection::slotCount; ++slot)
        EXPECT_EQ(linkedItemOf(bar, slot), nullptr) << slot;
}

TEST(QuickSelection, SlotsChooseBlocksFollowTheBlockBrushAndTakeDrops)
{
    using namespace quickSelectionTesting;
    SessionOnTestClient session;
    PlayerBuildingState& state = enterBuildingMode(*session);
    BuildingInventory& inventory = sessionBuildingInventory(*session);
    QuickSelection& bar = *inventory.getQuickSelection();
    UISelection& blocks = *inventory.getBlockList();
    const BlockSelectionItem& third = *blockEntryAt(blocks, glm::ivec2(2, 0));

    bar.select(glm::ivec2(2, 0));
    EXPECT_EQ(state.getBlockBrush().getBlockType(), third.getBlockIndex());
    EXPECT_EQ(blocks.getSelectedCell(), UISelection::noCell) << "the list shows no mark of its own";
    // Building mode beginning again chooses the bar's slot once more.
    state.selectColorBrush();
    EXPECT_EQ(bar.getSelectedCell(), glm::ivec2(2, 0)) << "another brush keeps the mark";
    state.enter();
    EXPECT_EQ(state.getActiveBrush(), &state.getBlockBrush());

    // A block that no slot shows clears the mark.
    state.setBlockType(blockEntryAt(blocks, glm::ivec2(12, 0))->getBlockIndex());
    EXPECT_EQ(bar.getSelectedCell(), UISelection::noCell);

    // On a short page an empty slot selects the selection brush and stays marked.
    const int shortPage = firstShortPage(bar);
    bar.turnToPage(shortPage);
    const glm::ivec2 emptySlot(QuickSelection::slotCount - 1, 0);
    ASSERT_EQ(linkedItemOf(bar, emptySlot.x), nullptr);
    bar.select(emptySlot);
    EXPECT_EQ(state.getActiveBrush(), &state.getSelectionBrush());
    EXPECT_EQ(bar.getSelectedCell(), emptySlot);
    state.selectTurretBrush();
    EXPECT_EQ(bar.getSelectedCell(), emptySlot);

    // A block dropped on a slot links it until the wheel relinks it.
    bar.turnToPage(0);
    const glm::vec2 slotFive = slotCentre(bar, 5);
    DragAndDropEvent drop(&blocks, 3, 1, slotFive.x, slotFive.y);
    EXPECT_TRUE(bar.onDragAndDrop(drop));
    EXPECT_EQ(linkedItemOf(bar, 5), blocks.getItem(glm::ivec2(3, 1)));
    turnWheel(bar, -1.0f, slotFive);
    turnWheel(bar, 1.0f, slotFive);
    EXPECT_EQ(linkedItemOf(bar, 5), blocks.getItem(glm::ivec2(5, 0)));

    // With two slots of one block, the first in cell order is marked even
    // when the second was chosen.
    DragAndDropEvent sameBlock(&blocks, 2, 0, slotFive.x, slotFive.y);
    bar.onDragAndDrop(sameBlock);
    bar.select(glm::ivec2(5, 0));
    EXPECT_EQ(state.getBlockBrush().getBlockType(), third.getBlockIndex());
    EXPECT_EQ(bar.getSelectedCell(), glm::ivec2(2, 0));
}

TEST(QuickSelection, TheBarShowsItsPageAndTheTurretCountStandsUprightInItsCell)
{
    using namespace quickSelectionTesting;
    HudTestScreen screen;
    SessionOnTestClient session;
    HudTestMenu menu;
    BuildingInventory& inventory = menu.hold(new BuildingInventory(&menu.menu, &*session));
    QuickSelection& bar = *inventory.getQuickSelection();
    EXPECT_EQ(bar.lower, glm::vec2(212.0f, 703.0f));
    EXPECT_EQ(bar.upper, glm::vec2(812.0f, 768.0f));

    const HudPicture firstPage = drawHudPicture([&] { menu.drawFrame(); }, "inventory-bar");
    bar.turnToPage(firstShortPage(bar));
    const int shown = int(bar.getPages()[size_t(bar.getPage())].size());
    const HudPicture shortPage = drawHudPicture([&] { menu.drawFrame(); });
    for (int slot = 0; slot < QuickSelection::slotCount; ++slot)
        dynamic_cast<LinkedInventoryItem&>(*bar.getItem(glm::ivec2(slot, 0))).clearLink();
    const HudPicture emptySlots = drawHudPicture([&] { menu.drawFrame(); });
    for (int slot = 0; slot < QuickSelection::slotCount; ++slot)
    {
        SCOPED_TRACE(slot);
        glm::vec2 lower;
        glm::vec2 upper;
        bar.getCellRect(slot, 0, lower, upper);
        EXPECT_GT(differingPixels(firstPage, emptySlots, lower, upper), 100);
        if (slot < shown)
            EXPECT_GT(differingPixels(shortPage, emptySlots, lower, upper), 100);
        else
            EXPECT_EQ(differingPixels(shortPage, emptySlots, lower, upper), 0);
    }

    // The count is drawn into the icon's lower part: counts 1 and 100
    // differ only in the lower half of the cell that shows the icon.
    const uint32_t positions = session->getPlayer()->getInventory()->size();
    for (uint32_t position = 0; position < positions; ++position)
        inventory.addItem(int(position));
    inventory.getWindow()->show();
    UISelection& turrets = *inventory.getTurretList();
    const int position = dynamic_cast<const TurretSelectionItem&>(*turrets.getItem(glm::ivec2(0, 0))).getIndex();
    glm::vec2 lower;
    glm::vec2 upper;
    ASSERT_EQ(turrets.getCellRect(0, 0, lower, upper), UISelection::Whole);
    inventory.renderTurretIcon(position, 1);
    const HudPicture one = drawHudPicture([&] { menu.drawFrame(); });
    inventory.renderTurretIcon(position, 100);
    const HudPicture hundred = drawHudPicture([&] { menu.drawFrame(); }, "inventory-turrets");
    const float middle = (lower.y + upper.y) * 0.5f;
    int lowerHalf = 0;
    int upperHalf = 0;
    for (int y = int(lower.y); y < int(upper.y); ++y)
        for (int x = int(lower.x); x < int(upper.x); ++x)
            if (!(one.at(x, y) == hundred.at(x, y)))
                ++(float(y) >= middle ? lowerHalf : upperHalf);
    EXPECT_GT(lowerHalf, 20);
    EXPECT_EQ(upperHalf, 0);
}
