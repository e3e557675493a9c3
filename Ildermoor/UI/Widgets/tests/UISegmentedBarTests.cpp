/*
 * Checks a UISegmentedBar largely by reading its two vertex buffers back: quads with six vertices
 * a segment, and an outline with the frame and the separators. setValue and the colour setters
 * change the quads' colours, while the positions are stored in device coordinates and are built
 * anew when the bar moves. Recorded GL calls show when an upload happens and when it does not, and
 * the last test compares drawn pixels with the same colour rule.
 */
#include "Ildermoor/UI/tests/MenuTesting.h"
#include "Ildermoor/UI/tests/WidgetTesting.h"

#include "Ildermoor/Rendering/Drawing/QuadRenderer.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/Geometry/Vertex2D.h"
#include "Ildermoor/Rendering/tests/BufferTesting.h"
#include "Ildermoor/Rendering/tests/GLCallRecorder.h"
#include "Ildermoor/Rendering/tests/RenderingTestAccess.h"
#include "Ildermoor/UI/Widgets/UISegmentedBar.h"
#include "Utilities/Color.h"
#include "Utilities/Rect.h"

#include <cmath>
#include <cstddef>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

const Color segmentedGreen(0, 255, 0); // last
const Color segmentedRed(255, 0, 0);   // first
const Color segmentedBlue(0, 0, 255);  // empty
const Color segmentedWhite(255, 255, 255);

// Each segment's colour as the GPU holds it; all six vertices of a segment
// must carry the same one.
std::vector<glm::vec3> uploadedSegmentColors(const UISegmentedBar& bar)
{
    const std::vector<Vertex2D> vertices = readBufferRecords<Vertex2D>(bar.getQuads().getVertexBuffer());
    std::vector<glm::vec3> colors;
    // The bound i + 5 keeps the last read inside the buffer, ignores an incomplete group and runs
    // no round for an empty buffer. Written as size() - 5 it would wrap around for a small
    // unsigned size.
    for (size_t i = 0; i + 5 < vertices.size(); i += 6)
    {
        for (size_t corner = 1; corner < 6; ++corner)
            EXPECT_EQ(vertices[i + corner].color, vertices[i].color) << "segment " << i / 6;
        // Opacity is checked here because the returned colours drop the fourth component.
        EXPECT_EQ(vertices[i].color.a, 1.0f);
        colors.push_back(glm::vec3(vertices[i].color));
    }
    return colors;
}

// Returns an AssertionResult and not a bool, so that a failing EXPECT_TRUE prints the colours that
// were found.
testing::AssertionResult segmentColorsNear(const std::vector<glm::vec3>& found, const std::vector<glm::vec3>& expected)
{
    // Different counts make this false and the loop never starts, which keeps the index inside
    // both lists.
    bool same = found.size() == expected.size();
    for (size_t i = 0; same && i < found.size(); ++i)
        for (int channel = 0; channel < 3; ++channel)
            same = same && std::fabs(found[i][channel] - expected[i][channel]) < 1e-4f;
    if (same)
        return testing::AssertionSuccess();
    testing::AssertionResult failure = testing::AssertionFailure() << "found";
    for (const glm::vec3& color : found)
        failure << " (" << color.r << ", " << color.g << ", " << color.b << ")";
    return failure;
}

// The device coordinates that a pixel position of the window becomes.
glm::vec2 segmentedDevicePoint(const glm::vec2& pixel, const glm::vec2& window)
{
    // toNormalizedCoordinates changes a vector of vertices in place, so a single point is wrapped
    // in one. Going through QuadRenderer lets the tests write expected positions in window pixels.
    std::vector<Vertex2D> point{Vertex2D{glm::vec3(pixel, 0.0f)}};
    QuadRenderer::toNormalizedCoordinates(point, window);
    return glm::vec2(point[0].position);
}

} // namespace

// The bars need a context and a reachable Rendering with the window size.
using UISegmentedBarTest = MenuDrawingTest;

