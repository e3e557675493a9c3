/*
 * Selects the blocks that lie wholly inside a rectangle dragged with the left mouse button. While
 * the button is down, update refills frameSet from the current rectangle; render passes that set
 * to the state, and renderOverlay draws the rectangle itself. On release the set goes into the
 * state's selection and is emptied. The projection test is an overload of its own that works on
 * its arguments alone.
 */
#include "FrameSelectionBrush.h"

#include "Components/Entity.h"
#include "Components/Plan.h"
#include "Components/Position.h"
#include "Ildermoor/Rendering/Drawing/QuadRenderer.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/UI/Input/GameInput.h"
#include "Ildermoor/UI/UIPalette.h"
#include "Plans/BlockPlanItem.h"
#include "Plans/Box.h"
#include "PlayerBuildingState.h"
#include "Utilities/Color.h"
#include "Utilities/Matrix.h"
#include "Utilities/ScreenProjection.h"

#include <glm/common.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace frameSelectionInput
{

constexpr int leftButton = 1;
// The frame's fill lets the scene show through.
constexpr float fillAlpha = 0.25f;
constexpr int overlayLayer = 1;

} // namespace frameSelectionInput

FrameSelectionBrush::FrameSelectionBrush(Client&, PlayerBuildingState& state) : Brush(&state.getSession(), &state)
{
}

void FrameSelectionBrush::update(float)
{
    const GameInput& input = GameInput::instance();
    if (input.isMouseButtonPressed(frameSelectionInput::leftButton))
        frameStart = input.getMousePosition();
    if (input.isMouseButtonDown(frameSelectionInput::leftButton))
    {
        frameEnd = input.getMousePosition();
        // min and max work per component, so a drag in any direction gives ordered corners: from
        // (300, 200) to (100, 250) the frame is (100, 200) to (300, 250).
        collectBlocksInFrame(glm::min(frameStart, frameEnd), glm::max(frameStart, frameEnd));
    }
    if (input.isMouseButtonReleased(frameSelectionInput::leftButton))
    {
        // Without Ctrl the frame replaces the selection; with Ctrl the earlier selection is not
        // cleared first.
        if (!PlayerBuildingState::isCtrlHeld())
            state->clearSelection();
        // This branch does not read the mouse: the end point is the one last stored while the
        // button was down.
        collectBlocksInFrame(glm::min(frameStart, frameEnd), glm::max(frameStart, frameEnd));
        for (const int index : frameSet)
            state->selectBlock(index);
        // Emptied so that render no longer passes on blocks of a finished frame.
        frameSet.clear();
    }
}

void FrameSelectionBrush::collectBlocksInFrame(const glm::vec2& lower, const glm::vec2& upper)
{
    // Cleared before the checks, so a missing renderer or craft leaves an empty set and not the
    // blocks of the previous update.
    frameSet.clear();
    const Rendering* rendering = Rendering::getInstance();
    const Entity* craft = state->getEntity();
    if (rendering == nullptr || craft == nullptr)
        return;
    collectBlocksInFrame(craft->get<cp::Plan>().getItems(), craft->get<cp::Position>().getCurrent().toMatrix(),
                         rendering->getViewMatrix(), rendering->getProjectionMatrix(), rendering->getRenderTargetSize(),
                         lower, upper, frameSet);
}

// One vertex outside is enough to reject a block; vertices exactly on the frame's edge count as
// inside. The corners must be ordered per component and use the same pixel coordinates as
// screenSize.
void FrameSelectionBrush::collectBlocksInFrame(const std::vector<BlockPlanItem>& blocks, const Matrix& world,
                                               const Matrix& view, const Matrix& projection,
                                               const glm::vec2& screenSize, const glm::vec2& lower,
                                               const glm::vec2& upper, std::set<int>& found)
{
    found.clear();
    // The plan frame straight to the camera's: one product per vertex fewer.
    const Matrix planToView = world * view;
    const glm::vec4 viewport(0.0f, 0.0f, screenSize.x, screenSize.y);
    // Room for the eight corners of a box; only the first getVertexCount entries are tested.
    glm::vec3 vertices[8];
    for (const BlockPlanItem& item : blocks)
    {
        const Box& box = item.block.box;
        box.getVertices(vertices);
        const unsigned count = box.getVertexCount();
        bool inside = true;
        for (unsigned k = 0; k < count && inside; ++k)
        {
            const glm::vec3 window = project(vertices[k], planToView, projection, viewport);
            // The depth test is needed besides x and y: with a standard perspective projection, a
            // point behind the camera gets a depth above 1 and could still land inside the frame.
            inside = window.z < 1.0f && window.x >= lower.x && window.x <= upper.x && window.y >= lower.y &&
                     window.y <= upper.y;
        }
        if (inside)
            found.insert(item.index);
    }
}

void FrameSelectionBrush::render()
{
    state->renderSelection(frameSet);
}

void FrameSelectionBrush::renderOverlay()
{
    Rendering* rendering = Rendering::getInstance();
    // Returns before the push, so that push and pop stay paired.
    if (rendering == nullptr)
        return;
    rendering->pushZBufferState();
    rendering->setBlendMode(Rendering::BlendMode::Alpha);
    // The frame is a flat overlay, which the depth of the scene must not hide.
    rendering->disableZBuffer();
    if (GameInput::instance().isMouseButtonDown(frameSelectionInput::leftButton))
    {
        const glm::vec2 lower = glm::min(frameStart, frameEnd);
        const glm::vec2 upper = glm::max(frameStart, frameEnd);
        Color fill = ui::darkPanelColor();
        fill.setAlpha(frameSelectionInput::fillAlpha);
        QuadRenderer::renderRect(lower, upper, fill, frameSelectionInput::overlayLayer);
        QuadRenderer::renderFrame(lower, upper, ui::borderColor(), frameSelectionInput::overlayLayer);
    }
    rendering->popZBufferState();
}
