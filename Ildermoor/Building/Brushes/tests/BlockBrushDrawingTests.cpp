// What the block brush draws: the ghost's geometry as built on the CPU, and
// the ghost drawn through the state's camera on the test client's context
// and read back (green where the block fits, red where it does not, its
// mirror image across the plane).

#include "Components/Entity.h"
#include "Components/Plan.h"
#include "Ildermoor/Building/Brushes/BlockBrush.h"
#include "Ildermoor/Building/Brushes/tests/BlockBrushTesting.h"
#include "Ildermoor/Building/Brushes/tests/BuildingPictures.h"
#include "Ildermoor/Building/PlayerBuildingState.h"
#include "Ildermoor/Rendering/Camera/Camera.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/Geometry/FullVertex.h"
#include "Ildermoor/Rendering/Geometry/VertexData.h"
#include "Ildermoor/Session/Hud/NotificationDisplayer.h"
#include "Ildermoor/Session/Player/GameCamera.h"
#include "Ildermoor/UI/Input/GameInput.h"
#include "Plans/BlockPlan.h"
#include "Plans/Material.h"
#include "Utilities/Color.h"
#include "Utilities/Matrix.h"

#include <SDL2/SDL_mouse.h>
#include <cstddef>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace blockBrushDrawingTesting
{

// The four floats run alpha, red, green, blue: a green of strength 0.8 at alpha 0.4. Exact
// comparisons against it work because the brush gets this same value to colour its ghost with.
const Color ghostGreen(0.4f, 0.0f, 0.8f, 0.0f);

// Receives the two buffers that buildGhostGeometry fills on the CPU, so that a test can look at
// vertices without drawing anything.
struct GhostGeometry
{
    // The block's faces come first; a light's bulb or an engine's exhaust is appended after them,
    // which is why the tests can address the parts by vertex offset.
    VertexData solid;
    // The outline of the block alone, without bulb or exhaust.
    VertexData lines;
};

// Each call starts from empty buffers, so vertex and index counts belong to one ghost, and it
// shows the brush as it is at the call, including a running scale drag.
GhostGeometry ghostOf(const BlockBrush& brush)
{
    GhostGeometry geometry;
    brush.buildGhostGeometry(ghostGreen, geometry.solid, geometry.lines);
    return geometry;
}

// Compares colours exactly, without a tolerance. Passing the hull's vertex count as from limits
// the count to what was appended after the hull.
int verticesColored(const VertexData& data, const Color& color, std::size_t from = 0)
{
    int count = 0;
    for (std::size_t k = from; k < data.vertices.size(); ++k)
        count += data.vertices[k].color == color ? 1 : 0;
    return count;
}

// Channels run from 0 to 255 here. The factor of two rejects grey and white: for (90, 90, 90), 90
// is not above 180. The floor of 50 rejects near-black pixels, where a ratio would mean little.
bool isGreenGhost(const Color& c)
{
    return c.g > 50 && c.g > 2 * c.r && c.g > 2 * c.b;
}

// Mirrors isGreenGhost with red and green exchanged. No pixel can satisfy both, since g > 2r and r
// > 2g exclude each other, so a count of zero for one kind is a real statement about the other's
// picture.
bool isRedGhost(const Color& c)
{
    return c.r > 50 && c.r > 2 * c.g && c.r > 2 * c.b;
}

// Pixels of the kind within the radius of a window point.
int pixelsNear(const BuildingPicture& picture, const glm::vec2& point, int radius,
               const std::function<bool(const Color&)>& matches)
{
    // The area is a square around the truncated point, not a circle: radius 8 gives 17 x 17 = 289
    // pixels. Pixels outside the picture are skipped, and the bounds are tested before picture.at
    // is called, so a point near or beyond the edge just yields a smaller count.
    int count = 0;
    for (int y = int(point.y) - radius; y <= int(point.y) + radius; ++y)
        for (int x = int(point.x) - radius; x <= int(point.x) + radius; ++x)
            if (x >= 0 && y >= 0 && x < picture.width && y < picture.height && matches(picture.at(x, y)))
                ++count;
    return count;
}

} // namespace blockBrushDrawingTesting