// With n segments, segment i aims at the colour i / (n - 1) of the way from first to last, and is
// filled by |value| x n - i, held between 0 and 1, starting from the empty colour. Value 0.5 on 5
// segments gives 2.5: two full, the third half filled, two empty.
TEST_F(UISegmentedBarTest, SegmentsFillFromTheLeftAndShadeFromTheFirstToTheLastColour)
{
    const glm::vec3 red(1, 0, 0);
    const glm::vec3 blue(0, 0, 1);
    const glm::vec3 green(0, 1, 0);
    const glm::vec3 white(1, 1, 1);
    struct Case
    {
        const char* name;
        int segments;
        bool withNegativeColor; // the seven-argument constructor, white for negatives
        float value;
        std::vector<glm::vec3> colors;
    };
    // A negative value fills by its magnitude and shades from the negative colour to the last one;
    // without a negative colour the last one is used throughout. Values beyond 1 count as full. A
    // single segment takes the first colour, since i / (n - 1) would be 0 / 0: at 0.3 it is 0.3
    // red plus 0.7 blue.
    const Case cases[] = {
        // Targets along the bar: red, (0.75, 0.25, 0), (0.5, 0.5, 0), ...; the
        // third segment half-way between blue and its target.
        {"half", 5, true, 0.5f, {red, {0.75f, 0.25f, 0}, {0.25f, 0.25f, 0.5f}, blue, blue}},
        {"half, negative", 5, true, -0.5f, {white, {0.75f, 1, 0.75f}, {0.25f, 0.5f, 0.75f}, blue, blue}},
        {"empty", 5, true, 0.0f, {blue, blue, blue, blue, blue}},
        {"over full", 5, true, 1.5f, {red, {0.75f, 0.25f, 0}, {0.5f, 0.5f, 0}, {0.25f, 0.75f, 0}, green}},
        {"one segment, part filled", 1, true, 0.3f, {{0.3f, 0, 0.7f}}},
        {"one segment, over full", 1, true, 2.0f, {red}},
        {"negative without own colour", 5, false, -0.5f, {green, green, {0, 0.5f, 0.5f}, blue, blue}},
        {"negative without own colour, full", 3, false, -1.0f, {green, green, green}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const glm::vec2 lower(10.0f, 10.0f);
        const glm::vec2 upper(110.0f, 20.0f);
        // Held by pointer because each case picks one of two constructors at run time.
        std::unique_ptr<UISegmentedBar> bar =
            c.withNegativeColor ? std::make_unique<UISegmentedBar>(lower, upper, c.segments, segmentedGreen,
                                                                   segmentedRed, segmentedBlue, segmentedWhite)
                                : std::make_unique<UISegmentedBar>(lower, upper, c.segments, segmentedGreen,
                                                                   segmentedRed, segmentedBlue);
        bar->setValue(c.value);
        EXPECT_TRUE(segmentColorsNear(uploadedSegmentColors(*bar), c.colors));
    }
}

// The setters apply to the value already set, so the second check needs no new setValue.
TEST_F(UISegmentedBarTest, ColourSettersRecolourTheSegmentsAtOnce)
{
    UISegmentedBar bar(glm::vec2(0.0f), glm::vec2(100.0f, 10.0f), 2, segmentedGreen, segmentedRed, segmentedBlue,
                       segmentedWhite);
    // 0.75 x 2 is 1.5: the first segment is full in the negative colour, the second is half green
    // and half blue.
    bar.setValue(-0.75f);
    EXPECT_TRUE(segmentColorsNear(uploadedSegmentColors(bar), {{1, 1, 1}, {0, 0.5f, 0.5f}}));
    bar.setNegativeColor(segmentedRed);
    bar.setEmptyColor(Color(0, 0, 0));
    EXPECT_TRUE(segmentColorsNear(uploadedSegmentColors(bar), {{1, 0, 0}, {0, 0.5f, 0}}));
    // The arguments come as last, then first, the same order as in the constructor. The full bar
    // therefore starts green and ends blue.
    bar.setColors(segmentedBlue, segmentedGreen);
    bar.setValue(1.0f);
    EXPECT_TRUE(segmentColorsNear(uploadedSegmentColors(bar), {{0, 1, 0}, {0, 0, 1}}));
}

// Positions are compared exactly, so the expected points must go through the same conversion. The
// first outline vertex sits on the bar's own corner, whereas the separators start and end one
// pixel further down.
TEST_F(UISegmentedBarTest, TheOutlineHoldsTheFrameAndSeparatorsOnePixelLowerInDeviceCoordinates)
{
    const glm::vec2 window{float(width), float(height)};
    UISegmentedBar bar(glm::vec2(10.0f, 10.0f), glm::vec2(90.0f, 20.0f), 4, segmentedGreen, segmentedRed,
                       segmentedBlue);
    const std::vector<Vertex2D> outline = readBufferRecords<Vertex2D>(bar.getOutline().getVertexBuffer());
    ASSERT_EQ(outline.size(), 14u); // 2n + 6
    ASSERT_EQ(bar.getOutline().getNumVerticesUsed(), 14u);
    EXPECT_EQ(glm::vec2(outline[0].position), segmentedDevicePoint({10.0f, 10.0f}, window));
    for (int i = 1; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        // The bar is 80 pixels wide with 4 segments of 20, so the inner boundaries are at x 30, 50
        // and 70.
        const float x = 10.0f + 20.0f * float(i);
        // The first eight vertices belong to the frame and each of the n - 1 separators adds two,
        // which is where 2n + 6 comes from. Separator 1 is found at 8 and 9, running from y 11 to
        // 21 while the bar spans 10 to 20.
        EXPECT_EQ(glm::vec2(outline[6 + 2 * i].position), segmentedDevicePoint({x, 11.0f}, window));
        EXPECT_EQ(glm::vec2(outline[7 + 2 * i].position), segmentedDevicePoint({x, 21.0f}, window));
    }
    for (const Vertex2D& vertex : outline)
        EXPECT_EQ(vertex.color, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));

    const std::vector<Vertex2D> quads = readBufferRecords<Vertex2D>(bar.getQuads().getVertexBuffer());
    // Six vertices for each of the 4 segments, so the third begins at 12 and ends at 17.
    ASSERT_EQ(quads.size(), 24u);
    // The third segment's top-left and bottom-right corners.
    EXPECT_EQ(glm::vec2(quads[12].position), segmentedDevicePoint({50.0f, 10.0f}, window));
    EXPECT_EQ(glm::vec2(quads[17].position), segmentedDevicePoint({70.0f, 20.0f}, window));

    // Moving a corner builds both anew; the layer is taken at that moment.
    bar.setLayer(2);
    // The bar keeps its 80 by 10 size and now spans (100, 50) to (180, 60).
    bar.setPosition(glm::vec2(100.0f, 50.0f));
    // The earlier vectors are copies from before the move, so the buffers have to be read again.
    const std::vector<Vertex2D> moved = readBufferRecords<Vertex2D>(bar.getOutline().getVertexBuffer());
    ASSERT_EQ(moved.size(), 14u);
    // Vertex 8 opens the first separator: x 100 + 20, y 50 + 1. Layer 2 appears as a depth of
    // -0.02.
    EXPECT_EQ(moved[8].position, glm::vec3(segmentedDevicePoint({120.0f, 51.0f}, window), -0.02f));
    EXPECT_EQ(glm::vec2(readBufferRecords<Vertex2D>(bar.getQuads().getVertexBuffer())[23].position),
              segmentedDevicePoint({180.0f, 60.0f}, window));

    // The width is taken from the offered area, 305 - 5, and the height stays the bar's own 10.
    EXPECT_EQ(bar.getPreferredSize(rectFrom(5, 5, 305, 100)),
              glm::vec2(300.0f, 10.0f));
}

