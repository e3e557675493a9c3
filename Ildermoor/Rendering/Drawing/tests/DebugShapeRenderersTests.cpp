/*
 * Draws debug boxes, spheres and planes both from a queue through renderAll and at once through
 * static methods, and checks the pixels, the draw calls and the state left in Rendering and GL. In
 * the picture tests the camera is aimed, the shape drawn and the colours read back, with a clear
 * between pictures. DebugOverlayTest instead fills the queues of the environment's Rendering and
 * presents a frame. ShapeDrawSpy samples GL state at draw calls and has to exist before the draw
 * it watches.
 */
#include "DebugDrawTesting.h"
#include "Ildermoor/Rendering/tests/GLCallRecorder.h"
#include "Ildermoor/Rendering/tests/GeometryTesting.h"
#include "Ildermoor/Rendering/Drawing/DebugBoxRenderer.h"
#include "Ildermoor/Rendering/Drawing/DebugPlaneRenderer.h"
#include "Ildermoor/Rendering/Drawing/DebugSphereRenderer.h"
#include "Ildermoor/Rendering/GL/GLCallObserver.h"
#include "Ildermoor/Rendering/Drawing/LineRenderer.h"
#include "Ildermoor/Rendering/Shaders/Shader.h"
#include "Plans/Box.h"
#include "Plans/Sphere.h"
#include "Ildermoor/Rendering/tests/RenderingTestAccess.h"
#include "Ildermoor/Rendering/tests/ScopedRendering.h"
#include "Utilities/Matrix.h"
#include "Utilities/Plane.h"
#include "Utilities/Transforms.h"

#include <algorithm>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

const Color shapeRed(255, 0, 0);
const Color shapeGreen(0, 255, 0);

// At every draw call: whether culling is on, whether depth writes are on, and
// the program in use.
class ShapeDrawSpy final : public GLCallObserver
{
public:
    struct Draw
    {
        bool culling = false;
        bool depthWrite = false;
        GLuint program = 0;
    };

    // Takes the place of the current observer and reinstates it on destruction, so spies must end
    // in the reverse order of their creation.
    ShapeDrawSpy() : previous(GLCallObserver::install(this)) {}
    ~ShapeDrawSpy() { GLCallObserver::install(previous); }
    ShapeDrawSpy(const ShapeDrawSpy&) = delete;
    ShapeDrawSpy& operator=(const ShapeDrawSpy&) = delete;

    void onCheckedCall(const char* callText) override
    {
        if (std::string(callText).rfind("glDraw", 0) == 0)
            draws.push_back(Draw{isEnabled(GL_CULL_FACE), getInteger(GL_DEPTH_WRITEMASK) == GL_TRUE,
                                 GLuint(getInteger(GL_CURRENT_PROGRAM))});
    }

    std::vector<Draw> draws;

private:
    GLCallObserver* previous;
};

// Lighting may change the brightness but not the hue, so (90, 0, 0) passes and (90, 1, 0) does
// not; the black background fails on r > 0.
bool isLitRed(const Color& color)
{
    return color.r > 0 && color.g == 0 && color.b == 0;
}

// White blended over the black background keeps its channels equal; r > 0 keeps the background
// itself from passing.
bool isGrey(const Color& color)
{
    return color.r > 0 && color.r == color.g && color.g == color.b;
}

// Sets no upper limit on green, so a blended square passes at any strength above zero.
bool isDarkGreen(const Color& color)
{
    return color.r == 0 && color.g > 0 && color.b == 0;
}

} // namespace

class DebugShapeRendererTest : public DebugDrawTest
{
protected:
    DebugBoxRenderer boxes;
    DebugSphereRenderer spheres;
    DebugPlaneRenderer planes;
};

