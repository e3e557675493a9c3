/*
 * Checks the renderer that gathers rectangles and lines for on-screen indicators in two vertex
 * lists, then draws and empties both in render. The first tests read the lists back and compare
 * coordinates exactly, without a drawing fixture. The arrow test calls static functions that
 * compute corner points and touch no list. The last two tests draw inside the menu fixture and
 * look at the recorded GL calls and at single pixels.
 */
#include "MenuTesting.h"

#include "Ildermoor/Rendering/Drawing/QuadRenderer.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/Geometry/Vertex2D.h"
#include "Ildermoor/Rendering/tests/GLCallRecorder.h"
#include "Ildermoor/Rendering/tests/RenderingTestAccess.h"
#include "Ildermoor/UI/IndicatorRenderer.h"
#include "Utilities/Color.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <glm/vec2.hpp>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{

// Drops the depth and keeps the order of the vertices, so an outline can be compared apart from
// its layer.
std::vector<glm::vec2> indicatorPointsOf(const std::vector<Vertex2D>& vertices)
{
    std::vector<glm::vec2> points;
    for (const Vertex2D& vertex : vertices)
        points.push_back(glm::vec2(vertex.position));
    return points;
}

// The line list as segments with their ends in a fixed order, so that two
// arms over the same stretch count once.
std::set<std::pair<std::pair<float, float>, std::pair<float, float>>> indicatorSegmentsOf(
    const std::vector<Vertex2D>& lines)
{
    std::set<std::pair<std::pair<float, float>, std::pair<float, float>>> segments;
    // Comparing i + 1 with the size copes with an empty list, where size() - 1 would wrap around,
    // and passes over a last vertex without a partner.
    for (size_t i = 0; i + 1 < lines.size(); i += 2)
    {
        std::pair<float, float> a(lines[i].position.x, lines[i].position.y);
        std::pair<float, float> b(lines[i + 1].position.x, lines[i + 1].position.y);
        // Pairs compare by x and then by y, so (636, 365) to (636, 356) is stored as (636, 356) to
        // (636, 365). minmax returns references to a and b, which insert copies while both still
        // live.
        segments.insert(std::minmax(a, b));
    }
    return segments;
}

} // namespace

