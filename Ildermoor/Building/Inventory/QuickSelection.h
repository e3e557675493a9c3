// The quick selection bar of building mode: ten slots in one row, each
// standing for an entry of the building inventory's block list
// (LinkedInventoryItem), and pages of at most ten blocks of one material
// that the mouse wheel turns.
//
// Pages are cut once, at construction, from the sorted block list, cell by
// cell in row order: a block entry joins the current page unless its
// material differs from the page's (then a new page begins); a full page
// (ten) or a cell without a block entry closes the page. The list does not
// change afterwards, so the pages stay valid; there is always one page at
// least. A wheel step over the bar goes to page (page - wheel), truncated
// toward zero and kept within the pages, and links slot i to the page's
// i-th cell, or unlinks it when the page is shorter. Slots take drops from
// other lists: a dropped block links that slot until the wheel relinks it.
//
// Threads: the main thread only.
#pragma once

#include "Ildermoor/UI/UISelection.h"

#include <glm/vec2.hpp>
#include <vector>

class QuickSelection : public UISelection
{
public:
    static constexpr int slotCount = 10;

    // The pages are cut from the block list (not owned), which must already be sorted.
    QuickSelection(const glm::vec2& lower, const glm::vec2& upper, UISelection* blockList);

    // A wheel step over the bar turns the page and counts as handled; every
    // event then goes to the grid's own handling.
    bool onMouse(MouseInputEvent& event) override;
    // Goes to the page (kept within the pages) and relinks every slot.
    void turnToPage(int value);

    const std::vector<std::vector<glm::ivec2>>& getPages() const { return pages; }
    int getPage() const { return page; }
    UISelection* getBlockList() const { return blockList; }

private:
    UISelection* blockList;
    std::vector<std::vector<glm::ivec2>> pages;
    int page = 0;

    void cutPages();
};
