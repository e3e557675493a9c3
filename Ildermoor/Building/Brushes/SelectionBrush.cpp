/*
 * Adds the hovered block to the selection held by the building state, or removes it, once per
 * frame while the button is down. The brush keeps no state of its own, so a resting mouse repeats
 * the same call on the same block.
 */
#include "SelectionBrush.h"

#include "Ildermoor/Building/PlayerBuildingState.h"
#include "Ildermoor/UI/Input/GameInput.h"
#include "Plans/BlockPlanItem.h"

namespace selectionBrushInput
{

constexpr int leftButton = 1;

} // namespace selectionBrushInput

SelectionBrush::SelectionBrush(Client&, PlayerBuildingState& state) : Brush(&state.getSession(), &state)
{
}

void SelectionBrush::update(float)
{
    if (!GameInput::instance().isMouseButtonDown(selectionBrushInput::leftButton))
        return;
    const int hovered = state->getHoveredBlockIndex();
    // The hovered index may name no block, and such an index must not reach the selection.
    if (state->getBlock(hovered) == nullptr)
        return;
    if (PlayerBuildingState::isCtrlHeld())
        state->deselectBlock(hovered);
    else
        state->selectBlock(hovered);
}

void SelectionBrush::render()
{
    if (const BlockPlanItem* hovered = state->getBlock(state->getHoveredBlockIndex()))
        state->renderBoxes({hovered->block.box});
}
