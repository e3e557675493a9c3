// The loading screen on the test program's client: its craft's worker, the
// take-over in the draw, and what the draw leaves in the back buffer.

#include "BackgroundCraftTesting.h"
#include "ClientTesting.h"
#include "Components/Entity.h"
#include "Ildermoor/Client/Client.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/SceneRendering/Sky/SkyBoxRenderer.h"
#include "Ildermoor/States/LoadingScreen.h"
#include "Utilities/Random.h"
#include "Utilities/tests/ManualTimeSource.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

// Both tests and readback use this size. The tests measure from its edges and the readback starts
// at the lower left corner, so it has to match the window the client draws in.
const int loadingScreenWidth = 640;
const int loadingScreenHeight = 480;

// The back buffer's pixels, RGBA, the top row first.
class LoadingScreenPicture
{
public:
    // Four bytes a pixel: 640 x 480 x 4 = 1,228,800. The buffer gets its full size here because
    // glReadPixels writes into it without checking its length.
    LoadingScreenPicture() : pixels(size_t(loadingScreenWidth) * size_t(loadingScreenHeight) * 4)
    {
        // Reads whatever framebuffer is bound at this moment, so a picture has to be made after a
        // draw and before the present. RGBA rows are 2,560 bytes, a multiple of four, so GL's
        // default pack alignment adds no padding between them.
        glReadPixels(0, 0, loadingScreenWidth, loadingScreenHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    }

    const uint8_t* at(int column, int row) const
    {
        // GL delivers the bottom row first, so the row is flipped: row 0 reads from (479 * 640 +
        // 0) * 4 = 1,226,240. Nothing checks the range, and the pointer is good only as long as
        // the picture lives.
        return &pixels[(size_t(loadingScreenHeight - 1 - row) * size_t(loadingScreenWidth) + size_t(column)) * 4];
    }
    // The bright pixels of the rectangle [left, right) x [top, bottom).
    int brightPixels(int left, int top, int right, int bottom) const
    {
        // Red, green and blue must each be 201 or more; alpha is ignored. A saturated colour or a
        // dim glyph edge does not count, and an empty rectangle gives 0.
        int count = 0;
        for (int row = top; row < bottom; ++row)
            for (int column = left; column < right; ++column)
                if (const uint8_t* pixel = at(column, row); pixel[0] > 200 && pixel[1] > 200 && pixel[2] > 200)
                    ++count;
        return count;
    }
    // The sum of red, green and blue, from 0 for black to 765 for white, without alpha.
    int brightnessOf(int column, int row) const
    {
        const uint8_t* pixel = at(column, row);
        return pixel[0] + pixel[1] + pixel[2];
    }

private:
    std::vector<uint8_t> pixels;
};

// A frame's worth: the draw, the picture it left, and the present, which
// binds the canvas again for the next draw.
LoadingScreenPicture drawLoadingScreenFrame(LoadingScreen& screen)
{
    screen.draw("Loading ...");
    LoadingScreenPicture picture;
    Rendering::getInstance()->present(false);
    return picture;
}

bool loadingScreenPlanWaits(LoadingScreen& screen)
{
    // The wait's result is passed on so that a test can assert it and stop there, rather than draw
    // with no plan to take over.
    return waitForBackgroundCraft([&] { return screen.getPictureWorker().hasPendingPlan(); });
}

} // namespace

TEST(LoadingScreen, DrawsTheLoadingTextAtTheBottomLeftOnBlack)
{
    Client& client = testClient();
    client.drawLoadingText("Loading ...");
    const LoadingScreenPicture picture;

    // The text's box starts 100 pixels above the bottom edge, 50 from the left.
    const int height = loadingScreenHeight;
    // Columns 50 to 639 and rows 380 to 439.
    EXPECT_GT(picture.brightPixels(50, height - 100, loadingScreenWidth, height - 40), 500);
    // Rows 0 to 369. The ten rows down to the text's box are left unmeasured, so a glyph reaching
    // slightly above it does no harm.
    EXPECT_EQ(picture.brightPixels(0, 0, loadingScreenWidth, height - 110), 0);
    EXPECT_EQ(picture.brightPixels(0, 0, 45, height), 0);
    // And the rest is opaque black.
    EXPECT_EQ(picture.brightnessOf(0, 0), 0);
    // This test draws through the client and not through drawLoadingScreenFrame, so it has to
    // present for itself, after the picture is read.
    Rendering::getInstance()->present(false);
}

