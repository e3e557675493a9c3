// The building inventory's keys, its answer to a newly active brush and its
// box about the selected block.
#include "BuildingInventory.h"

#include "BlockDescriptions.h"
#include "BlockSelectionItem.h"
#include "Ildermoor/Building/Brushes/BlockBrush.h"
#include "Ildermoor/Building/CurrentBuildingState.h"
#include "Ildermoor/Building/PlayerBuildingState.h"
#include "InventoryWindow.h"
#include "LinkedInventoryItem.h"
#include "QuickSelection.h"

#include "Components/Entity.h"
#include "Components/Plan.h"
#include "Ildermoor/Rendering/GL/RequireRendering.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Session/Session.h"
#include "Ildermoor/UI/Input/GameInput.h"
#include "Ildermoor/UI/Input/Input.h"
#include "Ildermoor/UI/UITooltip.h"
#include "Plans/Block.h"
#include "Plans/BlockPlanItem.h"
#include "Plans/BlockType.h"
#include "Utilities/Format.h"
#include "Utilities/NumberDisplay.h"

#include <string>
#include <vector>

namespace
{

constexpr int inventoryPasteKey = 'v';

} // namespace

// The build-slot keys are tried before the window's state is looked at, so they work whether or
// not the window is shown. The paste key counts only while it is shown.
bool BuildingInventory::onKeyDown(int key)
{
    const GameInput& input = GameInput::instance();
    // Slot and action run in step: slot 2 is asked for as BuildSlot1 + 2 and selects cell (2, 0).
    // This needs the build-slot actions to stay consecutive in GameInput, with at least slotCount
    // of them.
    for (int slot = 0; slot < QuickSelection::slotCount; ++slot)
        if (input.isBoundTo(GameInput::Action(GameInput::BuildSlot1 + slot), key, 0))
        {
            quickSelection->select(glm::ivec2(slot, 0));
            return true;
        }
    if (window->hidden)
        return false;
    Input* keys = Input::getInstance();
    if (key == inventoryPasteKey && keys != nullptr && keys->isCtrlDown())
    {
        // The key counts as handled even when the clipboard holds no plan and nothing is added.
        addClipboardTemplate();
        return true;
    }
    return false;
}

void BuildingInventory::reselect()
{
    quickSelection->select(quickSelection->getSelectedCell());
}

void BuildingInventory::brushSelected(Brush& brush)
{
    Brush::LambdaVisitor visitor;
    visitor.block = [this](BlockBrush& blockBrush) {
        for (const auto& [cell, item] : quickSelection->getCells())
        {
            const auto* slot = dynamic_cast<const LinkedInventoryItem*>(item);
            // A quick slot only links to an entry of another list. Empty slots and links to
            // anything but a block end up null here and are passed over.
            const auto* block =
                slot != nullptr ? dynamic_cast<const BlockSelectionItem*>(slot->getLinkedItem()) : nullptr;
            if (block != nullptr && block->getMaterial() == blockBrush.getMaterial() &&
                block->getBlockIndex() == blockBrush.getBlockType())
            {
                // Only the mark moves. Going through select, as reselect does, would have the
                // entry configure its brush again, though this call is itself the answer to a
                // brush change.
                quickSelection->setSelectedCell(cell);
                return;
            }
        }
        quickSelection->clearSelection();
    };
    // Only the block handler is set, so a brush of another kind leaves the mark where it was.
    brush.accept(visitor);
}

void BuildingInventory::renderOverlay()
{
    if (hidden)
        return;
    renderSelectedBlockInfo();
}

std::vector<UITooltipLine> BuildingInventory::describeBlock(const Block::Block& block)
{
    const glm::vec3 size = block.box.size;
    const std::string description = getBlockDescription(block.blockIndex);
    UITooltipLine material;
    material.text = block.material.getName();
    material.color = block.material.getColor();
    std::vector<UITooltipLine> lines{material};
    // Each string becomes a run of its own, and empty ones are dropped below. A named type without
    // a description thus gives four runs counting the material, one with a description five.
    const std::string rest[] = {
        " ",
        getBlockType(block.blockIndex).name,
        ut::format("\n\n%d x %d x %d", roundToHundredths(size.x), roundToHundredths(size.y),
                   roundToHundredths(size.z)),
        description.empty() ? std::string() : "\n\n" + description,
    };
    for (const std::string& text : rest)
        if (!text.empty())
        {
            UITooltipLine line;
            line.text = text;
            lines.push_back(line);
        }
    return lines;
}

std::vector<UITooltipLine> BuildingInventory::getSelectedBlockInfo() const
{
    const PlayerBuildingState* state = currentBuildingState(session);
    const Entity* craft = session != nullptr ? session->getCraft() : nullptr;
    // The size check also guards the begin() below, which must not be dereferenced on an empty
    // selection.
    if (state == nullptr || craft == nullptr || state->getSelection().size() != 1)
        return {};
    const auto* plan = craft->tryGet<cp::Plan>();
    const BlockPlanItem* selected = plan != nullptr ? plan->getBlock(*state->getSelection().begin()) : nullptr;
    // The selected id may have no block in the craft's plan; the result is then empty, as for no
    // selection.
    return selected != nullptr ? describeBlock(selected->block) : std::vector<UITooltipLine>();
}

void BuildingInventory::renderSelectedBlockInfo() const
{
    const std::vector<UITooltipLine> lines = getSelectedBlockInfo();
    if (lines.empty())
        return;
    UITooltip box;
    box.addLines(lines);
    const glm::vec2 screen = requireRendering("BuildingInventory::renderOverlay").getResolution();
    const glm::vec2 outer = box.getOuterSize();
    // The box keeps 10 pixels from both edges: 300 x 120 on a 1920 x 1080 screen is drawn at
    // (1610, 950).
    box.drawAt(screen.x - outer.x - 10.0f, screen.y - outer.y - 10.0f);
}