TEST(IndicatorRenderer, RectanglesLieAtHalfDepthAndLinesAtTheirLayersDepth)
{
    IndicatorRenderer indicators;
    const Color orange(255, 128, 0);
    // The second point is the opposite corner, not a size. Layer 3 has no effect on the depth of a
    // rectangle, while the line below takes its depth from it.
    indicators.fillRect(glm::vec2(10.0f, 20.0f), glm::vec2(30.0f, 50.0f), orange, 3);
    indicators.addLine(glm::vec2(1.0f, 2.0f), glm::vec2(3.0f, 4.0f), orange, 3);
    // Two triangles that share the diagonal from (10, 20) to (30, 50).
    EXPECT_EQ(indicatorPointsOf(indicators.getQuads()),
              (std::vector<glm::vec2>{{10, 20}, {30, 50}, {30, 20}, {10, 20}, {10, 50}, {30, 50}}));
    for (const Vertex2D& vertex : indicators.getQuads())
    {
        EXPECT_EQ(vertex.position.z, 0.5f);
        EXPECT_EQ(vertex.color, orange.toVec4());
        EXPECT_EQ(vertex.texcoord, glm::vec2(0.0f));
    }
    EXPECT_EQ(indicatorPointsOf(indicators.getLines()), (std::vector<glm::vec2>{{1, 2}, {3, 4}}));
    for (const Vertex2D& vertex : indicators.getLines())
    {
        EXPECT_EQ(vertex.position.z, QuadRenderer::layerDepth(3));
        EXPECT_EQ(vertex.texcoord, glm::vec2(0.0f));
    }

    // A thick line: the line, and black from a less (left, top) to b plus (right, bottom).
    IndicatorRenderer thick;
    // The widths are left 2, top 1, right 3 and bottom 4, so the backing runs from (100 - 2, 100 -
    // 1) = (98, 99) to (100 + 3, 120 + 4) = (103, 124).
    thick.drawThickLine(glm::vec2(100.0f, 100.0f), glm::vec2(100.0f, 120.0f), 2, 1, 3, 4, orange, 0);
    EXPECT_EQ(indicatorPointsOf(thick.getLines()), (std::vector<glm::vec2>{{100, 100}, {100, 120}}));
    // Stops the test before the indexed reads below if the rectangle is missing.
    ASSERT_EQ(thick.getQuads().size(), 6u);
    EXPECT_EQ(glm::vec2(thick.getQuads()[0].position), glm::vec2(98.0f, 99.0f));
    EXPECT_EQ(glm::vec2(thick.getQuads()[1].position), glm::vec2(103.0f, 124.0f));
    EXPECT_EQ(thick.getQuads()[0].color, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
}

TEST(IndicatorRenderer, BracketsOfSizeEightCloseTheSquaresOutline)
{
    IndicatorRenderer indicators;
    // Size 8 around (640, 360) gives a square from (636, 356) to (644, 364). The 16 line vertices
    // are eight arms of two ends, and the 48 quad vertices are eight backing rectangles of six,
    // one for each arm; coinciding arms are not merged in the lists.
    indicators.drawBrackets(glm::vec2(640.0f, 360.0f), 8.0f, Color(0, 255, 0), 1);
    EXPECT_EQ(indicators.getLines().size(), 16u);
    EXPECT_EQ(indicators.getQuads().size(), 48u);
    // The two arms of each edge coincide; the vertical ones reach the corner
    // pixel below the square.
    using Point = std::pair<float, float>;
    const std::set<std::pair<Point, Point>> edges = {
        {{636, 356}, {636, 365}}, // left
        {{644, 356}, {644, 365}}, // right
        {{636, 356}, {644, 356}}, // top
        {{636, 364}, {644, 364}}, // bottom
    };
    EXPECT_EQ(indicatorSegmentsOf(indicators.getLines()), edges);

    // Larger brackets leave the middle of each edge open.
    IndicatorRenderer larger;
    // The square runs from 40 to 60. Horizontal arms are 8 long, 40 to 48 and 52 to 60, and
    // vertical ones 9, 40 to 49 and 52 to 61. With a square of size 8 the same lengths make
    // opposite arms cover the same stretch.
    larger.drawBrackets(glm::vec2(50.0f, 50.0f), 20.0f, Color(0, 255, 0), 1);
    const std::set<std::pair<Point, Point>> arms = {
        {{40, 40}, {40, 49}}, {{40, 52}, {40, 61}}, {{60, 40}, {60, 49}}, {{60, 52}, {60, 61}},
        {{40, 40}, {48, 40}}, {{52, 40}, {60, 40}}, {{40, 60}, {48, 60}}, {{52, 60}, {60, 60}},
    };
    EXPECT_EQ(indicatorSegmentsOf(larger.getLines()), arms);
}

TEST(IndicatorRenderer, ArrowsPointFromTheScreenCentreTowardsTheTarget)
{
    // For the target on the right the middle of the base lies at 640 + 720 / 8 = 730, its corners
    // half the width, 10, to either side, and the tip at 730 + 50 = 780. The distance of the
    // target does not move the arrow; it only decides whether there is one.
    const glm::vec2 centre(640.0f, 360.0f);
    struct Case
    {
        const char* name;
        glm::vec2 target;
        // The target at (700, 360) is 60 from the centre, less than 100, so it gets no arrow. A
        // target on the centre gives no direction, so it gets none even with a least distance of
        // 0.
        float minDistance;
        std::optional<std::array<glm::vec2, 3>> points; // base, base, tip
    };
    // An eighth of the height, 90 pixels, from the centre; width 20, distance 50.
    const Case cases[] = {
        {"right", {1000, 360}, 100, std::array<glm::vec2, 3>{{{730, 370}, {730, 350}, {780, 360}}}},
        {"up", {640, 0}, 100, std::array<glm::vec2, 3>{{{650, 270}, {630, 270}, {640, 220}}}},
        {"nearer than the least distance", {700, 360}, 100, std::nullopt},
        {"on the centre", {640, 360}, 0, std::nullopt},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IndicatorRenderer::directionArrowPoints(centre, 720.0f, c.target, 20.0f, 50.0f, c.minDistance),
                  c.points);
    }

    // The head's tip on the target, its base 60 pixels back towards the centre.
    EXPECT_EQ(IndicatorRenderer::arrowHeadCorners(centre, glm::vec2(1000.0f, 360.0f)),
              (std::array<glm::vec2, 3>{{{1000, 360}, {940, 370}, {940, 350}}}));
    // Straight up, the base lies at y = 0 + 60, with its corners 10 to either side of x = 640.
    EXPECT_EQ(IndicatorRenderer::arrowHeadCorners(centre, glm::vec2(640.0f, 0.0f)),
              (std::array<glm::vec2, 3>{{{640, 0}, {650, 60}, {630, 60}}}));
    // There is no direction to step back along, so the three corners fall together. A NaN from
    // normalising a zero vector would fail this comparison.
    EXPECT_EQ(IndicatorRenderer::arrowHeadCorners(centre, centre),
              (std::array<glm::vec2, 3>{{centre, centre, centre}}))
        << "a point";
}