// Setting the value a bar already has must cost no GL call, including 0 on a new bar. The
// recorders live in short blocks so that the real changes between them are not recorded.
TEST_F(UISegmentedBarTest, AnUnchangedValueUploadsNothing)
{
    UISegmentedBar bar(glm::vec2(10.0f, 10.0f), glm::vec2(90.0f, 20.0f), 4, segmentedGreen, segmentedRed,
                       segmentedBlue);
    {
        const GLCallRecorder recorder;
        bar.setValue(0.0f);
        EXPECT_EQ(recorder.getCalls(), std::vector<std::string>{});
    }
    bar.setValue(0.4f);
    {
        const GLCallRecorder recorder;
        bar.setValue(0.4f);
        EXPECT_EQ(recorder.getCalls(), std::vector<std::string>{});
    }
    const GLCallRecorder recorder;
    bar.setValue(0.5f);
    // One bind and one upload: a new value rewrites the colours of the quads and leaves the
    // outline's buffer alone.
    EXPECT_EQ(calledFunctions(recorder), (std::vector<std::string>{"glBindBuffer", "glBufferData"}));
}

// The segment count fixes the size of the buffers, so it has to be checked before they are
// created. For -100 the outline's 2n + 6 would be -194 vertices.
TEST_F(UISegmentedBarTest, FewerThanOneSegmentIsRefusedBeforeAnyGLObjectIsMade)
{
    for (int segments : {0, -1, -100})
    {
        SCOPED_TRACE(segments);
        const GLCallRecorder recorder;
        // Written out with try and catch because EXPECT_THROW would check the type of the
        // exception but not its message.
        try
        {
            UISegmentedBar bar(glm::vec2(0.0f), glm::vec2(100.0f, 10.0f), segments, segmentedGreen, segmentedRed,
                               segmentedBlue);
            // Reached when the constructor accepts the count; the test then fails but goes on with
            // the next count.
            ADD_FAILURE() << "no exception";
        }
        catch (const std::invalid_argument& error)
        {
            EXPECT_STREQ(error.what(), "a segmented bar needs at least 1 segment");
        }
        // An empty recording means that no GL object was made that would need releasing after the
        // throw.
        EXPECT_EQ(recorder.getCalls(), std::vector<std::string>{});
    }
}