TEST(LoadingScreen, TheClientsLoadingScreenDrawShowsTheHintToo)
{
    Client& client = testClient();
    client.drawLoadingScreen("Loading ...");
    const LoadingScreenPicture picture;
    // The test does not choose the hint, so the bound is low enough for a short one.
    EXPECT_GT(picture.brightPixels(150, 150, loadingScreenWidth - 150, 200), 50);
    EXPECT_GT(picture.brightPixels(50, loadingScreenHeight - 100, loadingScreenWidth, loadingScreenHeight - 40), 500);
    Rendering::getInstance()->present(false);
}

TEST(LoadingScreen, PicksEachHintFromItsListOfThirty)
{
    testClient();
    const auto& hints = LoadingScreen::getHints();
    EXPECT_STREQ(hints.front(), "You can see what sector you are in on the top left side of the HUD.");
    EXPECT_STREQ(hints.back(),
                 "You need a minimum crew for various jobs on your ship in order to have the ship work optimally.");
    const ScopedBackgroundCraft craft;
    LoadingScreen screen(nullptr);
    for (int pick = 0; pick < 5; ++pick)
    {
        // A copy of the generator from before the pick. It can repeat the pick's draw and so
        // foretell the hint.
        Random twin = threadRandom();
        screen.pickHint();
        EXPECT_EQ(screen.getHint(), hints[size_t(twin.getInt(0, 29))]);
        // The two generators agree here only if the pick drew as much as the twin's one getInt. A
        // second draw inside pickHint would put them out of step.
        EXPECT_EQ(threadRandom().next(), twin.next()) << "one raw value a pick";
    }
}

