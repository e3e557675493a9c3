// What the building state draws around the scene, drawn on the test client's
// context into a frame buffer of the test's own and read back: the selection
// boxes, the mirror plane, the orientation arrows with the depth they leave,
// and the selection frame.

#include "Components/Entity.h"
#include "Components/Position.h"
#include "Ildermoor/Building/Brushes/FrameSelectionBrush.h"
#include "Ildermoor/Building/PlayerBuildingState.h"
#include "Ildermoor/Building/tests/EditedCraftTesting.h"
#include "Ildermoor/Client/tests/ClientTesting.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/Geometry/Mesh.h"
#include "Ildermoor/Rendering/tests/TestFrameBuffer.h"
#include "Ildermoor/Session/Player/ClientPlayer.h"
#include "Ildermoor/Session/Player/GameCamera.h"
#include "Ildermoor/UI/UIPalette.h"
#include "Utilities/Color.h"
#include "Utilities/Matrix.h"
#include "Utilities/tests/WorkingFolder.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace buildingStateRenderingTesting
{

struct Picture
{
    int width = 0;
    int height = 0;
    // Rows from the top.
    std::vector<Color> colors;
    // As GL gives them, the bottom row first.
    std::vector<float> depths;

    const Color& at(const glm::vec2& point) const { return colors[std::size_t(int(point.y) * width + int(point.x))]; }
    int count(const std::function<bool(const Color&)>& matches, const glm::vec2& lower, const glm::vec2& upper) const
    {
        int found = 0;
        for (int y = std::max(0, int(lower.y)); y <= std::min(height - 1, int(upper.y)); ++y)
            for (int x = std::max(0, int(lower.x)); x <= std::min(width - 1, int(upper.x)); ++x)
                found += matches(colors[std::size_t(y * width + x)]) ? 1 : 0;
        return found;
    }
};

// Drawn over the background as big as the window, through the state's
// camera; saved as <name>.png when VANTREL_PICTURE_FOLDER is set.
Picture drawn(EditedCraft& craft, const Color& background, const std::function<void()>& draw, const std::string& name)
{
    Rendering& rendering = *Rendering::getInstance();
    const glm::vec2 screen = rendering.getRenderTargetSize();
    GameCamera camera = craft.state.getCamera();
    camera.setAspectRatio(screen.x / screen.y);
    rendering.setCamera(camera);
    Picture picture{int(screen.x), int(screen.y), {}, {}};
    {
        TestFrameBuffer buffer(picture.width, picture.height);
        buffer.beginFlatDrawing(rendering, background);
        rendering.glEnable(GL_BLEND);
        rendering.setBlendMode(Rendering::BlendMode::Alpha);
        draw();
        picture.colors = rowsFromTheTop(buffer.readColors(), picture.width, picture.height, name);
        picture.depths = buffer.readDepths();
    }
    rendering.setRenderTarget(rendering.getBackBuffer());
    rendering.setCamera(craft.state.getCamera());
    return picture;
}

bool near(const Color& c, int r, int g, int b)
{
    return std::abs(c.r - r) <= 3 && std::abs(c.g - g) <= 3 && std::abs(c.b - b) <= 3;
}

bool isWhite(const Color& c)
{
    return c.r > 200 && c.g > 200 && c.b > 200;
}

const Color black(255, 0, 0, 0);
const Color sky(255, 30, 60, 120);

} // namespace buildingStateRenderingTesting

