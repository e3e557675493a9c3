/*
 * Turns a mouse drag into a set of block indices and hands that set to the building state on
 * release. update keeps the two corners of the drag and refills frameSet through the member
 * collectBlocksInFrame, which gathers the craft, camera and screen size for the static overload
 * that does the projecting. render and renderOverlay only read what update left: frameSet for the
 * boxes, the corners for the rectangle.
 */
#include "FrameSelectionBrush.h"

#include "Components/Entity.h"
#include "Components/Plan.h"
#include "Ildermoor/Building/PlayerBuildingState.h"
#include "Ildermoor/Rendering/Drawing/QuadRenderer.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/UI/Input/GameInput.h"
#include "Ildermoor/UI/UIPalette.h"
#include "Plans/BlockPlanItem.h"
#include "Plans/Box.h"
#include "Utilities/Color.h"
#include "Utilities/Matrix.h"

#include <glm/common.hpp>
#include <glm/mat4x4.hpp>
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
    // The three tests run in the order press, hold, release, so the start corner is set before the
    // hold branch of the same frame uses it.
    if (input.isMouseButtonPressed(frameSelectionInput::leftButton))
        frameStart = input.getMousePosition();
    if (input.isMouseButtonDown(frameSelectionInput::leftButton))
    {
        frameEnd = input.getMousePosition();
        // The corners are sorted per axis, as a drag may run in any direction: from (300, 100) to
        // (200, 400) the rectangle is (200, 100) to (300, 400). Collecting again in each held
        // frame lets the set follow the camera even when the mouse rests.
        collectBlocksInFrame(glm::min(frameStart, frameEnd), glm::max(frameStart, frameEnd));
    }
    if (input.isMouseButtonReleased(frameSelectionInput::leftButton))
    {
        // The old selection goes before the new blocks are added; clearing later would drop them
        // too.
        if (!PlayerBuildingState::isCtrlHeld())
            state->clearSelection();
        // frameEnd is not read again on release, so the rectangle is the one from the last update
        // that saw the button down.
        collectBlocksInFrame(glm::min(frameStart, frameEnd), glm::max(frameStart, frameEnd));
        for (const int index : frameSet)
            state->selectBlock(index);
        // render draws frameSet whether or not a drag is running, so the boxes would stay on
        // screen if it were not emptied.
        frameSet.clear();
    }
}

void FrameSelectionBrush::collectBlocksInFrame(const glm::vec2& lower, const glm::vec2& upper)
{
    // Emptied before the early return, so that without a renderer or a craft no blocks of an
    // earlier frame remain.
    frameSet.clear();
    const Rendering* rendering = Rendering::getInstance();
    const Entity* craft = state->getEntity();
    if (rendering == nullptr || craft == nullptr)
        return;
    collectBlocksInFrame(craft->get<cp::Plan>().getItems(), state->getCraftWorld(), rendering->getViewMatrix(),
                         rendering->getProjectionMatrix(), rendering->getRenderTargetSize(), lower, upper, frameSet);
}

void FrameSelectionBrush::collectBlocksInFrame(const std::vector<BlockPlanItem>& blocks, const Matrix& world,
                                               const Matrix& view, const Matrix& projection,
                                               const glm::vec2& screenSize, const glm::vec2& lower,
                                               const glm::vec2& upper, std::set<int>& found)
{
    found.clear();
    // The plan frame straight to clip space: one matrix product per vertex,
    // as this runs over every vertex of the craft in each frame of a drag.
    const glm::mat4 planToClip = static_cast<const glm::mat4&>(world * view * projection);
    glm::vec3 vertices[8];
    for (const BlockPlanItem& item : blocks)
    {
        const Box& box = item.block.box;
        box.getVertices(vertices);
        // Shapes can have fewer than eight vertices; entries past the count may still hold those
        // of an earlier block and must not be read.
        const unsigned count = box.getVertexCount();
        bool inside = true;
        for (unsigned k = 0; k < count && inside; ++k)
        {
            const glm::vec4 clip = planToClip * glm::vec4(vertices[k], 1.0f);
            // On an 800 by 600 screen, clip (0.5, 0.5, z, 1) gives x = 0.75 * 800 = 600 and y =
            // 600 - 0.75 * 600 = 150. A w of zero gives infinities or NaN, which fail the range
            // tests below, so the block counts as outside.
            const float q = 1.0f / clip.w;
            // Window pixels with y downward and depth 0 to 1, as Camera::project gives them.
            const float x = (clip.x * 0.5f * q + 0.5f) * screenSize.x;
            const float y = screenSize.y - (clip.y * 0.5f * q + 0.5f) * screenSize.y;
            const float depth = clip.z * 0.5f * q + 0.5f;
            inside = depth < 1.0f && x >= lower.x && x <= upper.x && y >= lower.y && y <= upper.y;
        }
        // Plans keep their blocks mostly in ascending index order.
        if (inside)
            found.insert(found.end(), item.index);
    }
}

void FrameSelectionBrush::render()
{
    state->renderSelection(frameSet);
}

void FrameSelectionBrush::renderOverlay()
{
    Rendering* rendering = Rendering::getInstance();
    if (rendering == nullptr)
        return;
    // Every path from here reaches popZBufferState, and the early return comes before the push, so
    // the pushes and pops stay balanced.
    rendering->pushZBufferState();
    rendering->setBlendMode(Rendering::BlendMode::Alpha);
    rendering->disableZBuffer();
    if (GameInput::instance().isMouseButtonDown(frameSelectionInput::leftButton))
    {
        const glm::vec2 lower = glm::min(frameStart, frameEnd);
        const glm::vec2 upper = glm::max(frameStart, frameEnd);
        Color fill = ui::darkPanelColor();
        fill.setAlpha(frameSelectionInput::fillAlpha);
        // The fill comes first so that the border is drawn over it.
        QuadRenderer::renderRect(lower, upper, fill, frameSelectionInput::overlayLayer);
        QuadRenderer::renderFrame(lower, upper, ui::borderColor(), frameSelectionInput::overlayLayer);
    }
    rendering->popZBufferState();
}
