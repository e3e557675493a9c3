// Linked items: a grid B of slots pointing into a grid A, linked and
// unlinked by drops through the input queue, forwarding to the item found.

#include "UISelectionTesting.h"

#include "Ildermoor/UI/Input/Input.h"
#include "Ildermoor/UI/Input/InputEvent.h"
#include "Ildermoor/UI/Input/MouseInputEvent.h"
#include "Ildermoor/UI/UILinkedSelectionItem.h"

#include <glm/vec2.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{

// Keeps the order of the lines and drops their style. What a slot reports depends on its link: the
// lines of the item found, or else its own.
std::vector<std::string> linkedLineTexts(const UISelectionItem& item)
{
    std::vector<std::string> texts;
    for (const UITooltipLine& line : item.getTooltipLines())
        texts.push_back(line.text);
    return texts;
}

// A at the top, B (the slots, accepting drops) below it.
class LinkedSelectionItems : public testing::Test
{
protected:
    // Members are destroyed in reverse order, so the grids go before the log and names that were
    // handed to the items, and B goes before the A that its slot may point into.
    Input input{nullptr, 800, 600};
    UILog log;
    SelectionNames names;
    UISelection a{glm::vec2(0.0f, 0.0f), glm::vec2(400.0f, 200.0f), 7};
    UISelection b{glm::vec2(0.0f, 300.0f), glm::vec2(400.0f, 400.0f), 7};
    RecordingSelectionItem* sword = nullptr;
    UILinkedSelectionItem* slot = nullptr;

    LinkedSelectionItems()
    {
        names[&a] = "A";
        names[&b] = "B";
        b.acceptsDrops = true;
        sword = new RecordingSelectionItem(log, "sword", &names);
        sword->tooltipLines.push_back(UITooltipLine{true, false, Color(255, 0, 0), "Sword"});
        a.insertItem(sword, glm::ivec2(1, 0));
        a.addEmptyCell(glm::ivec2(2, 0));
        slot = new UILinkedSelectionItem(&b);
        slot->tooltipLines.push_back(UITooltipLine{false, false, Color(255, 255, 255), "Empty slot"});
        b.insertItem(slot, glm::ivec2(0, 0));
        b.addEmptyCell(glm::ivec2(1, 0));
    }

    // The middle of the cell's rectangle, so that a press there falls inside the cell and not on
    // an edge.
    static glm::vec2 centreOf(const UISelection& grid, const glm::ivec2& cell)
    {
        glm::vec2 cellLower;
        glm::vec2 cellUpper;
        grid.getCellRect(cell.x, cell.y, cellLower, cellUpper);
        return (cellLower + cellUpper) * 0.5f;
    }

    // Pressed on a cell of the source, released at the point; the queue is
    // offered to B (the only grid that takes drops), as the frame would.
    void drop(UISelection& source, const glm::ivec2& from, const glm::vec2& at)
    {
        // The move puts the mouse over the cell before the press. Both button events go to the
        // source even when the release point lies elsewhere; the release leaves the drop in the
        // input queue.
        const glm::vec2 start = centreOf(source, from);
        MouseInputEvent motion(-1, -1, start.x, start.y, 1.0f, 0.0f, 0.0f);
        source.receive(motion);
        deliver(source, mousePress(1, start.x, start.y));
        deliver(source, mouseRelease(1, at.x, at.y));
        // popEvent returns null once the queue is empty, which ends the loop. afterDispatch is
        // told whether B took the event, so it can only run after receive.
        while (std::shared_ptr<InputEvent> event = input.popEvent())
            event->afterDispatch(b.receive(*event));
    }
};

} // namespace

TEST_F(LinkedSelectionItems, AnItemDroppedOnASlotLinksItAndOnAnEmptyCellDoesNot)
{
    drop(a, glm::ivec2(1, 0), centreOf(b, glm::ivec2(1, 0)));
    EXPECT_EQ(slot->getLinkedItem(), nullptr) << "an empty cell of B takes no link";

    b.setDirty(false);
    drop(a, glm::ivec2(1, 0), centreOf(b, glm::ivec2(0, 0)));
    EXPECT_EQ(slot->getLinkedItem(), sword);
    EXPECT_EQ(slot->getLinkedSelection(), &a);
    EXPECT_TRUE(b.isDirty());
    EXPECT_EQ(linkedLineTexts(*slot), std::vector<std::string>{"Sword"}) << "the linked lines, not its own";

    // An empty cell of A links the slot to nothing.
    drop(a, glm::ivec2(2, 0), centreOf(b, glm::ivec2(0, 0)));
    // The slot keeps pointing into A at cell (2, 0), where no item is found, so it falls back to
    // its own tooltip lines.
    EXPECT_EQ(slot->getLinkedSelection(), &a);
    EXPECT_EQ(slot->getLinkedItem(), nullptr);
    EXPECT_EQ(linkedLineTexts(*slot), std::vector<std::string>{"Empty slot"});
}