TEST_F(DebugShapeRendererTest, EmptyBoxAndPlaneQueuesDrawNothingButLeaveBlendingAlpha)
{
    struct Case
    {
        const char* name;
        std::function<void()> draw;
    };
    const Case cases[] = {
        {"boxes", [this] { boxes.renderAll(); }},
        {"planes", [this] { planes.renderAll(); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Alpha afterwards can then only come from the draw, which has to set it even though its
        // queue is empty.
        rendering.setBlendMode(Rendering::BlendMode::None);
        ShapeDrawSpy spy;

        c.draw();

        EXPECT_TRUE(spy.draws.empty());
        EXPECT_EQ(RenderingTestAccess::getBlendMode(rendering), Rendering::BlendMode::Alpha);
        EXPECT_TRUE(isEnabled(GL_BLEND));
    }
}

TEST_F(DebugShapeRendererTest, QueuedBoxesAreWireBoxesInTheirColourImmediateOnesFollowTheirWireFlag)
{
    struct Case
    {
        const char* name;
        std::function<void(const Box&, const Matrix&)> draw;
        bool solid;
    };
    const Case cases[] = {
        {"queued without wire",
         [this](const Box& box, const Matrix& transform)
         {
             boxes.clear();
             // Passes false for the wire flag, yet the case expects a hollow box: a queued box is
             // drawn as wire whatever the flag says.
             boxes.queueBox(box, transform, shapeRed, false);
             boxes.renderAll();
         },
         false},
        {"at once without wire",
         [](const Box& box, const Matrix& transform)
         { DebugBoxRenderer::renderDebugBox(box, transform, shapeRed, false); },
         true},
        {"at once as wire",
         [](const Box& box, const Matrix& transform)
         { DebugBoxRenderer::renderDebugBox(box, transform, shapeRed, true); },
         false},
    };
    // Centred on (1, 1, 0), moved down by its transform to (1, 0, 0), seen
    // face on from 20 in front.
    const Box box(glm::vec3(1, 1, 0), glm::vec3(6, 4, 4));
    // The checks hold only if the transform is applied: with half extents of 3, 2 and 2 the top
    // edge is at y = 2, but would be at 3 without the move.
    const Matrix transform = translate(Matrix(), glm::vec3(0, -1, 0));
    const glm::vec3 centre(1, 0, 0);
    look(centre + glm::vec3(0, 0, 20), centre, {0, 1, 0});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        clearScreen();

        c.draw(box, transform);

        const std::vector<Color> pixels = screen.readColors();
        EXPECT_TRUE(showsNear(pixels, centre + glm::vec3(0, 2, 2), shapeRed)); // the front face's top edge
        EXPECT_TRUE(showsNear(pixels, centre + glm::vec3(3, 0, 2), shapeRed)); // its right edge
        // The middle of the face tells solid from wire. Red is compared exactly, so a solid box
        // has to show its colour without shading.
        EXPECT_EQ(colorAt(pixels, centre), c.solid ? shapeRed : background);
        EXPECT_EQ(colorAt(pixels, centre + glm::vec3(4, 0, 2)), background);
    }
}

TEST_F(DebugShapeRendererTest, AQueuedAndAnImmediateSphereCoverTheSamePixelsEachInItsColour)
{
    const Sphere sphere(glm::vec3(1, -1, 2), 3.0f);
    look(sphere.center + glm::vec3(0, 0, 15), sphere.center, {0, 1, 0});
    spheres.queueSphere(sphere, shapeRed);

    spheres.renderAll();
    const std::vector<Color> queued = screen.readColors();
    // Wiped in between, so that the second picture shows the immediate sphere alone.
    clearScreen();
    DebugSphereRenderer::renderDebugSphere(sphere, shapeGreen);
    const std::vector<Color> immediate = screen.readColors();

    size_t covered = 0;
    size_t differing = 0;
    for (size_t at = 0; at < queued.size(); ++at)
    {
        const bool inQueued = queued[at] != background;
        covered += inQueued;
        // Adds one where exactly one of the two pictures covers the pixel, so the different
        // colours play no part.
        differing += inQueued != (immediate[at] != background);
        if (inQueued)
        {
            EXPECT_TRUE(isLitRed(queued[at])) << at;
        }
        if (immediate[at] != background)
        {
            EXPECT_EQ(immediate[at], shapeGreen) << at;
        }
    }
    EXPECT_EQ(differing, 0u);
    // A disc of about 11 pixels' radius.
    EXPECT_GT(covered, 350u);
    EXPECT_LT(covered, 450u);
    // Seen from 15 away the outline is slightly wider than the radius, 3 * 15 / sqrt(15 * 15 - 3 *
    // 3) or about 3.06 at the centre's depth, so 2.8 falls inside and 3.4 outside.
    EXPECT_NE(colorAt(queued, sphere.center + glm::vec3(2.8f, 0, 0)), background);
    EXPECT_EQ(colorAt(queued, sphere.center + glm::vec3(3.4f, 0, 0)), background);
}

TEST_F(DebugShapeRendererTest, BothPlaneDrawsCoverTheSquareAroundThePointOnlyTheImmediateOneAddsItsNormal)
{
    struct Case
    {
        const char* name;
        std::function<void(const Plane&)> draw;
        std::function<bool(const Color&)> isSquare;
        bool normal;
    };
    const Case cases[] = {
        {"queued, drawn white",
         [this](const Plane& plane)
         {
             planes.clear();
             planes.queuePlane(plane, Matrix(), shapeGreen);
             planes.renderAll();
         },
         isGrey, false},
        {"at once, in its colour", [](const Plane& plane) { DebugPlaneRenderer::renderDebugPlane(plane, shapeGreen); },
         isDarkGreen, true},
    };
    const glm::vec3 point(10, -5, 20);
    const Plane plane(glm::vec3(0, 1, 0), point);
    // The square's edges run along the axes of its turn: look = cross((1, 1,
    // 1.1), normal) and right = cross(normal, look).
    const glm::vec3 look = glm::normalize(glm::vec3(-1.1f, 0, 1));
    // Both vectors lie in the plane and at right angles to each other. The local look hides the
    // fixture's method of that name, which is why the camera is set through this->look below.
    const glm::vec3 right = glm::normalize(glm::vec3(1, 0, 1.1f));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // From above: 100 is about 16 pixels.
        this->look(point + glm::vec3(0, 350, 0), point, {0, 0, -1});
        clearScreen();

        c.draw(plane);

        std::vector<Color> pixels = screen.readColors();
        // Samples 30 away from the middle, because seen from above the normal points at the eye
        // and would show at the middle itself.
        EXPECT_TRUE(c.isSquare(colorAt(pixels, point + 30.0f * right)));
        // The corners at 88 along both axes are about 124 from the point and still covered, while
        // 114 along one axis is not. That fits a square turned to these axes, but not a disc.
        for (const glm::vec3& corner : {right + look, right - look, -right + look, -right - look})
            EXPECT_TRUE(c.isSquare(colorAt(pixels, point + 88.0f * corner)));
        for (const glm::vec3& beyond : {right, -right, look, -look})
            EXPECT_EQ(colorAt(pixels, point + 114.0f * beyond), background);

        // From the side, a little above the plane: the normal rises 5 from the point.
        this->look(point + glm::vec3(0, 2.5f, 20), point + glm::vec3(0, 2.5f, 0), {0, 1, 0});
        clearScreen();

        c.draw(plane);

        pixels = screen.readColors();
        // A height of 4 lies on a normal of length 5 and a height of 6 is beyond its tip, so the
        // two checks bound its length as well as its direction.
        EXPECT_EQ(showsNear(pixels, point + glm::vec3(0, 4, 0), shapeGreen), c.normal);
        EXPECT_FALSE(showsNear(pixels, point + glm::vec3(0, 6, 0), shapeGreen));
    }
}

