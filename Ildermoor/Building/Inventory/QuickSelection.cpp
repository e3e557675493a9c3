/*
 * Cuts the sorted block list into pages and turns them by relinking the slots. The constructor
 * calls cutPages() once; from then on the wheel reaches turnToPage() through onMouse(). Pages hold
 * cells of the block list, not entries, and turnToPage() links each slot by its cell.
 */
#include "QuickSelection.h"

#include "BlockSelectionItem.h"
#include "LinkedInventoryItem.h"

#include "Ildermoor/UI/Input/MouseInputEvent.h"
#include "Utilities/Rect.h"

#include <algorithm>
#include <cmath>

QuickSelection::QuickSelection(const glm::vec2& lower, const glm::vec2& upper, UISelection* blockList)
    : UISelection(lower, upper, slotCount), blockList(blockList)
{
    acceptsDrops = true;
    cutPages();
}

void QuickSelection::cutPages()
{
    pages.clear();
    std::vector<glm::ivec2> current;
    auto closePage = [&] {
        // Without this test two closings in a row, such as a full page followed by an empty cell,
        // would add an empty page.
        if (!current.empty())
            pages.push_back(std::move(current));
        current.clear();
    };
    const int columns = blockList != nullptr ? blockList->getColumns() : 1;
    const int cellCount = blockList != nullptr ? blockList->getRowCount() * columns : 0;
    Material material(0);
    for (int k = 0; k < cellCount; ++k)
    {
        const glm::ivec2 cell(k % columns, k / columns);
        const auto* block = dynamic_cast<const BlockSelectionItem*>(blockList->getItem(cell));
        if (block == nullptr)
        {
            closePage();
            continue;
        }
        if (block->getMaterial() != material)
            closePage();
        current.push_back(cell);
        material = block->getMaterial();
        if (int(current.size()) == slotCount)
            closePage();
    }
    closePage();
    if (pages.empty())
        pages.emplace_back();
}

bool QuickSelection::onMouse(MouseInputEvent& event)
{
    const bool paging = event.wheel != 0.0f && getRect().containsStrictly(glm::vec2(event.x, event.y));
    // From page 2 a wheel of 1 gives page 1 and -1 gives page 3; 0.5 gives 1.5 and so page 1,
    // while -0.5 gives 2.5 and stays on page 2.
    if (paging)
        turnToPage(int(std::trunc(float(page) - event.wheel)));
    const bool handled = UISelection::onMouse(event);
    return handled || paging;
}

void QuickSelection::turnToPage(int value)
{
    // cutPages() leaves at least one page, so the upper bound is never below 0, as std::clamp
    // needs.
    page = std::clamp(value, 0, int(pages.size()) - 1);
    const std::vector<glm::ivec2>& cells = pages[size_t(page)];
    for (int slot = 0; slot < slotCount; ++slot)
    {
        auto* linked = dynamic_cast<LinkedInventoryItem*>(getItem(glm::ivec2(slot, 0)));
        if (linked == nullptr)
            continue;
        if (size_t(slot) < cells.size())
            linked->setLinkedItem(blockList, cells[size_t(slot)]);
        else
            linked->clearLink();
    }
}