using IndicatorRendererDrawing = MenuDrawingTest;

// Which list is drawn first shows in the picture below: the lines lie over
// their black backing.
TEST_F(IndicatorRendererDrawing, RenderSetsAlphaBlendingDrawsBothListsAndEmptiesThem)
{
    const auto target = beginFrame(Color(255, 255, 255));
    // Counts the draw calls by name, whatever other GL functions were recorded.
    const auto drawCalls = [](const GLCallRecorder& recorder)
    {
        const std::vector<std::string> called = calledFunctions(recorder);
        return std::count(called.begin(), called.end(), "glDrawArrays");
    };
    IndicatorRenderer indicators;
    {
        const GLCallRecorder recorder;
        indicators.render();
        // Empty lists cost no draw call, yet the blend mode is set all the same, as the check
        // after this block shows.
        EXPECT_EQ(drawCalls(recorder), 0);
    }
    EXPECT_EQ(RenderingTestAccess::getBlendMode(*rendering), Rendering::BlendMode::Alpha);

    indicators.drawBrackets(glm::vec2(50.0f, 50.0f), 20.0f, Color(0, 255, 0), 0);
    {
        const GLCallRecorder recorder;
        indicators.render();
        // One call for the backing rectangles and one for the lines, however many arms there are.
        EXPECT_EQ(drawCalls(recorder), 2);
    }
    // Without the emptying, the next render would draw these brackets again on top of the new
    // ones.
    EXPECT_TRUE(indicators.getQuads().empty());
    EXPECT_TRUE(indicators.getLines().empty());
}

TEST_F(IndicatorRendererDrawing, BracketsLightTheSquaresCornersAndTheArrowHeadFillsTowardsTheCentre)
{
    const Color white(255, 255, 255);
    const Color green(0, 255, 0);
    IndicatorRenderer indicators;
    const MenuPicture picture = pictureOf(
        [&]
        {
            indicators.drawBrackets(glm::vec2(50.0f, 50.0f), 20.0f, green, 0);
            // The brackets wait in the lists until this call. The arrow head is drawn after it and
            // still appears in the picture, so it does not depend on render.
            indicators.render();
            // The centre is (100, 60): the head points right, its base at x 120.
            indicators.drawArrowHead(glm::vec2(180.0f, 60.0f), Color(255, 0, 0), 0);
        },
        white);
    for (const auto& [x, y] : {std::pair{40, 40}, std::pair{59, 40}, std::pair{40, 59}, std::pair{59, 59}})
    {
        SCOPED_TRACE(testing::Message() << "corner " << x << ", " << y);
        // Either the green line or its black backing may cover a corner pixel, so the check is
        // only that something was drawn there.
        EXPECT_FALSE(menuColorNear(picture.at(x, y), white));
    }
    EXPECT_TRUE(menuColorNear(picture.at(50, 50), white)) << "the centre";
    EXPECT_TRUE(menuColorNear(picture.at(50, 40), white)) << "the middle of the top edge";
    std::set<uint32_t> bracketColors;
    // The region holds the whole square with its backing. Exactly three colours may occur in it:
    // smoothed edges or a half transparent backing would add a fourth.
    for (int y = 38; y < 64; ++y)
        for (int x = 37; x < 64; ++x)
            bracketColors.insert(picture.at(x, y).toInt());
    EXPECT_EQ(bracketColors, (std::set<uint32_t>{white.toInt(), green.toInt(), Color(0, 0, 0).toInt()}));

    // The tip is at x = 180 and the base at 120, so at x = 140 the head reaches 10 * 40 / 60,
    // about 6.7 pixels, to either side of y = 60. That covers (140, 60) but not (140, 50).
    EXPECT_TRUE(menuColorNear(picture.at(140, 60), Color(255, 0, 0)));
    EXPECT_TRUE(menuColorNear(picture.at(140, 50), white)) << "20 wide at its base only";
    EXPECT_TRUE(menuColorNear(picture.at(190, 60), white)) << "nothing beyond the tip";
}