TEST_F(DebugShapeRendererTest, QueuePlaneStoresThePlaneMovedIntoWorldSpace)
{
    // Scaled by 2, a quarter turn about +Z (x to y, y to -x), moved by (5, 0, 0).
    const Matrix transform = translate(rotate(scale(Matrix(), glm::vec3(2)), 1.5707964f, {0, 0, 1}), {5, 0, 0});
    const Color color(10, 20, 30);

    planes.queuePlane(Plane(glm::vec3(0, 1, 0), glm::vec3(1, 2, 3)), transform, color);

    ASSERT_EQ(planes.size(), 1u);
    const DebugPlaneRenderer::QueuedPlane& stored = planes.getQueue().front();
    // Scaling takes the point (1, 2, 3) to (2, 4, 6), the turn to (-4, 2, 6) and the move to (1,
    // 2, 6). The normal (0, 1, 0) only turns, to (-1, 0, 0): it must ignore the move and keep unit
    // length despite the scale of 2.
    expectNear(stored.plane.normal, glm::vec3(-1, 0, 0), 1e-6f);
    expectNear(stored.plane.point, glm::vec3(1, 2, 6), 1e-5f);
    // Here -dot((-1, 0, 0), (1, 2, 6)) = 1, whereas the plane before the transform has -2, so d
    // has to be worked out anew.
    EXPECT_NEAR(stored.plane.d, 1.0f, 1e-5f); // -dot(normal, point)
    EXPECT_EQ(stored.color, color);
}