TEST(BuildingStateRendering, ASelectedBlockShowsAWhiteWireBoxAndTheMirrorPlaneItsColour)
{
    using namespace buildingStateRenderingTesting;
    EditedCraft craft(EditedCraft::planOf({{glm::vec3(0.0f), glm::vec3(2.0f)}}));
    PlayerBuildingState& state = craft.state;
    // The selection brush draws nothing while no block is under the mouse.
    state.selectSelectionBrush();
    craft.look(glm::vec3(3.0f, 4.0f, 6.0f), glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    EditedCraft::moveMouse(glm::vec2(1.0f));
    const glm::vec2 corner = craft.onScreen(glm::vec3(1.005f, 1.005f, 1.005f));
    const glm::vec2 middle = EditedCraft::middle();

    const Picture empty = drawn(
        craft, black, [&] { state.renderAfterScene(); }, "building-nothing-selected");
    EXPECT_EQ(empty.count(isWhite, glm::vec2(0.0f), glm::vec2(1e4f)), 0);

    state.selectBlock(0);
    state.selectBlock(5);
    const Picture selected = drawn(
        craft, black, [&] { state.renderAfterScene(); }, "building-selected-block");
    EXPECT_GT(selected.count(isWhite, glm::vec2(0.0f), glm::vec2(1e4f)), 100);
    EXPECT_GT(selected.count(isWhite, corner - glm::vec2(2.0f), corner + glm::vec2(2.0f)), 0)
        << "a corner of the box at " << corner.x << ", " << corner.y;
    EXPECT_TRUE(near(selected.at(middle), 0, 0, 0)) << "a wire box, not a solid one";

    // The plane y = 0 fills the middle, 0xFF00FFBB at the mirror shader's
    // 0.35 inside its rim; the wire box stays in front of nothing.
    state.clearSelection();
    state.setMirrorPlanePosition(glm::vec3(0.0f));
    state.setMirrorAxis(2);
    const Picture mirrored = drawn(
        craft, black, [&] { state.renderAfterScene(); }, "building-mirror-plane-y");
    const Color plane = mirrored.at(middle);
    EXPECT_TRUE(near(plane, 0, 89, 65)) << int(plane.r) << ", " << int(plane.g) << ", " << int(plane.b);
    state.setMirrorAxis(0);
    const Picture unmirrored = drawn(
        craft, black, [&] { state.renderAfterScene(); }, "");
    EXPECT_TRUE(near(unmirrored.at(middle), 0, 0, 0));
}

TEST(BuildingStateRendering, TheArrowsTintTheSkyAboveAndLeaveNoDepth)
{
    using namespace buildingStateRenderingTesting;
    EditedCraft craft(EditedCraft::planOf({{glm::vec3(0.0f)}}));
    PlayerBuildingState& state = craft.state;
    const Matrix world = craft.craftWorld();
    // Towards the upper arrow from anywhere: the arrows stand around the
    // viewer. Its shaft runs along the craft's look axis, from -3 to 1.5.
    const glm::vec3 eye = world.getPosition() + glm::vec3(40.0f, -7.0f, 3.0f);
    state.getCamera().lookAt(eye, eye + 15.0f * world.getUp() - 1.5f * world.getLook(), world.getRight());
    const glm::vec2 middle = EditedCraft::middle();
    const auto arrowsOver = [&](PlayerBuildingState& drawing, const std::string& name)
    {
        return drawn(
            craft, sky, [&] { drawing.renderBeforeScene(); }, name);
    };

    const Picture arrows = arrowsOver(state, "building-arrow-above");
    const Color tinted = arrows.at(middle);
    // 0.4 of green over 0.6 of the sky.
    EXPECT_TRUE(near(tinted, 18, 138, 72)) << int(tinted.r) << ", " << int(tinted.g) << ", " << int(tinted.b);
    EXPECT_TRUE(near(arrows.at(glm::vec2(2.0f)), 30, 60, 120));
    EXPECT_EQ(*std::min_element(arrows.depths.begin(), arrows.depths.end()), 1.0f);

    // Without an arrow plan the pass draws nothing and still clears.
    std::unique_ptr<PlayerBuildingState> arrowless;
    {
        WorkingFolder folder;
        arrowless = std::make_unique<PlayerBuildingState>(*craft.session->getPlayer(), state.getCamera(),
                                                          state.getEntityIndex());
    }
    ASSERT_TRUE(arrowless->getArrowMesh()->isEmpty(0));
    const Picture bare = drawn(
        craft, sky, [&] { arrowless->renderBeforeScene(); }, "");
    EXPECT_EQ(bare.count([](const Color& c) { return !near(c, 30, 60, 120); }, glm::vec2(0.0f), glm::vec2(1e4f)), 0);
    EXPECT_EQ(*std::min_element(bare.depths.begin(), bare.depths.end()), 1.0f);
}

TEST(BuildingStateRendering, ADraggedFrameDarkensItsRectangleInsideABorder)
{
    using namespace buildingStateRenderingTesting;
    EditedCraft craft(EditedCraft::planOf({{glm::vec3(0.0f)}}));
    PlayerBuildingState& state = craft.state;
    state.selectFrameSelectionBrush();
    const Color grey(255, 200, 200, 200);
    craft.frame(glm::vec2(300.0f, 250.0f), EditedCraft::Button::Down);
    craft.frame(glm::vec2(100.0f, 100.0f));

    const Picture frame = drawn(
        craft, grey, [&] { state.renderOverlay(); }, "building-selection-frame");
    // The panel colour (tinted by the UI's base colour) at a quarter over
    // the grey, inside a border of the UI's border colour.
    const Color panel = ui::darkPanelColor();
    const auto quarterOverGrey = [](int channel) { return int(0.25f * float(channel) + 0.75f * 200.0f + 0.5f); };
    const Color inside = frame.at(glm::vec2(200.0f, 175.0f));
    EXPECT_TRUE(near(inside, quarterOverGrey(panel.r), quarterOverGrey(panel.g), quarterOverGrey(panel.b)))
        << int(inside.r) << ", " << int(inside.g) << ", " << int(inside.b);
    EXPECT_LT(int(inside.r) + int(inside.g) + int(inside.b), 3 * 200);
    EXPECT_TRUE(near(frame.at(glm::vec2(50.0f, 50.0f)), 200, 200, 200));
    EXPECT_TRUE(near(frame.at(glm::vec2(350.0f, 175.0f)), 200, 200, 200));
    const Color border = ui::borderColor();
    const auto isBorder = [&](const Color& c) { return near(c, border.r, border.g, border.b); };
    for (const glm::vec2& edge :
         {glm::vec2(100.0f, 175.0f), glm::vec2(300.0f, 175.0f), glm::vec2(200.0f, 100.0f), glm::vec2(200.0f, 250.0f)})
        EXPECT_GT(frame.count(isBorder, edge - glm::vec2(1.0f), edge + glm::vec2(1.0f)), 0) << edge.x << ", " << edge.y;
    EXPECT_EQ(frame.count(isBorder, glm::vec2(110.0f), glm::vec2(290.0f, 240.0f)), 0);

    craft.frame(glm::vec2(100.0f, 100.0f), EditedCraft::Button::Up);
    const Picture released = drawn(
        craft, grey, [&] { state.renderOverlay(); }, "");
    EXPECT_TRUE(near(released.at(glm::vec2(200.0f, 175.0f)), 200, 200, 200));
}