TEST_F(LinkedSelectionItems, ASlotDroppedWhereNoGridTakesItLosesItsLinkButNotWithinB)
{
    slot->setLinkedItem(&a, glm::ivec2(1, 0));
    drop(b, glm::ivec2(0, 0), centreOf(b, glm::ivec2(1, 0)));
    EXPECT_EQ(slot->getLinkedItem(), sword) << "dropped within B";
    // x = 700 lies to the right of both grids, which are 400 wide, so no grid takes the slot and
    // both parts of its link are cleared.
    drop(b, glm::ivec2(0, 0), glm::vec2(700.0f, 500.0f));
    EXPECT_EQ(slot->getLinkedSelection(), nullptr);
    EXPECT_EQ(slot->getLinkedItem(), nullptr);
}

TEST_F(LinkedSelectionItems, ForwardsOnlyWhileTheLinkedItemIsInItsGrid)
{
    slot->setLinkedItem(&a, glm::ivec2(1, 0));
    a.select(glm::ivec2(1, 0));
    log.clear();
    // The sword starts out selected in A, and the log and the flag are then cleared, so what
    // follows comes from selecting the slot in B alone.
    a.setDirty(false);

    b.select(glm::ivec2(0, 0));
    EXPECT_EQ(log, UILog{"sword.selected"}) << "no deselection hook in A";
    EXPECT_EQ(a.getSelectedCell(), UISelection::noCell);
    EXPECT_TRUE(a.isDirty());
    // True is the sword's answer: the same call returns false below, once the sword has left A.
    EXPECT_TRUE(slot->onMouseDown(3));

    // A clone keeps the link, not the lines or the flags.
    slot->deletable = true;
    // The clone belongs to the caller. The cast by reference throws, and so fails the test, if
    // clone() gives another type.
    const std::unique_ptr<UISelectionItem> copy(slot->clone());
    auto& linkedCopy = dynamic_cast<UILinkedSelectionItem&>(*copy);
    EXPECT_EQ(linkedCopy.getLinkedItem(), sword);
    EXPECT_EQ(linkedCopy.getOwner(), &b);
    EXPECT_TRUE(linkedCopy.tooltipLines.empty());
    EXPECT_FALSE(linkedCopy.deletable);

    // Once the item left A nothing is forwarded; the pointers stay.
    a.removeItem(sword);
    log.clear();
    EXPECT_EQ(slot->getLinkedItem(), nullptr);
    EXPECT_EQ(slot->getLinkedSelection(), &a);
    EXPECT_EQ(linkedLineTexts(*slot), std::vector<std::string>{"Empty slot"});
    EXPECT_EQ(slot->getTexture(), nullptr);
    EXPECT_FALSE(slot->onMouseDown(3));
    // Selecting the slot again would log "sword.selected" if the link were still followed.
    b.select(glm::ivec2(0, 0));
    EXPECT_TRUE(log.empty());
}

TEST_F(LinkedSelectionItems, TheThreeConstructorsAndAGridDeletedFirst)
{
    const UILinkedSelectionItem byCell(&b, &a, glm::ivec2(1, 0));
    EXPECT_EQ(byCell.getLinkedItem(), sword);
    const UILinkedSelectionItem byEmptyCell(&b, &a, glm::ivec2(2, 0));
    EXPECT_EQ(byEmptyCell.getLinkedItem(), nullptr);
    // The lookup takes a cell of its own, independent of the linked one: linked to (2, 0), the
    // item still finds the sword at (1, 0).
    EXPECT_EQ(byEmptyCell.getItemInLinkedGrid(glm::ivec2(1, 0)), sword);
    const UILinkedSelectionItem byItem(&b, &a, sword);
    EXPECT_EQ(byItem.getLinkedItem(), sword);
    const UILinkedSelectionItem unlinked(&b);
    EXPECT_EQ(unlinked.getItemInLinkedGrid(glm::ivec2(1, 0)), nullptr);

    // A linked grid deleted before its slots leaves them linked to nothing.
    auto shortLived = std::make_unique<UISelection>(glm::vec2(0.0f), glm::vec2(400.0f, 200.0f), 7);
    shortLived->insertItem(new RecordingSelectionItem(log, "gone"), glm::ivec2(0, 0));
    const UILinkedSelectionItem orphan(&b, shortLived.get(), glm::ivec2(0, 0));
    // Shows that the link was live first, so that the nulls after reset() come from the deletion.
    ASSERT_NE(orphan.getLinkedItem(), nullptr);
    shortLived.reset();
    EXPECT_EQ(orphan.getLinkedSelection(), nullptr);
    EXPECT_EQ(orphan.getLinkedItem(), nullptr);
    EXPECT_EQ(orphan.getItemInLinkedGrid(glm::ivec2(0, 0)), nullptr);
}
