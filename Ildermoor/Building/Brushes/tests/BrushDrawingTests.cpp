// What brushes draw for all kinds: the rotation rings and the cost line,
// drawn into a frame buffer of the test's own and read back.

#include "Components/Entity.h"
#include "Ildermoor/Building/Brushes/BlockBrush.h"
#include "Ildermoor/Building/Brushes/tests/BuildingPictures.h"
#include "Ildermoor/Building/PlayerBuildingState.h"
#include "Ildermoor/Building/tests/BuildingTesting.h"
#include "Ildermoor/Client/tests/ClientTesting.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/tests/TestFrameBuffer.h"
#include "Ildermoor/Session/Player/ClientPlayer.h"
#include "Ildermoor/Session/Player/GameCamera.h"
#include "Ildermoor/Session/tests/SessionTesting.h"
#include "Ildermoor/UI/Input/GameInput.h"
#include "Ildermoor/UI/Input/Input.h"
#include "Ildermoor/UI/Input/MouseInputEvent.h"
#include "Ildermoor/UI/UITooltipLine.h"
#include "Plans/Box.h"
#include "Plans/Resources.h"
#include "Utilities/Color.h"
#include "Utilities/Matrix.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace brushDrawingTesting
{

// The drawing tests put a brush's draw call through drawnPicture and judge the result by how many
// pixels of a colour countPixels finds in a rectangle. The picking test draws no picture: it sends
// mouse moves to GameInput and compares the ring number that comes back. Both ring tests set the
// camera on the shared Rendering instance, so they hand it the player's camera again at the end.
// The cost test works from the window's mouse position and changes the player's money and
// resources between pictures.
constexpr int pictureWidth = 1280;
constexpr int pictureHeight = 1024;

// Keeps just the pixels, row after row, so a reader has to index them with pictureWidth.
std::vector<Color> drawnPicture(const std::function<void()>& draw, const std::string& name = "")
{
    return drawBuildingPicture(pictureWidth, pictureHeight, draw, name).pixels;
}

// The rectangle is half open: left and top are counted, right and bottom are not. Nothing is
// clipped, so a right edge beyond pictureWidth would read into the next row and a bottom beyond
// pictureHeight past the vector's end.
int countPixels(const std::vector<Color>& picture, const std::function<bool(const Color&)>& matches, int left = 0,
                int top = 0, int right = pictureWidth, int bottom = pictureHeight)
{
    int count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            count += matches(picture[std::size_t(y * pictureWidth + x)]) ? 1 : 0;
    return count;
}

// Red and white exclude each other, since red needs green and blue below 40 and white needs both
// above 200. A half-blended edge pixel of about 128 counts as neither.
bool isRed(const Color& c)
{
    return c.r > 200 && c.g < 40 && c.b < 40;
}

bool isWhite(const Color& c)
{
    return c.r > 200 && c.g > 200 && c.b > 200;
}

} // namespace brushDrawingTesting

TEST(BrushDrawing, TheRotationRingsShowTheHighlightedOneInFullColour)
{
    SessionOnTestClient session;
    PlayerBuildingState& state = enterBuildingMode(*session);
    // Eye, target and up are given in the craft's own space and taken through this matrix, so the
    // view of the craft is the same wherever it stands in the world.
    const Matrix world = drawnCraftWorld(*state.getEntity());
    GameCamera camera = state.getCamera();
    // The copied camera gets the picture's shape, 1280 / 1024 = 1.25, not the window's; otherwise
    // the rings would come out stretched.
    camera.setAspectRatio(float(brushDrawingTesting::pictureWidth) / float(brushDrawingTesting::pictureHeight));
    camera.lookAt(world.transformCoord({2.0f, 2.5f, 3.0f}), world.transformCoord(glm::vec3(0.0f)),
                  world.transformNormal({0.0f, 1.0f, 0.0f}));
    Rendering::getInstance()->setCamera(camera);

    const Box box(glm::vec3(0.0f), glm::vec3(1.0f));
    const std::vector<Color> picture = brushDrawingTesting::drawnPicture(
        [&]() { state.getBlockBrush().renderRotationRings(box, 1); }, "rotation-rings");
    // Three levels of slack either way for rounding: 128 accepts 125 to 131, so a dimmed ring
    // cannot pass for one at 255.
    const auto near = [](int value, int wanted) { return value >= wanted - 3 && value <= wanted + 3; };
    EXPECT_GT(brushDrawingTesting::countPixels(picture, [&](const Color& c)
                                               { return near(c.r, 255) && near(c.g, 0) && near(c.b, 0); }),
              50);
    EXPECT_GT(brushDrawingTesting::countPixels(picture, [&](const Color& c)
                                               { return near(c.r, 0) && near(c.g, 128) && near(c.b, 0); }),
              50);
    EXPECT_GT(brushDrawingTesting::countPixels(picture, [&](const Color& c)
                                               { return near(c.r, 0) && near(c.g, 0) && near(c.b, 128); }),
              50);
    // Only ring 1 is highlighted.
    EXPECT_EQ(brushDrawingTesting::countPixels(picture, [&](const Color& c) { return c.g > 200 || c.b > 200; }), 0);
    // A failed EXPECT does not leave the test, so the camera is put back even when a count is
    // wrong.
    if (Rendering* rendering = Rendering::getInstance())
        rendering->setCamera(state.getCamera());
}