TEST(LoadingScreen, TheBorderShadeRunsFromTheClearCentreToOpaqueEdges)
{
    const std::vector<Vertex2D> shade = LoadingScreen::makeBorderShade(glm::vec2(640.0f, 480.0f));
    // The outer corners in the order the triangles list them. Each edge ends where another begins,
    // running (0, 0), (0, 480), (640, 480), (640, 0) and back, so all four triangles have the same
    // winding.
    const glm::vec2 edges[4][2] = {
        {{0.0f, 480.0f}, {640.0f, 480.0f}}, // bottom
        {{0.0f, 0.0f}, {0.0f, 480.0f}},     // left
        {{640.0f, 0.0f}, {0.0f, 0.0f}},     // top
        {{640.0f, 480.0f}, {640.0f, 0.0f}}, // right
    };
    // Four triangles of three corners. The loop below indexes up to 11, so a wrong size has to
    // stop the test here.
    ASSERT_EQ(shade.size(), 12u);
    for (size_t triangle = 0; triangle < 4; ++triangle)
    {
        SCOPED_TRACE(triangle);
        const Vertex2D* corners = &shade[3 * triangle];
        // The shared corner is the middle of 640 x 480. Its colour has alpha 0 and the outer
        // corners have alpha 1, so interpolation darkens the picture towards the edges.
        EXPECT_EQ(corners[0].position, glm::vec3(320.0f, 240.0f, 0.5f));
        EXPECT_EQ(corners[0].color, glm::vec4(0.0f));
        for (int end = 0; end < 2; ++end)
        {
            EXPECT_EQ(corners[1 + end].position, glm::vec3(edges[triangle][end], 0.5f));
            EXPECT_EQ(corners[1 + end].color, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
        }
        for (int corner = 0; corner < 3; ++corner)
            EXPECT_EQ(corners[corner].texcoord, glm::vec2(0.0f));
    }
}

TEST(LoadingScreen, ANewBackgroundLooksAlongADiagonalAtAPlanetlessSky)
{
    testClient();
    const ScopedBackgroundCraft craft;
    LoadingScreen screen(nullptr);
    Random twin = threadRandom();
    screen.newBackground();
    // The low two bits pick one of four quarter turns, to which an eighth is added: 2 gives 2 *
    // 1.570795 + 0.7853975 = 3.9269875. The comparison is exact, so the arithmetic has to stay the
    // same as the screen's.
    const float expected = float(twin.next() & 3) * 1.570795f + 0.7853975f;
    EXPECT_EQ(screen.getCameraAngle(), expected);
    // Checks the angle again without the twin. Floats near 5.5 lie about 4.8e-7 apart, so the
    // tolerance of 1e-6 leaves room for two rounding steps.
    const float diagonals[] = {0.7853975f, 2.3561925f, 3.9269875f, 5.4977825f};
    EXPECT_TRUE(std::any_of(std::begin(diagonals), std::end(diagonals),
                            [&](float diagonal) { return std::abs(screen.getCameraAngle() - diagonal) < 1e-6f; }));
    ASSERT_NE(screen.getSkyBox(), nullptr);
    EXPECT_FALSE(screen.getSkyBox()->hasPlanets());
    EXPECT_EQ(screen.getSkyBox()->getCoordinates(), Coordinates(0, 0));
}

TEST(LoadingScreen, StartsAWorkerOnlyWhenNoneRunsAndNoPlanWaits)
{
    testClient();
    // The worker is held until openGate, which gives the test time to reset the screen while a
    // build is running.
    ScopedBackgroundCraft craft(ScopedBackgroundCraft::Behaviour::Wait);
    LoadingScreen screen(nullptr);
    // A ship first.
    ASSERT_TRUE(waitForBackgroundCraft([&] { return craft.requests().size() == 1; }));

    // While it is built, and while its plan waits, only the hint changes.
    std::set<std::string> hints;
    // Twenty picks from thirty hints practically never all agree, so more than one distinct hint
    // shows that reset still picks while the worker is busy.
    for (int reset = 0; reset < 20; ++reset)
    {
        screen.reset();
        hints.insert(screen.getHint());
    }
    EXPECT_GT(hints.size(), 1u);
    craft.openGate();
    ASSERT_TRUE(loadingScreenPlanWaits(screen));
    // The build is finished but not yet taken over, and a waiting plan blocks a new worker just as
    // a running one does.
    screen.reset(0);
    EXPECT_TRUE(screen.getPictureWorker().hasPendingPlan());

    // The first draw takes it over; then a mode outside 0 and 1 is refused.
    drawLoadingScreenFrame(screen);
    EXPECT_FALSE(screen.getPictureWorker().hasWorker());
    for (const int mode : {2, -1})
    {
        SCOPED_TRACE(mode);
        // FAIL returns from the test when nothing is thrown. An exception of another type is not
        // caught here and fails the test as well.
        try
        {
            screen.reset(mode);
            FAIL() << "the mode was taken";
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_STREQ(error.what(), "Something went wrong");
        }
    }
    EXPECT_FALSE(screen.getPictureWorker().hasWorker());
    screen.reset(0);
    ASSERT_TRUE(loadingScreenPlanWaits(screen));
    // One request from the constructor and one from the last reset. The 21 resets during the build
    // and the wait, and the two refused modes, added none.
    EXPECT_EQ(craft.requests(),
              (std::vector<BackgroundCraft>{BackgroundCraft::LoadingShip, BackgroundCraft::LoadingStation}));
}

TEST(LoadingScreen, TakesACraftOverOnlyInADrawMoreThan20SecondsAfterThePrevious)
{
    testClient();
    // Time moves only through advance, so the gaps below are exact however long the test really
    // takes.
    ManualTimeSource clock;
    const ScopedBackgroundCraft craft;
    LoadingScreen screen(nullptr);
    ASSERT_TRUE(loadingScreenPlanWaits(screen));
    // The first draw takes the plan over although the clock has not moved: there is no previous
    // draw to measure from.
    drawLoadingScreenFrame(screen);
    ASSERT_NE(screen.getEntity(), nullptr);
    ASSERT_NE(screen.getSkyBox(), nullptr);
    EXPECT_FALSE(screen.getPictureWorker().hasWorker());

    screen.reset(1);
    ASSERT_TRUE(loadingScreenPlanWaits(screen));
    struct Case
    {
        double gap;
        bool takesOver;
    };
    // Each gap counts from the draw before it, not from the last take-over. At the second case
    // 29.999 seconds have passed since the take-over, yet nothing is taken, because the last draw
    // was only 19.999 seconds ago.
    const Case cases[] = {{10.0, false}, {19.999, false}, {20.001, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.gap);
        // Holding the old entity and sky keeps their addresses in use, so a new object cannot be
        // mistaken for the old one in the comparisons below.
        const std::shared_ptr<Entity> entity = screen.getEntity();
        const std::shared_ptr<SkyBoxRenderer> sky = screen.getSkyBox();
        clock.advance(c.gap);
        drawLoadingScreenFrame(screen);
        EXPECT_EQ(screen.getEntity() != entity, c.takesOver);
        EXPECT_EQ(screen.getSkyBox() != sky, c.takesOver);
        EXPECT_EQ(screen.getPictureWorker().hasPendingPlan(), !c.takesOver);
    }
}

TEST(LoadingScreen, DrawsWithoutWaitingForItsWorkerAndItsEndWaits)
{
    testClient();
    ScopedBackgroundCraft craft(ScopedBackgroundCraft::Behaviour::Wait);
    auto screen = std::make_unique<LoadingScreen>(nullptr);
    for (int frame = 0; frame < 10; ++frame)
        drawLoadingScreenFrame(*screen);
    // The gate is still shut, so ten finished frames show that no draw waited for the worker.
    EXPECT_EQ(craft.finishedCount(), 0);
    EXPECT_EQ(screen->getEntity(), nullptr);

    // Has to come before the reset, which blocks until the worker is done; a gate opened
    // afterwards would never be reached.
    craft.openGateSoon();
    // This is the pointer's reset, which destroys the screen, and not LoadingScreen::reset, which
    // picks a hint.
    screen.reset();
    EXPECT_EQ(craft.finishedCount(), 1);
}

TEST(LoadingScreen, AFailedCraftLeavesOneLineAndTheNextResetBuildsAgain)
{
    testClient();
    ScopedBackgroundCraft craft(ScopedBackgroundCraft::Behaviour::Throw);
    // Capturing starts before the screen is made, since its worker can fail and print at once.
    testing::internal::CaptureStdout();
    LoadingScreen screen(nullptr);
    // The draw after the failure collects the worker.
    ASSERT_TRUE(waitForBackgroundCraft(
        [&]
        {
            // The draw belongs inside the condition: without it the failed worker would stay
            // uncollected and the wait could not succeed.
            drawLoadingScreenFrame(screen);
            return !screen.getPictureWorker().hasWorker();
        }));
    const std::string logged = testing::internal::GetCapturedStdout();
    EXPECT_EQ(logged, "Background craft not built: no craft today\n");
    EXPECT_EQ(screen.getEntity(), nullptr);

    screen.reset(1);
    ASSERT_TRUE(waitForBackgroundCraft([&] { return craft.requests().size() == 2; }));
}

TEST(LoadingScreen, WithoutASkyDrawsOnlyTheTwoTextsOnBlack)
{
    testClient();
    ScopedBackgroundCraft craft(ScopedBackgroundCraft::Behaviour::Wait);
    LoadingScreen screen(nullptr);
    // A hint of two lines.
    while (screen.getHint() != "Thrusters increase your rotational speed.")
        screen.pickHint();
    const LoadingScreenPicture picture = drawLoadingScreenFrame(screen);

    const int width = loadingScreenWidth;
    const int height = loadingScreenHeight;
    // The hint's rows from y 150 between x 150 and width - 150, upright: the
    // loading text lies below them at the bottom left.
    EXPECT_GT(picture.brightPixels(150, 150, width - 150, 210), 100);
    EXPECT_GT(picture.brightPixels(50, height - 100, width, height - 40), 500);
    EXPECT_EQ(picture.brightPixels(0, 0, width, 145), 0);
    // Rows 215 to 369, the gap between the hint and the loading text.
    EXPECT_EQ(picture.brightPixels(0, 215, width, height - 110), 0);
    EXPECT_EQ(picture.brightPixels(0, 0, 45, height), 0);
    // No shade: black is all there is besides the texts.
    for (const auto& [column, row] : {std::pair{0, 0},
                                      {width - 1, 0},
                                      {0, height - 1},
                                      {width - 1, height - 1},
                                      {width / 2, 100},
                                      {width / 2, 300}})
        EXPECT_EQ(picture.brightnessOf(column, row), 0) << column << ", " << row;
    craft.openGate();
}

TEST(LoadingScreen, ACraftTakenOverShowsBeforeItsSkyWithinTheShade)
{
    testClient();
    const ScopedBackgroundCraft craft(ScopedBackgroundCraft::Behaviour::Hand, 4);
    LoadingScreen screen(nullptr);
    ASSERT_TRUE(loadingScreenPlanWaits(screen));
    const LoadingScreenPicture picture = drawLoadingScreenFrame(screen);
    ASSERT_NE(screen.getEntity(), nullptr);

    const int right = loadingScreenWidth - 1;
    const int bottom = loadingScreenHeight - 1;
    // The corner pixels' centres lie half a pixel inside the edges, where the shade is not quite
    // opaque, so a sum of up to 5 out of 765 is allowed.
    for (const auto& [column, row] : {std::pair{0, 0}, {right, 0}, {0, bottom}, {right, bottom}})
        EXPECT_LT(picture.brightnessOf(column, row), 6) << column << ", " << row;
    std::set<int> brightness;
    // Every seventh row and column gives 69 * 92 = 6,348 samples. A plain black frame would yield
    // a single brightness.
    for (int row = 0; row < loadingScreenHeight; row += 7)
        for (int column = 0; column < loadingScreenWidth; column += 7)
            brightness.insert(picture.brightnessOf(column, row));
    EXPECT_GT(brightness.size(), 20u);
}
