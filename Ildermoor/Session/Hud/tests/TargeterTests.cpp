// The targeter: its markers, bars, the target sector's marker, selection at
// a screen point, and the brackets as they reach the screen.

#include "Components/DockingPositions.h"
#include "Game/RelationLevel.h"
#include "Ildermoor/Rendering/Camera/Camera.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/GL/RenderTarget.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/Textures/Texture.h"
#include "Ildermoor/Rendering/tests/RenderingTestAccess.h"
#include "Ildermoor/Session/Hud/Indicators.h"
#include "Ildermoor/Session/Hud/Targeter.h"
#include "Ildermoor/UI/IndicatorRenderer.h"
#include "TargetingTesting.h"
#include "Utilities/Coordinates.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace
{

// A 1024 x 768 screen whose render and player cameras stand at the origin
// looking along +z (far plane 1000); the craft waits far above, out of the
// way. Both cameras and the screen size are put back at the end.
class TargeterScreen
{
public:
    // The pixel values expected in the tests below hold for this size only.
    static constexpr float width = 1024.0f;
    static constexpr float height = 768.0f;

    // The initialisers save the size and the camera before the body replaces them. Declare it
    // after the session it is given, so that it goes first at the end of a test.
    explicit TargeterScreen(TargetingSession& world)
        : rendering(*Rendering::getInstance()), savedSize(rendering.getResolution()),
          savedCamera(rendering.getCamera())
    {
        RenderingTestAccess::setResolution(rendering, glm::vec2(width, height));
        Camera camera;
        camera.lookAt(glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 1.0f), glm::vec3(0.0f, 1.0f, 0.0f));
        camera.setAspectRatio(width / height);
        camera.setFarPlane(1000.0f);
        rendering.setCamera(camera);
        // The player's camera is changed in place through the reference. It is separate from the
        // rendering's camera, so each needs the same values.
        Camera& player = *world.player().getCamera();
        player = camera;
        // At 5000 the craft is also beyond the far plane, so it cannot come under the points and
        // rays that the tests use.
        world.craft().get<cp::Position>().jumpTo(glm::vec3(0.0f, 5000.0f, 0.0f));
    }

    // Being a destructor, this also runs when an ASSERT leaves a test early, so the tests that
    // follow find the saved size and rendering camera again.
    ~TargeterScreen()
    {
        RenderingTestAccess::setResolution(rendering, savedSize);
        rendering.setCamera(savedCamera);
    }

    // A copy would carry out the restoring a second time when it ended.
    TargeterScreen(const TargeterScreen&) = delete;
    TargeterScreen& operator=(const TargeterScreen&) = delete;

    // Where the camera shows a world point.
    glm::vec2 screenPointOf(const glm::vec3& point) const
    {
        // The two flags are only there for the call. They are not looked at, so a point off the
        // screen gets a position as well.
        glm::vec2 position(0.0f);
        bool onScreen = false;
        bool withinFar = false;
        rendering.getCamera().projectToScreen(point, glm::vec2(width, height), position, onScreen, withinFar);
        return position;
    }

    // Must stay declared before the saved values: members are set up in the order of declaration,
    // and the initialisers of the other two read through this one.
    Rendering& rendering;

private:
    glm::vec2 savedSize;
    Camera savedCamera;
};

Targeter targeterOf(TargetingSession& world)
{
    return Targeter(&*world.session);
}

// Looks for an exact match in all four parts, so the expected colour has to come from the same
// conversion as the drawn one. Where the vertex lies plays no part.
bool targeterDrewColor(const std::vector<Vertex2D>& vertices, const glm::vec4& color)
{
    return std::any_of(vertices.begin(), vertices.end(),
                       [&](const Vertex2D& vertex) { return glm::all(glm::equal(vertex.color, color)); });
}

} // namespace

