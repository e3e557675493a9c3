/*
 * Sends colour changes for the hovered block and its mirror partner while the button is held.
 * update calls paint in every such frame, and paint drops the call when the block has the colour
 * or paintedBlocks says it was just sent. Both share forgetTimer: paint sets it to zero with each
 * request, update lets it run and empties the memory when it expires.
 */
#include "ColorBrush.h"

#include "Ildermoor/Building/PlayerBuildingState.h"
#include "Ildermoor/Session/ClientScene.h"
#include "Ildermoor/Session/Session.h"
#include "Ildermoor/UI/Input/GameInput.h"
#include "Messages/ChangeBlockMessage.h"
#include "Plans/BlockPlanItem.h"

namespace colorBrushInput
{

constexpr int leftButton = 1;

} // namespace colorBrushInput

ColorBrush::ColorBrush(Client&, PlayerBuildingState& state) : Brush(&state.getSession(), &state)
{
}

void ColorBrush::update(float dt)
{
    if (GameInput::instance().isMouseButtonDown(colorBrushInput::leftButton))
    {
        const int hovered = state->getHoveredBlockIndex();
        paint(hovered);
        if (state->getMirrorAxis() != 0)
            paint(state->getMirroredBlockIndex(hovered));
    }
    // The timer runs with the button up as well, and painting that sends nothing does not hold it
    // back.
    forgetTimer += dt;
    if (forgetTimer >= forgetSeconds)
    {
        paintedBlocks.clear();
        forgetTimer = 0.0f;
    }
}

void ColorBrush::paint(int blockIndex)
{
    const BlockPlanItem* block = state->getBlock(blockIndex);
    if (block == nullptr)
        return;
    // The material's default is resolved before the comparisons, so a block already showing that
    // default counts as painted.
    const Color color = paintColor == Color(0u) ? block->block.material.getBlockColor() : paintColor;
    if (block->block.color == color)
        return;
    // The colour is compared as well as the index, so a newly chosen colour goes out at once. If a
    // block is its own mirror partner, the second paint of the frame stops here.
    const auto painted = paintedBlocks.find(blockIndex);
    if (painted != paintedBlocks.end() && painted->second == color)
        return;
    state->requestUndoStep();
    ChangeBlockMessage request(session->getScene()->getSector(), state->getEntityIndex(), blockIndex,
                               block->block.box.position, block->block.box.size, block->block.blockIndex,
                               block->block.material, color);
    session->changeBlock(request);
    paintedBlocks[blockIndex] = color;
    forgetTimer = 0.0f;
}

void ColorBrush::render()
{
    if (const BlockPlanItem* hovered = state->getBlock(state->getHoveredBlockIndex()))
        state->renderBoxes({hovered->block.box});
}