TEST(BlockBrushDrawing, TheGhostIsInTheGhostColourWithAWhiteOutline)
{
    BlockBrushOnPlate fixture;
    BlockBrush& brush = fixture.brush();
    const blockBrushDrawingTesting::GhostGeometry hull = blockBrushDrawingTesting::ghostOf(brush);
    // Six faces with four corners of their own each: 6 x 4 = 24. Corners are not shared between
    // faces, so every face can have its own colour.
    ASSERT_EQ(hull.solid.vertices.size(), 24u);
    EXPECT_EQ(blockBrushDrawingTesting::verticesColored(hull.solid, blockBrushDrawingTesting::ghostGreen), 24);
    ASSERT_FALSE(hull.lines.vertices.empty());
    EXPECT_EQ(std::size_t(blockBrushDrawingTesting::verticesColored(hull.lines, Color(0xffffffffu))),
              hull.lines.vertices.size());

    // During a drag along x the two x faces turn light blue; along all axes every face.
    const int scaleX = BlockBrushOnPlate::keyOf(GameInput::ScaleBlockX);
    // One frame with the key down is enough to start the drag; the mouse has not moved, so only
    // the colours differ from the hull above.
    fixture.frame({{scaleX, true}});
    const blockBrushDrawingTesting::GhostGeometry dragged = blockBrushDrawingTesting::ghostOf(brush);
    // The vertex's index is its face number, and faces 0 and 1 are the two across x: 0 / 2 and 1 /
    // 2 give 0, while faces 2 to 5 give 1 or 2 and keep the ghost colour.
    for (const FullVertex& vertex : dragged.solid.vertices)
        EXPECT_EQ(vertex.color, vertex.index / 2 == 0 ? Color(0x88AAAAFFu) : blockBrushDrawingTesting::ghostGreen)
            << "face " << vertex.index;
    // The x drag has to end first, because a scale key pressed during a drag does not take it
    // over.
    fixture.frame({{scaleX, false}});
    const int scaleAll = BlockBrushOnPlate::keyOf(GameInput::ScaleBlock2);
    fixture.frame({{scaleAll, true}});
    EXPECT_EQ(blockBrushDrawingTesting::verticesColored(blockBrushDrawingTesting::ghostOf(brush).solid,
                                                        Color(0x88AAAAFFu)),
              24);
    fixture.frame({{scaleAll, false}});
}