// Markers have a size between 25 and 100 px and stay 13 px inside the screen, even for things
// behind the camera or too far away.
TEST(Indicators, PlaceAndSizeMarkersWithinTheScreenAndTheirLimits)
{
    TargetingSession world;
    TargeterScreen screen(world);
    const Indicators indicators(&*world.session);

    struct Case
    {
        const char* name;
        glm::vec3 place;
        float blockSize;
        int size;
        bool onScreen;
        bool withinFar;
    };
    // Both sizes worked out below fit radius / distance * 768, the screen's height. By the same
    // sum the huge block, with a radius of 86.6 at 150, would get 443 px and is cut to 100. Behind
    // the camera the size is the least one whatever the block's size.
    const Case cases[] = {
        // Radius 0.87 at 100: 6.7 px, raised to the least size.
        {"small ahead", {0.0f, 0.0f, 100.0f}, 1.0f, 25, true, true},
        // Radius 8.66 at 100: 66.5 px, truncated.
        {"medium ahead", {0.0f, 0.0f, 100.0f}, 10.0f, 66, true, true},
        {"huge near", {0.0f, 0.0f, 150.0f}, 100.0f, 100, true, true},
        {"behind", {30.0f, 0.0f, -100.0f}, 10.0f, 25, false, true},
        {"beyond the far plane", {0.0f, 0.0f, 1500.0f}, 1.0f, 25, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Entity& entity = world.add(c.place, targetingBounds, 0, 1, c.blockSize);
        const Indicator marker = indicators.forEntity(entity);
        EXPECT_EQ(marker.size, c.size);
        EXPECT_EQ(marker.onScreen, c.onScreen);
        EXPECT_EQ(marker.withinFarDistance, c.withinFar);
        // The 13 px leave room for half of the smallest square, 12.5 px, so that one is never cut
        // off by the edge.
        EXPECT_GE(marker.position.x, 13.0f);
        EXPECT_LE(marker.position.x, TargeterScreen::width - 13.0f);
        EXPECT_GE(marker.position.y, 13.0f);
        EXPECT_LE(marker.position.y, TargeterScreen::height - 13.0f);
        // Something behind the camera has no true place on the screen, so its marker must touch
        // one of the borders to point the way. Things beyond the far plane are not held to this.
        if (!c.onScreen && c.withinFar)
        {
            const bool onBorder = marker.position.x == 13.0f || marker.position.y == 13.0f ||
                                  marker.position.x == TargeterScreen::width - 13.0f ||
                                  marker.position.y == TargeterScreen::height - 13.0f;
            EXPECT_TRUE(onBorder) << marker.position.x << ", " << marker.position.y;
        }
    }

    // Colours: own green, ownerless grey, others by the player's relation.
    world.player().setRelation(30, 5000);
    const glm::vec3 ahead(0.0f, 0.0f, 100.0f);
    EXPECT_EQ(indicators.colorOf(world.add(ahead, targetingOwner, world.player().getIndex())), Color(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(indicators.colorOf(world.add(ahead, targetingOwner, 0)), Color(0.6f, 0.6f, 0.6f));
    // No owner component at all gives the same grey as the owner 0.
    EXPECT_EQ(indicators.colorOf(world.add(ahead, 0)), Color(0.6f, 0.6f, 0.6f));
    EXPECT_EQ(indicators.colorOf(world.add(ahead, targetingOwner, 30)), relationColor(5000));
}

// The bars are drawn from a hand-made marker, without a session, so only its place and size and
// the fraction decide the result.
TEST(Targeter, DrawsBarsByTheMarkersSizeWithoutClampingTheFraction)
{
    struct Case
    {
        int size;
        bool shield;
        float fraction;
        glm::vec2 backgroundTopLeft;
        glm::vec2 backgroundBottomRight;
        float fillRight;
    };
    // For size 30 the square runs from 85 to 115, so the background runs from 88 to 112. A
    // fraction of 1.5 fills 24 * 1.5 = 36 px from 88 to 124, past the background's end; a fraction
    // of 0 leaves the fill at its start. For size 25 the half is cut to 12: 91 to 109, and 0.5
    // ends at 100.
    const Case cases[] = {
        // half 12, t 1: one pixel thick, 3 px in from the square's edges.
        {25, false, 0.5f, {91.0f, 108.0f}, {109.0f, 109.0f}, 100.0f},
        {25, true, 0.5f, {91.0f, 104.0f}, {109.0f, 105.0f}, 100.0f},
        // half 15, t 2: two pixels thick, the shield 5 px higher.
        {30, false, 1.5f, {88.0f, 110.0f}, {112.0f, 112.0f}, 124.0f},
        {30, true, 0.0f, {88.0f, 105.0f}, {112.0f, 107.0f}, 88.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.size << (c.shield ? " shield" : " hull"));
        Indicator marker;
        marker.position = glm::vec2(100.0f, 100.0f);
        marker.size = c.size;
        IndicatorRenderer renderer;
        if (c.shield)
            Targeter::drawShieldBar(renderer, marker, c.fraction, 0);
        else
            Targeter::drawHullBar(renderer, marker, c.fraction, Color(0.0f, 1.0f, 0.0f), 0);
        const std::vector<Vertex2D>& quads = renderer.getQuads();
        // Two rectangles of six vertices each, the background first and the fill after it. In each
        // the second vertex is the lower right corner, so index 7 is the end of the fill.
        ASSERT_EQ(quads.size(), 12u);
        EXPECT_EQ(glm::vec2(quads[0].position), c.backgroundTopLeft);
        EXPECT_EQ(glm::vec2(quads[1].position), c.backgroundBottomRight);
        EXPECT_EQ(glm::vec2(quads[7].position), glm::vec2(c.fillRight, c.backgroundBottomRight.y));
        // The background has a tenth of the bar's strength. The expected shade passes through
        // Color, so that it takes the same conversion as a drawn one.
        const glm::vec4 background = c.shield ? glm::vec4(0.0f, 0.0f, Color(0.0f, 0.0f, 0.1f).toVec4().b, 1.0f)
                                              : Color(0.0f, 0.1f, 0.0f).toVec4();
        EXPECT_EQ(quads[0].color, background);
    }
}

// First the ray through the point decides, by the nearest hit. Without a hit, the squares that
// hold the point decide, by the distance to their centre. The player's own craft counts only when
// nothing else is there.
TEST(Targeter, SelectsTheNearestHitThenTheNearestSquareAndTheCraftLast)
{
    TargetingSession world;
    TargeterScreen screen(world);
    Targeter targeter = targeterOf(world);
    const glm::vec2 centre(TargeterScreen::width / 2.0f, TargeterScreen::height / 2.0f);

    // Empty space: the old target goes.
    world.player().setSelectedObject(world.craft().getIndex());
    // A miss returns false and also clears the selection, which was set to the craft just before
    // to show this.
    EXPECT_FALSE(targeter.selectAt(glm::vec2(100.0f, 100.0f)));
    EXPECT_EQ(world.player().getSelectedObject(), -1);

    // Two blocks on the ray: the nearer hit wins whatever the order.
    Entity& far = world.add(glm::vec3(0.0f, 0.0f, 60.0f), targetingBounds);
    // Created after the farther one, so picking the first entity that is hit would fail here.
    Entity& near = world.add(glm::vec3(0.0f, 0.0f, 30.0f), targetingBounds);
    EXPECT_TRUE(targeter.selectAt(centre));
    EXPECT_EQ(world.player().getSelectedObject(), near.getIndex());
    (void)far;

    // Beside two small blocks at 100 (about 3 px across) but inside both
    // squares (12 px either way): the square nearer to the point wins.
    Entity& left = world.add(glm::vec3(-0.3f, 10.0f, 100.0f), targetingBounds);
    Entity& right = world.add(glm::vec3(0.3f, 10.0f, 100.0f), targetingBounds);
    const glm::vec2 between = screen.screenPointOf(glm::vec3(0.0f, 10.0f, 100.0f));
    // Eight pixels aside misses both blocks, so no hit can decide, and still lies within the 12 px
    // of both squares.
    EXPECT_TRUE(targeter.selectAt(between + glm::vec2(8.0f, 0.0f)));
    // Which block is nearer follows from the projection itself, so the test does not depend on
    // whether +x points left or right on the screen.
    const float leftGap = glm::distance(screen.screenPointOf(glm::vec3(-0.3f, 10.0f, 100.0f)), between + glm::vec2(8.0f, 0.0f));
    const float rightGap = glm::distance(screen.screenPointOf(glm::vec3(0.3f, 10.0f, 100.0f)), between + glm::vec2(8.0f, 0.0f));
    EXPECT_EQ(world.player().getSelectedObject(), leftGap < rightGap ? left.getIndex() : right.getIndex());

    // The craft alone under the point is chosen; with another square there
    // the other one wins even when the craft's lies nearer.
    Entity& craft = world.craft();
    // Brings the craft down from its waiting place into view, well away from the entities added
    // above.
    craft.get<cp::Position>().jumpTo(glm::vec3(0.0f, -10.0f, 100.0f));
    const glm::vec2 craftPoint = screen.screenPointOf(glm::vec3(0.0f, -10.0f, 100.0f)) + glm::vec2(8.0f, 0.0f);
    EXPECT_TRUE(targeter.selectAt(craftPoint));
    EXPECT_EQ(world.player().getSelectedObject(), craft.getIndex());
    Entity& beside = world.add(glm::vec3(-0.3f, -10.0f, 100.0f), targetingBounds);
    // The same point as before, with one more square under it, so the change of target is due to
    // that square alone.
    EXPECT_TRUE(targeter.selectAt(craftPoint));
    EXPECT_EQ(world.player().getSelectedObject(), beside.getIndex());
}

TEST(Targeter, PulsesTheSectorMarkerAndRingsItCyanWhenHeadingThere)
{
    int smallest = 1000;
    int largest = 0;
    // Covers two seconds in steps of a millisecond. The starting values lie outside the range, so
    // the first size replaces both of them.
    for (int step = 0; step < 2000; ++step)
    {
        const int size = Targeter::sectorMarkerSize(step * 0.001);
        smallest = std::min(smallest, size);
        largest = std::max(largest, size);
    }
    // Both ends are whole pixels, and the marker must reach them within the two seconds sampled.
    EXPECT_EQ(smallest, 31);
    EXPECT_EQ(largest, 68);

    TargetingSession world;
    TargeterScreen screen(world);
    const Targeter targeter = targeterOf(world);
    const Coordinates here = world.scene().getSector();
    // One sector further along y appears along +z in the scene, which is also where the screen's
    // cameras look.
    world.player().setTargetSector(std::make_shared<Coordinates>(here.x, here.y + 1));
    const glm::vec4 cyan(0.0f, 1.0f, 1.0f, 1.0f);
    struct Case
    {
        glm::vec3 look;
        bool aimed;
    };
    // The sector lies along +z; 0.99 is about 8.1 degrees.
    const Case cases[] = {
        {{0.0f, 0.0f, 1.0f}, true},
        {{0.12f, 0.0f, 1.0f}, true},
        {{0.16f, 0.0f, 1.0f}, false},
        {{1.0f, 0.0f, 0.0f}, false},
    };
    // Compares the cosine of the angle between the craft's heading and the sector with 0.99: an x
    // of 0.12 gives 1 / sqrt(1.0144), about 0.993, and counts; 0.16 gives about 0.987 and does
    // not.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.look.x);
        // The heading is the craft's own. The cameras stay as they are, so the marker is on the
        // screen in each case and only the ring changes.
        world.craft().get<cp::Position>().setOrientation(glm::normalize(c.look), glm::vec3(0.0f, 1.0f, 0.0f));
        IndicatorRenderer renderer;
        ASSERT_TRUE(targeter.drawMarks(renderer));
        EXPECT_EQ(targeterDrewColor(renderer.getLines(), cyan), c.aimed);
        // The blue of the marker must be there with and without the ring, so cyan is added to it
        // and does not replace it.
        EXPECT_TRUE(targeterDrewColor(renderer.getLines(), Indicators::sectorBlue().toVec4()));
    }
}

// Draws the marks into a texture and reads the pixels back, so this test covers the way from
// drawMarks to the finished picture and not only the collected vertices.
TEST(Targeter, ShowsTheSelectedTargetsBracketsInItsColourAndWhiteAroundThem)
{
    TargetingSession world;
    TargeterScreen screen(world);
    const Targeter targeter = targeterOf(world);
    // A neutral stranger straight ahead, small enough for the least size.
    world.player().setRelation(30, 0);
    Entity& target = world.add(glm::vec3(0.0f, 0.0f, 100.0f), targetingBounds | targetingOwner, 30);
    world.player().setSelectedObject(target.getIndex());
    const Color neutral = relationColor(0);

    Texture picture(1024, 768, GL_RGBA);
    // Starts fully transparent, so an alpha of 0 later on means that nothing was drawn at that
    // pixel.
    picture.clear(Color(0, 0, 0, 0));
    Rendering& rendering = screen.rendering;
    // Puts the current target aside before it is replaced; popRenderTarget below brings it back.
    rendering.pushRenderTarget();
    rendering.setRenderTarget(RenderTarget(picture));
    // Flat marks must not be lost to the depth test or, through the order of their vertices, to
    // culling.
    rendering.disableZBuffer();
    rendering.glDisable(GL_CULL_FACE);
    IndicatorRenderer renderer;
    // This only collects the vertices. Nothing reaches the texture until render, which needs the
    // blend mode set first.
    ASSERT_TRUE(targeter.drawMarks(renderer));
    rendering.setBlendMode(Rendering::BlendMode::Alpha);
    renderer.render();
    std::vector<uint8_t> pixels(size_t(1024) * 768 * 4);
    // Must come before popRenderTarget, while the texture is still the target that is read from.
    glReadPixels(0, 0, 1024, 768, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    rendering.popRenderTarget();
    saveClientPicture(pixels, 1024, 768, "targeter");

    // Rows come bottom first; y counts from the top.
    const auto colourAt = [&](int x, int y) {
        // Four bytes to a pixel. The row is turned over: y = 0, the top, is row 767 in the buffer.
        const uint8_t* p = &pixels[(size_t(767 - y) * 1024 + size_t(x)) * 4];
        // The bytes lie as red, green, blue, alpha, but Color takes alpha first.
        return Color(p[3], p[0], p[1], p[2]);
    };
    const glm::vec2 centre = screen.screenPointOf(glm::vec3(0.0f, 0.0f, 100.0f));
    const int cx = int(centre.x);
    const int cy = int(centre.y);
    // The distances of 12 and 14 px used below are right only for a square of this size.
    ASSERT_EQ(Indicators(&*world.session).forEntity(target).size, 25);
    // The inner square's corners (12 px out) in the target's colour, the
    // white one's 2 px further out.
    int inner = 0;
    int white = 0;
    // Sixteen pixels each way are enough to hold the outer square at 14 px.
    for (int dy = -16; dy <= 16; ++dy)
        for (int dx = -16; dx <= 16; ++dx)
        {
            // Only exact colours count, so pixels blended at the edge of a line fall into neither
            // sum.
            const Color seen = colourAt(cx + dx, cy + dy);
            if (seen == neutral)
                ++inner;
            if (seen == Color(255, 255, 255))
                ++white;
        }
    EXPECT_GT(inner, 0);
    EXPECT_GT(white, 0);
    // The arms end 8 px along each edge: the middle of each edge stays empty.
    for (const glm::ivec2 middle : {glm::ivec2(0, -12), glm::ivec2(0, 12), glm::ivec2(-12, 0), glm::ivec2(12, 0)})
    {
        // An edge runs from -12 to 12, and arms of 8 px from both corners end at -4 and 4. The
        // middle has 4 free pixels on each side.
        EXPECT_EQ(colourAt(cx + middle.x, cy + middle.y).a, 0) << middle.x << ", " << middle.y;
    }
    // Nothing inside the square around the centre.
    EXPECT_EQ(colourAt(cx, cy).a, 0);
}

// Two distances matter: that of the player's camera to the station decides whether docks are
// marked, and the place of the craft decides between grey and green.
TEST(Targeter, MarksAStationsDocksOnlyNearItAndGreenWhileTheCraftIsDocked)
{
    TargetingSession world;
    TargeterScreen screen(world);
    const Targeter targeter = targeterOf(world);
    // One dock block: its dock at (0, 0, 1) of the station, facing +z, with
    // its docking box 20 wide around (0, 0, 12).
    BlockPlan plan;
    // The last number makes this a dock block; DockingPositions finds its dock from the plan.
    plan.addBlock(glm::vec3(0.0f), glm::vec3(1.0f), -1, -1, Color(255, 255, 255), Material(0), Matrix(), 11);
    EntityDescriptor descriptor;
    // Position and plan are filled in while still in the descriptor, so the entity is created with
    // both in place.
    descriptor.addComponent(cp::EntityType(3, nullptr));
    static_cast<cp::Position&>(*descriptor.addComponent(cp::Position())).jumpTo(glm::vec3(0.0f, 0.0f, 20.0f));
    static_cast<cp::Plan&>(*descriptor.addComponent(cp::Plan())).setPlan(plan);
    descriptor.addComponent(cp::BspTree());
    descriptor.addComponent(cp::BoundingSphere());
    descriptor.addComponent(cp::DockingPositions());
    Entity& station = *world.scene().createEntity(descriptor);
    // With no dock found, the far case would pass without showing anything.
    ASSERT_EQ(station.get<cp::DockingPositions>().getDocks().size(), 1u);
    world.player().setSelectedObject(station.getIndex());

    const glm::vec4 dockGrey = Color(0.3f, 0.3f, 0.3f).toVec4();
    const glm::vec4 dockGreen = Color(0.0f, 1.0f, 0.0f).toVec4();
    // The station stands at z = 20. A camera at 0 is 20 units away and beyond the 2.6, one at 18
    // is 2 away and within them. In the scene the docking box is centred on z = 32 and reaches
    // from 22 to 42, so a craft at 30 is docked and one at a height of 5000 is not.
    struct Case
    {
        const char* name;
        glm::vec3 playerCamera;
        glm::vec3 craft;
        bool grey;
        bool green;
    };
    // Three radii of the one-block station are 2.6 units.
    const Case cases[] = {
        {"far", {0.0f, 0.0f, 0.0f}, {0.0f, 5000.0f, 0.0f}, false, false},
        {"near, undocked", {0.0f, 0.0f, 18.0f}, {0.0f, 5000.0f, 0.0f}, true, false},
        {"near, docked", {0.0f, 0.0f, 18.0f}, {0.0f, 0.0f, 30.0f}, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Only the player's camera moves. The rendering's camera stays at the origin, so it is the
        // player's that decides what counts as near.
        world.player().getCamera()->lookAt(c.playerCamera, c.playerCamera + glm::vec3(0.0f, 0.0f, 1.0f),
                                           glm::vec3(0.0f, 1.0f, 0.0f));
        world.craft().get<cp::Position>().jumpTo(c.craft);
        IndicatorRenderer renderer;
        ASSERT_TRUE(targeter.drawMarks(renderer));
        // Checks both colours in each case: green takes the place of grey while docked, and from
        // afar neither may appear.
        EXPECT_EQ(targeterDrewColor(renderer.getLines(), dockGrey), c.grey);
        EXPECT_EQ(targeterDrewColor(renderer.getLines(), dockGreen), c.green);
    }
}
