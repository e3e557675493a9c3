// The brush that selects the blocks lying wholly inside a rectangle dragged
// on the screen with the left button. While the button is held, the blocks
// inside the frame (frameSet) show as wire boxes and the frame is drawn
// darkened with a border; on release they replace the building state's
// selection, or with Ctrl held join it. A click without moving selects
// nothing, and so empties the selection unless Ctrl is held.
//
// A block is inside when every vertex of its shape, projected to the window
// through the current camera, lies within the rectangle (its edges included)
// in front of the far plane.
//
// Threads: the main thread only.
#pragma once

#include "Brush.h"

#include <glm/vec2.hpp>
#include <set>
#include <vector>

class BlockPlanItem;
class Client;
class Matrix;

class FrameSelectionBrush final : public Brush
{
public:
    FrameSelectionBrush(Client& client, PlayerBuildingState& state);

    void update(float dt) override;
    void render() override;
    void renderOverlay() override;
    void accept(Visitor& visitor) override { visitor.visit(*this); }

    // frameSet becomes the blocks of the craft inside the rectangle (window
    // pixels, lower <= upper on both axes), seen through the Rendering's
    // camera on its render target.
    void collectBlocksInFrame(const glm::vec2& lower, const glm::vec2& upper);
    // The same for any blocks placed by the world matrix and seen through
    // the view and projection on a screen of the size, into found (emptied
    // first). Each block's test stops at its first vertex outside.
    static void collectBlocksInFrame(const std::vector<BlockPlanItem>& blocks, const Matrix& world, const Matrix& view,
                                     const Matrix& projection, const glm::vec2& screenSize, const glm::vec2& lower,
                                     const glm::vec2& upper, std::set<int>& found);

    const glm::vec2& getFrameStart() const { return frameStart; }
    const glm::vec2& getFrameEnd() const { return frameEnd; }
    const std::set<int>& getFrameSet() const { return frameSet; }

private:
    glm::vec2 frameStart = glm::vec2(0.0f);
    glm::vec2 frameEnd = glm::vec2(0.0f);
    std::set<int> frameSet;
};