TEST(BrushDrawing, TheCostIsWhiteWhenPayableAndEachShortAmountRed)
{
    SessionOnTestClient session;
    PlayerBuildingState& state = enterBuildingMode(*session);
    ClientPlayer& player = *session->getPlayer();
    // The text starts 20 pixels right of the mouse, wherever the window's
    // mouse is; the picture is larger than the window, so it has room.
    const glm::ivec2 mouse(Input::getInstance()->getMousePosition());
    // Keeps the rectangles below inside the picture: the lowest ends at mouse.y + 50, at most 999
    // of 1024 rows, and the first amount's at mouse.x + 85, at most 1184 of 1280 columns.
    ASSERT_TRUE(mouse.x >= 0 && mouse.x < 1100 && mouse.y >= 0 && mouse.y < 950) << mouse.x << ", " << mouse.y;
    const BlockBrush& brush = state.getBlockBrush();

    // Rows of the text: from the mouse's y down by the font's 15 pixels and a few more.
    const auto textRows = [&](const std::vector<Color>& picture, const std::function<bool(const Color&)>& matches)
    {
        return brushDrawingTesting::countPixels(picture, matches, mouse.x + 15, mouse.y,
                                                brushDrawingTesting::pictureWidth, mouse.y + 25);
    };
    player.setInfiniteResources(false);
    player.setMoney(1000);
    std::vector<Color> picture = brushDrawingTesting::drawnPicture([&]() { brush.renderCost(250, Resources(), {}); });
    EXPECT_GT(textRows(picture, brushDrawingTesting::isWhite), 20);
    EXPECT_EQ(textRows(picture, brushDrawingTesting::isRed), 0);

    // 100 does not cover 250. The missing white shows that the whole line turns red, with no part
    // left in the payable colour.
    player.setMoney(100);
    picture = brushDrawingTesting::drawnPicture([&]() { brush.renderCost(250, Resources(), {}); });
    EXPECT_EQ(textRows(picture, brushDrawingTesting::isWhite), 0);
    EXPECT_GT(textRows(picture, brushDrawingTesting::isRed), 20);

    // Only the second tier is short: its amount alone is red, right of the first.
    player.setMoney(1000);
    // The first tier holds 900 against a cost of 500, the second 0 against 500.
    player.setResources(Resources({900, 0}));
    picture = brushDrawingTesting::drawnPicture(
        [&]() {
            brush.renderCost(0, Resources({500, 500}), {});
        },
        "cost-tiers");
    const int firstAmountLeft = mouse.x + 45 + 20;
    // The sum accepts white and red alike, so this only proves that something is drawn where the
    // first amount belongs; the next check rules out red there.
    EXPECT_GT(brushDrawingTesting::countPixels(
                  picture, [](const Color& c) { return c.r + c.g + c.b > 200; }, firstAmountLeft, mouse.y,
                  firstAmountLeft + 20, mouse.y + 25),
              10);
    EXPECT_EQ(brushDrawingTesting::countPixels(picture, brushDrawingTesting::isRed, 0, 0, firstAmountLeft + 20,
                                               brushDrawingTesting::pictureHeight),
              0);
    // Red was just ruled out everywhere left of mouse.x + 85, so what is counted here lies right
    // of the first amount.
    EXPECT_GT(textRows(picture, brushDrawingTesting::isRed), 20);

    // Tooltip lines come first; the cost goes below them (one row of 15
    // pixels and a gap of 15).
    UITooltipLine line;
    line.text = "Cost";
    // The cost's row moves down to mouse.y + 30 below one tooltip line. The band starts two rows
    // above that and three below the end of textRows, so a cost line without a tooltip stays out
    // of it.
    const auto belowTooltip = [&](const std::vector<Color>& drawn)
    {
        return brushDrawingTesting::countPixels(drawn, brushDrawingTesting::isWhite, mouse.x + 15, mouse.y + 28,
                                                brushDrawingTesting::pictureWidth, mouse.y + 50);
    };
    // The same band without a tooltip has to be empty first, or the count after it would prove
    // nothing. The player still has 1000, so the cost is white.
    picture = brushDrawingTesting::drawnPicture([&]() { brush.renderCost(250, Resources(), {}); });
    EXPECT_EQ(belowTooltip(picture), 0);
    picture = brushDrawingTesting::drawnPicture([&]() { brush.renderCost(250, Resources(), {line}); });
    EXPECT_GT(belowTooltip(picture), 20);
}