TEST_F(DebugShapeRendererTest, EachDrawChangesOnlyTheStateItsContractNames)
{
    struct Case
    {
        const char* name;
        std::function<void()> draw;
        Rendering::BlendMode blendAfter;
        bool planeState; // culling and depth writes off while it draws
    };
    const Box box(glm::vec3(0), glm::vec3(2));
    const Sphere sphere(glm::vec3(0), 2.0f);
    const Plane plane(glm::vec3(0, 0, 1), glm::vec3(0));
    boxes.queueBox(box, Matrix(), shapeRed, true);
    spheres.queueSphere(sphere, shapeRed);
    planes.queuePlane(plane, Matrix(), shapeRed);
    const Case cases[] = {
        {"queued boxes", [this] { boxes.renderAll(); }, Rendering::BlendMode::Alpha, false},
        {"a box", [&] { DebugBoxRenderer::renderDebugBox(box, Matrix(), shapeRed, false); }, Rendering::BlendMode::None,
         false},
        {"queued spheres", [this] { spheres.renderAll(); }, Rendering::BlendMode::None, false},
        {"a sphere", [&] { DebugSphereRenderer::renderDebugSphere(sphere, shapeRed); }, Rendering::BlendMode::None,
         false},
        {"queued planes", [this] { planes.renderAll(); }, Rendering::BlendMode::Alpha, true},
        {"a plane", [&] { DebugPlaneRenderer::renderDebugPlane(plane, shapeRed); }, Rendering::BlendMode::Alpha, true},
    };
    look({0, 0, 20}, {0, 0, 0}, {0, 1, 0});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Puts back a known state before each case, since the one before may have left Alpha
        // blending on.
        rendering.setBlendMode(Rendering::BlendMode::None);
        rendering.enableZBuffer();
        rendering.glEnable(GL_CULL_FACE);
        ShapeDrawSpy spy;

        const std::string console = outputOf(c.draw);

        EXPECT_EQ(console, "");
        // Without a draw the loop below would check nothing and pass.
        ASSERT_FALSE(spy.draws.empty());
        for (const ShapeDrawSpy::Draw& draw : spy.draws)
        {
            // The condition on planeState limits the skip to the plane cases, so a box or sphere
            // drawn with this program would still be checked.
            if (draw.program == Shader("basic3D", "monocolor").getName() && c.planeState)
                continue; // the normal of the plane, drawn after the state is back
            EXPECT_EQ(draw.culling, !c.planeState);
            EXPECT_EQ(draw.depthWrite, !c.planeState);
        }
        EXPECT_EQ(RenderingTestAccess::getBlendMode(rendering), c.blendAfter);
        EXPECT_EQ(isEnabled(GL_BLEND), c.blendAfter != Rendering::BlendMode::None);
        // Depth write and depth test, in that order. A plane draw switches writes and culling off
        // for its square, so this and the checks below show that it turned them on again.
        EXPECT_EQ(RenderingTestAccess::getZBufferFlags(rendering), std::make_pair(true, true));
        EXPECT_TRUE(isEnabled(GL_DEPTH_TEST));
        EXPECT_EQ(getInteger(GL_DEPTH_WRITEMASK), GL_TRUE);
        EXPECT_TRUE(isEnabled(GL_CULL_FACE));
    }
}

TEST_F(DebugShapeRendererTest, ClearDeletesTheBoxesAndKeepsTheStorageOfSpheresAndPlanes)
{
    for (int i = 0; i < 5; ++i)
    {
        boxes.queueBox(Box(glm::vec3(float(i)), glm::vec3(1)), Matrix(), shapeRed, i % 2 == 0);
        spheres.queueSphere(Sphere(glm::vec3(float(i)), 1.0f), shapeRed);
        planes.queuePlane(Plane(glm::vec3(0, 1, 0), glm::vec3(float(i))), Matrix(), shapeRed);
    }
    // Noted while the queues are filled, so that equality after clear shows the memory was kept
    // for reuse rather than freed.
    const size_t sphereCapacity = spheres.getQueue().capacity();
    const size_t planeCapacity = planes.getQueue().capacity();

    boxes.clear();
    spheres.clear();
    planes.clear();

    EXPECT_TRUE(boxes.getQueue().empty());
    EXPECT_EQ(spheres.size(), 0u);
    EXPECT_EQ(planes.size(), 0u);
    EXPECT_EQ(spheres.getQueue().capacity(), sphereCapacity);
    EXPECT_EQ(planes.getQueue().capacity(), planeCapacity);
}