TEST_F(UISegmentedBarTest, ABarDrawsItsFilledSegmentsLeftToRightWithBlackSeparators)
{
    UISegmentedBar bar(glm::vec2(10.0f, 10.0f), glm::vec2(90.0f, 20.0f), 4, segmentedGreen, segmentedRed,
                       segmentedBlue);
    // 0.75 x 4 is 3: three segments are completely filled and the fourth keeps the empty colour.
    bar.setValue(0.75f);
    const MenuPicture picture = pictureOf([&bar] { bar.renderOverlay(); });
    // Targets red, a third and two thirds of the way to green, green.
    EXPECT_TRUE(menuColorNear(picture.at(20, 15), Color(255, 0, 0)));
    // The samples are the middles of the segments. A third of the way from red to green is 255 x
    // 2/3 = 170 red and 255 / 3 = 85 green.
    EXPECT_TRUE(menuColorNear(picture.at(40, 15), Color(170, 85, 0)));
    EXPECT_TRUE(menuColorNear(picture.at(60, 15), Color(85, 170, 0)));
    // The fourth segment's green target does not show, because none of it is filled.
    EXPECT_TRUE(menuColorNear(picture.at(80, 15), Color(0, 0, 255)));
    // A line on a pixel boundary lights one of the two columns beside it.
    for (int x : {30, 50, 70})
    {
        SCOPED_TRACE(x);
        EXPECT_TRUE(menuColorNear(picture.at(x - 1, 15), Color(0, 0, 0)) ||
                    menuColorNear(picture.at(x, 15), Color(0, 0, 0)));
    }
    EXPECT_TRUE(menuColorNear(picture.at(50, 5), Color(255, 255, 255))) << "nothing above the bar";
    EXPECT_TRUE(RenderingTestAccess::getZBufferFlags(*rendering).second) << "the depth test is left on";

    bar.hide();
    // The first capture is a finished picture, so the hidden bar needs a second one. The pixel
    // that was red before is now the white background.
    const MenuPicture hidden = pictureOf([&bar] { bar.renderOverlay(); });
    EXPECT_TRUE(menuColorNear(hidden.at(20, 15), Color(255, 255, 255)));
}