TEST(BrushDrawing, TheRotationRingIsPickedWithinFifteenPixelsOfItsSegments)
{
    SessionOnTestClient session;
    PlayerBuildingState& state = enterBuildingMode(*session);
    Rendering& rendering = *Rendering::getInstance();
    const glm::vec2 screen = rendering.getRenderTargetSize();
    const Matrix world = drawnCraftWorld(*state.getEntity());
    // Seen along x, the ring about x is a circle, the rings about y and z
    // are the horizontal and vertical lines through its middle.
    GameCamera camera = state.getCamera();
    camera.setAspectRatio(screen.x / screen.y);
    camera.lookAt(world.transformCoord({-6.0f, 0.0f, 0.0f}), world.transformCoord(glm::vec3(0.0f)),
                  world.transformNormal({0.0f, 1.0f, 0.0f}));
    // The pick is given only the box, so this camera and the one onScreen projects with must agree
    // for the cases' pixels to fit.
    rendering.setCamera(camera);
    const Box box(glm::vec3(0.0f), glm::vec3(2.0f));
    const auto onScreen = [&](const glm::vec3& planPoint)
    { return glm::vec2(camera.project(world.transformCoord(planPoint), screen)); };
    const glm::vec2 middle = onScreen(glm::vec3(0.0f));
    // A corner of the ring about x (segment ends lie 12 degrees apart); out
    // from the middle through a corner the corner is the nearest point.
    const float radius = 0.5f * glm::length(box.size);
    // Three segments of 12 degrees make 36, which keeps the corner well away from the two straight
    // rings.
    const float angle = 3.0f * 2.0f * float(M_PI) / 30.0f;
    const glm::vec2 corner = onScreen({0.0f, radius * std::cos(angle), radius * std::sin(angle)});
    const glm::vec2 outwards = glm::normalize(corner - middle);
    const float radiusOnScreen = glm::length(corner - middle);
    // Keeps the rings further apart than the pick distance. At 80 pixels the point between all
    // three is 40 from the circle and 40 x sin 36 degrees, about 23.5, from the nearer line, both
    // beyond 15.
    ASSERT_GT(radiusOnScreen, 80.0f);

    struct Case
    {
        const char* name;
        glm::vec2 mouse;
        int ring;
    };
    // Ring 0 means none. The two cases off the corner stand half a pixel either side of the 15
    // pixel limit.
    const std::vector<Case> cases = {
        {"on the corner", corner, 1},
        {"14.5 pixels out", corner + 14.5f * outwards, 1},
        {"15.5 pixels out", corner + 15.5f * outwards, 0},
        {"on the ring about y", middle + glm::vec2(0.5f * radiusOnScreen, 0.0f), 2},
        {"on the ring about z", middle + glm::vec2(0.0f, 0.5f * radiusOnScreen), 3},
        {"between all three", middle + 0.5f * radiusOnScreen * outwards, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case is a frame of its own: update first, then the move, so that the pick works
        // from the position just sent.
        GameInput::instance().update();
        MouseInputEvent moved(-1, -1, c.mouse.x, c.mouse.y);
        GameInput::instance().receive(moved);
        EXPECT_EQ(state.getBlockBrush().pickRotationRing(box), c.ring);
    }
    rendering.setCamera(state.getCamera());
}