TEST(BlockBrushDrawing, ALightShowsItsBulbAndAnEngineItsExhaustBesideTheOutline)
{
    BlockBrushOnPlate fixture;
    BlockBrush& brush = fixture.brush();
    // With a size of 2 the block reaches from -1 to 1 on each axis; the positions below all build
    // on that.
    brush.setSize(glm::vec3(2.0f));
    const blockBrushDrawingTesting::GhostGeometry hull = blockBrushDrawingTesting::ghostOf(brush);

    // The bulb: a sphere of radius 0.1 at (0.6 x 2 + 1) x up, twice as bright.
    brush.setBlockType(BlockBrush::lightBlockType);
    const blockBrushDrawingTesting::GhostGeometry light = blockBrushDrawingTesting::ghostOf(brush);
    // The bulb follows the hull's vertices, so the plain hull's count is the offset of its first
    // vertex.
    const std::size_t bulbStart = hull.solid.vertices.size();
    ASSERT_GT(light.solid.vertices.size(), bulbStart);
    const Color bulbColor = blockBrushDrawingTesting::ghostGreen * 2.0f;
    EXPECT_EQ(std::size_t(blockBrushDrawingTesting::verticesColored(light.solid, bulbColor, bulbStart)),
              light.solid.vertices.size() - bulbStart);
    for (std::size_t k = bulbStart; k < light.solid.vertices.size(); ++k)
        EXPECT_NEAR(glm::distance(light.solid.vertices[k].position, glm::vec3(0.0f, 2.2f, 0.0f)), 0.1f, 1e-4f);

    // The exhaust: a plate on the back face, then three boxes, each twice;
    // the outline is the block's alone.
    brush.setBlockType(BlockBrush::engineBlockType);
    const blockBrushDrawingTesting::GhostGeometry engine = blockBrushDrawingTesting::ghostOf(brush);
    // An equal count shows that the exhaust added no lines.
    EXPECT_EQ(engine.lines.vertices.size(), hull.lines.vertices.size());
    // 24 for the hull, 24 for the plate and 24 for each of the six boxes, 192 in all. The offsets
    // used below depend on this order, so the check has to stop the test when it fails.
    ASSERT_EQ(engine.solid.vertices.size(), 24u + 24u + 6u * 24u);
    // The plate is centred on the back face at z = -1, 0.05 thick and 1.35 wide, so each corner
    // lies 0.025 before or behind that face and 0.675 to the side.
    for (std::size_t k = 24; k < 48; ++k)
    {
        EXPECT_EQ(engine.solid.vertices[k].color, Color(0.6f, 1.0f, 1.0f, 1.0f));
        EXPECT_NEAR(std::fabs(engine.solid.vertices[k].position.z + 1.0f), 0.025f, 1e-5f);
        EXPECT_NEAR(std::fabs(engine.solid.vertices[k].position.x), 0.675f, 1e-5f);
    }
    const std::vector<uint32_t>& indices = engine.solid.indices;
    // Each box gets its place and its length from its depth: the centre is at 0.1 - (depth + 2) /
    // 2 and the length is depth squared. For 1, 0.75 and 0.5 the centres are -1.4, -1.275 and
    // -1.15.
    const float depths[] = {1.0f, 0.75f, 0.5f};
    const float widths[] = {0.25f, 0.5f, 0.9f};
    for (int cone = 0; cone < 3; ++cone)
    {
        SCOPED_TRACE(cone);
        // Two copies of 24 vertices per box: the boxes start at 48, 96 and 144. Only the first
        // copy's positions are measured.
        const std::size_t first = 48 + std::size_t(cone) * 48;
        float nearest = 1e9f;
        float farthest = -1e9f;
        for (std::size_t k = first; k < first + 24; ++k)
        {
            const FullVertex& vertex = engine.solid.vertices[k];
            nearest = std::min(nearest, vertex.position.z);
            farthest = std::max(farthest, vertex.position.z);
            // The back end is full size and clear, the front end pulled in and faded in.
            const bool front = vertex.position.z > 0.1f - (depths[cone] + 2.0f) / 2.0f;
            // The first box, for example, is 0.25 to each side at its back end and 0.75 x 0.25 =
            // 0.1875 at its front.
            EXPECT_NEAR(std::fabs(vertex.position.x), (front ? 0.75f : 1.0f) * widths[cone], 1e-5f);
            EXPECT_EQ(vertex.color, front ? Color(0.6f, 1.0f, 1.0f, 1.0f) : Color(0.0f, 1.0f, 1.0f, 1.0f));
        }
        const float centre = 0.1f - (depths[cone] + 2.0f) / 2.0f;
        // Half the length: 0.5, 0.28125 and 0.125. The first box thus reaches from z = -1.9 to
        // -0.9, slightly into the block.
        const float half = 0.5f * depths[cone] * depths[cone];
        EXPECT_NEAR(nearest, centre - half, 1e-5f);
        EXPECT_NEAR(farthest, centre + half, 1e-5f);
        // The second copy faces the other way: each triangle's first two corners swapped.
        const std::size_t firstIndex = 36 + 36 + std::size_t(cone) * 72;
        for (std::size_t k = 0; k < 36; k += 3)
        {
            // The second copy's vertices lie 24 further on, so 24 is subtracted before comparing:
            // a triangle (a, b, c) must come back as (b + 24, a + 24, ...).
            EXPECT_EQ(indices[firstIndex + 36 + k] - 24, indices[firstIndex + k + 1]);
            EXPECT_EQ(indices[firstIndex + 36 + k + 1] - 24, indices[firstIndex + k]);
        }
    }
}