TEST_F(DebugShapeRendererTest, WithoutARenderingEveryDrawThrowsBeforeAnyGLCall)
{
    struct Case
    {
        const char* name;
        std::function<void()> draw;
        const char* error;
    };
    // Nothing is queued in this test, so the queued cases also show that the check for a Rendering
    // comes before an empty queue can end the call early.
    const Case cases[] = {
        {"a line",
         [] {
             LineRenderer::renderLine({0, 0, 0}, {1, 0, 0}, shapeRed);
         },
         "LineRenderer::renderLine: no Rendering object to draw with"},
        {"queued boxes", [this] { boxes.renderAll(); },
         "DebugBoxRenderer::renderAll: no Rendering object to draw with"},
        {"a box", [] { DebugBoxRenderer::renderDebugBox(Box(), Matrix(), shapeRed, true); },
         "DebugBoxRenderer::renderDebugBox: no Rendering object to draw with"},
        {"queued spheres", [this] { spheres.renderAll(); },
         "DebugSphereRenderer::renderAll: no Rendering object to draw with"},
        {"a sphere", [] { DebugSphereRenderer::renderDebugSphere(Sphere(), shapeRed); },
         "DebugSphereRenderer::renderDebugSphere: no Rendering object to draw with"},
        {"queued planes", [this] { planes.renderAll(); },
         "DebugPlaneRenderer::renderAll: no Rendering object to draw with"},
        {"a plane", [] { DebugPlaneRenderer::renderDebugPlane(Plane(), shapeRed); },
         "DebugPlaneRenderer::renderDebugPlane: no Rendering object to draw with"},
    };
    // Takes the current Rendering away for the whole loop; the fixture's own still exists, but the
    // draws must not find one.
    const ScopedRendering none(nullptr);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GLCallRecorder recorder;
        // Stays empty if nothing is thrown, which fails the comparison with the expected message.
        // An exception not derived from std::runtime_error is not caught here and fails the test
        // as well.
        std::string error;

        try
        {
            c.draw();
        }
        catch (const std::runtime_error& failure)
        {
            error = failure.what();
        }

        EXPECT_EQ(error, c.error);
        EXPECT_TRUE(recorder.getCalls().empty());
    }
}

// The environment's Rendering, which owns the debug queues that a frame
// draws, given back with blending off and depth and culling on.
class DebugOverlayTest : public ShaderObjectTest
{
protected:
    // The environment's Rendering has to exist before the fixture is built, since the pointer is
    // dereferenced here.
    Rendering& rendering = *Rendering::getInstance();

    // This Rendering outlives the test, so state changed by the frame would otherwise carry over
    // into later tests.
    ~DebugOverlayTest() override
    {
        rendering.setBlendMode(Rendering::BlendMode::None);
        rendering.enableZBuffer();
        rendering.glEnable(GL_CULL_FACE);
    }
};

TEST_F(DebugOverlayTest, AFrameWithTheOverlayDrawsSpheresPlanesBoxesThenLines)
{
    // Queued as line, box, plane, sphere, unlike the expected order, so the drawing order cannot
    // simply follow the order of these calls.
    rendering.renderDebugLine({0, 0, 0}, {1, 1, 1}, shapeRed);
    rendering.renderDebugBox(Box(glm::vec3(0), glm::vec3(1)), Matrix(), shapeRed, true);
    rendering.renderDebugPlane(Plane(glm::vec3(0, 1, 0), glm::vec3(0)), Matrix(), shapeRed);
    rendering.renderDebugSphere(Sphere(glm::vec3(0), 1.0f), shapeRed);
    const std::vector<GLuint> programs = {
        Shader("colored3D", "basic3D").getName(),   // spheres
        Shader("basic3D", "mirror").getName(),      // planes
        Shader("colored3D", "monocolor").getName(), // boxes
        Shader("basic3D", "monocolor").getName(),   // lines
    };
    ShapeDrawSpy spy;

    rendering.present(true);

    std::vector<GLuint> drawn;
    // Keeps only draws with the listed programs and folds repeats in a row into one: spheres,
    // planes, planes, boxes becomes spheres, planes, boxes. Going back to an earlier program adds
    // another entry and fails the comparison.
    for (const ShapeDrawSpy::Draw& draw : spy.draws)
        if (std::find(programs.begin(), programs.end(), draw.program) != programs.end() &&
            (drawn.empty() || drawn.back() != draw.program))
            drawn.push_back(draw.program);
    EXPECT_EQ(drawn, programs);
}