// The plate's top seen from above and aside; a 3 x 1 x 3 ghost in the
// plate's middle, and a tower that overlaps that place by more than a
// quarter of its own volume when it stands there.
TEST(BlockBrushDrawing, TheGhostIsGreenWhereItFitsRedWhereNotAndTheClickIsSentEitherWay)
{
    BlockBrushOnPlate fixture;
    BlockBrush& brush = fixture.brush();
    brush.setSize({3.0f, 1.0f, 3.0f});
    // Snapping to the hovered block's middle makes the ghost's place independent of the exact
    // point under the mouse.
    fixture.state.setSnapMode(3);
    Rendering& rendering = *Rendering::getInstance();
    const glm::vec2 screen = rendering.getRenderTargetSize();
    const auto drawn = [&](const std::string& name)
    {
        // The mouse ray stays at x = -1 and meets the plate's top at (-1, 1, -1), clear of the
        // tower added later, so the plate is the hovered block in both pictures.
        fixture.look({-1.0f, 7.0f, 4.0f}, {-1.0f, 1.0f, -1.0f}, {0.0f, 1.0f, 0.0f});
        // A copy takes the render target's aspect ratio; the state's own camera is left as it is.
        GameCamera camera = fixture.state.getCamera();
        camera.setAspectRatio(screen.x / screen.y);
        rendering.setCamera(camera);
        fixture.frame({});
        BuildingPicture picture = drawBuildingPicture(int(screen.x), int(screen.y), [&] { brush.render(); }, name);
        // Rendering is one instance for the whole process, so the state's camera is put back after
        // the picture.
        rendering.setCamera(fixture.state.getCamera());
        return picture;
    };
    // Press and release go in two frames because a frame feeds one button event. Without mouse
    // positions the click lands where look left the mouse.
    const auto click = [&]
    {
        fixture.frame({}, {}, SDL_BUTTON_LEFT);
        fixture.frame({}, {}, SDL_BUTTON_LEFT, false);
    };

    const BuildingPicture fitting = drawn("block-ghost-green");
    // The plate's top at 1 plus half the ghost's height of 1.
    EXPECT_EQ(brush.getBox().position, glm::vec3(0.0f, 1.5f, 0.0f));
    EXPECT_GT(fitting.count(blockBrushDrawingTesting::isGreenGhost), 2000);
    EXPECT_EQ(fitting.count(blockBrushDrawingTesting::isRedGhost), 0);
    click();
    EXPECT_EQ(fixture.plan().getItems().size(), 2u);

    // Setting a new plan also removes the block just placed, so the later count of two means plate
    // and tower.
    BlockPlan towered = BlockBrushOnPlate::plate(glm::vec3(0.0f), {4.0f, 2.0f, 4.0f});
    // The tower spans 0.25 to 1.75 in x and z and 1 to 3 in y, a volume of 4.5. The ghost shares
    // 1.25 x 1 x 1.25 = 1.5625 of it, about 35 percent.
    towered.addBlock({1.0f, 2.0f, 1.0f}, {1.5f, 2.0f, 1.5f}, 0, 1, Color(0xff808080u), Material(0), Matrix(), 1);
    fixture.plan().setPlan(towered);
    const BuildingPicture refused = drawn("block-ghost-red");
    EXPECT_GT(refused.count(blockBrushDrawingTesting::isRedGhost), 2000);
    EXPECT_EQ(refused.count(blockBrushDrawingTesting::isGreenGhost), 0);
    click();
    EXPECT_EQ(fixture.plan().getItems().size(), 2u);
    ASSERT_FALSE(fixture.session.notifications().empty());
    EXPECT_EQ(fixture.session.notifications().back().text,
              "You cannot build this. A block overlaps too much with another block.");
}

TEST(BlockBrushDrawing, WithMirroringASecondGhostShowsAcrossThePlane)
{
    BlockBrushOnPlate fixture;
    BlockBrush& brush = fixture.brush();
    // With a half-unit grid through the plate's centre, the mouse at (1.1, 1, 0.1) puts the ghost
    // at x = 1, z = 0, far enough from the plane for its image to stand apart from it.
    fixture.state.setSnapMode(2);
    fixture.state.setGridSize(0.5f);
    Rendering& rendering = *Rendering::getInstance();
    const glm::vec2 screen = rendering.getRenderTargetSize();
    fixture.look({1.1f, 8.0f, 5.0f}, {1.1f, 1.0f, 0.1f}, {0.0f, 1.0f, 0.0f});
    GameCamera camera = fixture.state.getCamera();
    camera.setAspectRatio(screen.x / screen.y);
    rendering.setCamera(camera);
    fixture.frame({});
    ASSERT_EQ(brush.getBox().position, glm::vec3(1.0f, 1.5f, 0.0f));
    // Uses the same camera copy that the picture is drawn with; another aspect ratio would shift
    // the sample points off the ghosts.
    const auto onScreen = [&](const glm::vec3& planPoint)
    { return glm::vec2(camera.project(fixture.craftWorld().transformCoord(planPoint), screen)); };

    // Draws without a brush update in between, so the ghost stays put and only the mirror setting
    // differs. The result holds the green pixels at the ghost's place first, then those at its
    // image's place, x = -1.
    const auto ghostsAt = [&](int mirrorAxis)
    {
        fixture.state.setMirrorAxis(mirrorAxis);
        fixture.state.setMirrorPlanePosition(glm::vec3(0.0f));
        const BuildingPicture picture = drawBuildingPicture(int(screen.x), int(screen.y), [&] { brush.render(); },
                                                            mirrorAxis != 0 ? "block-ghost-mirrored" : "");
        return std::vector<int>{
            blockBrushDrawingTesting::pixelsNear(picture, onScreen({1.0f, 1.5f, 0.0f}), 8,
                                                 blockBrushDrawingTesting::isGreenGhost),
            blockBrushDrawingTesting::pixelsNear(picture, onScreen({-1.0f, 1.5f, 0.0f}), 8,
                                                 blockBrushDrawingTesting::isGreenGhost)};
    };
    // The picture without mirroring shows that the second place is not green by itself, so green
    // there later has to come from the image.
    const std::vector<int> single = ghostsAt(0);
    EXPECT_GT(single[0], 100);
    EXPECT_EQ(single[1], 0);
    const std::vector<int> mirrored = ghostsAt(1);
    EXPECT_GT(mirrored[0], 100);
    EXPECT_GT(mirrored[1], 100);
    rendering.setCamera(fixture.state.getCamera());
}

// The label stands beside the mouse over a block, and is hidden in rotate
// mode and over nothing.
TEST(BlockBrushDrawing, TheCostLabelShowsOnlyOverABlockOutsideRotateMode)
{
    BlockBrushOnPlate fixture;
    Rendering& rendering = *Rendering::getInstance();
    const glm::vec2 screen = rendering.getRenderTargetSize();
    // Only the overlay is drawn, so a bright pixel belongs to the label. The sum of the channels
    // has to exceed 150: (60, 60, 60) counts with 180, (50, 50, 50) does not.
    const auto labelPixels = [&]
    {
        const BuildingPicture picture =
            drawBuildingPicture(int(screen.x), int(screen.y), [&] { fixture.brush().renderOverlay(); });
        return picture.count([](const Color& c) { return c.r + c.g + c.b > 150; });
    };
    fixture.look({0.3f, 10.0f, 0.3f}, {0.3f, 0.0f, 0.3f});
    EXPECT_GT(labelPixels(), 100);

    const int rotate = BlockBrushOnPlate::keyOf(GameInput::RotateBlocks);
    fixture.frame({{rotate, true}});
    EXPECT_EQ(labelPixels(), 0);
    // Rotate mode has to end here, or it would hide the label in the last check as well and that
    // check would show nothing about the empty space.
    fixture.frame({{rotate, false}});

    // The plate ends at z = 2, so at z = 30 the mouse is over nothing.
    fixture.look({0.3f, 10.0f, 30.0f}, {0.3f, 0.0f, 30.0f});
    EXPECT_EQ(labelPixels(), 0);
}
