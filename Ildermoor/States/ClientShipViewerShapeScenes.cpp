// The ship viewer's test scenes of shapes and collisions: a point against a
// box, two screen lines, two boxes colliding, rays through the craft's
// blocks, the symmetry of the separating-axis test, the planes of the
// craft's blocks and the light bounds of the craft. They draw through the
// debug queues (shown with the debug overlay) unless said otherwise.

#include "ClientShipViewerState.h"
#include "ShipViewerSceneValues.h"

#include "Components/BoundingBox.h"
#include "Components/Entity.h"
#include "Components/Plan.h"
#include "Ildermoor/Rendering/Camera/Camera.h"
#include "Ildermoor/Rendering/Drawing/QuadRenderer.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/GL/RequireRendering.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/Textures/Texture.h"
#include "Ildermoor/SceneRendering/Sky/LightSetup.h"
#include "Ildermoor/SceneRendering/Sky/SkyBoxRenderer.h"
#include "Ildermoor/UI/Input/Input.h"
#include "Plans/BlockPlan.h"
#include "Plans/ConvexShapeTests.h"
#include "Plans/Line2D.h"
#include "Plans/Sphere.h"
#include "Utilities/Color.h"
#include "Utilities/ConsoleLog.h"
#include "Utilities/Plane.h"
#include "Utilities/Random.h"
#include "Utilities/Ray.h"
#include "Utilities/Transforms.h"

#include <SDL2/SDL_keycode.h>
#include <algorithm>
#include <glm/geometric.hpp>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace
{

// Yaw, pitch and roll each drawn from [lowest, highest).
Matrix shipViewerRandomRotation(Random& random, float lowest, float highest)
{
    // The three draws are arguments of one call, and C++ leaves the order of their evaluation
    // open, so nothing may rely on which draw becomes the yaw.
    return rotateYawPitchRoll(Matrix(), random.getFloat(lowest, highest), random.getFloat(lowest, highest),
                              random.getFloat(lowest, highest));
}

// The box gives its corners already transformed, so the spheres are queued without a transform and
// the radius stays in world units.
void queueShipViewerCorners(Rendering& rendering, const Box& box, const Matrix& transform, float radius,
                            const Color& color)
{
    std::vector<glm::vec3> corners;
    box.getVertices(corners, transform);
    for (const glm::vec3& corner : corners)
        rendering.renderDebugSphere(Sphere(corner, radius), color);
}

} // namespace

// The box and point are kept in the scene values, so the picture stands still until Return draws a
// new pair. The first call finds none and draws one without the key.
void ClientShipViewerState::testPointBoxDistance()
{
    ShipViewerSceneValues& values = sceneValues();
    if (!values.pointAndBox || input().isKeyPressed(SDLK_RETURN))
    {
        Random& random = threadRandom();
        // The two corners are drawn from ranges on either side of zero, so upper always exceeds
        // lower, the box holds the origin and its edges are 2 to 4 long. For x, an upper of 1.5
        // and a lower of -1.0 give centre 0.25 and size 2.5.
        const glm::vec3 upper = random.getVector(1.0f, 2.0f);
        const glm::vec3 lower = random.getVector(-2.0f, -1.0f);
        // The point lies 5 units from the origin, while the farthest possible box corner, (2, 2,
        // 2), is about 3.46 away. The point is therefore outside the box, and the line to the
        // closest point has a visible length.
        values.pointAndBox = {Box((upper + lower) * 0.5f, upper - lower), random.getDirection() * 5.0f};
    }
    const ShipViewerSceneValues::PointAndBox& scene = *values.pointAndBox;
    glm::vec3 closest(0.0f);
    // Called for its third argument, which receives the box's closest point; the returned distance
    // is not needed here.
    Box::distanceTo(scene.point, scene.box, closest);

    Rendering& rendering = requireRendering("ClientShipViewerState::testPointBoxDistance");
    rendering.renderDebugBox(scene.box, Matrix(), Color(1.0f, 1.0f, 0.0f), true);
    for (const glm::vec3& marked : {scene.point, closest})
        rendering.renderDebugBox(Box(marked, glm::vec3(0.1f)), Matrix(), Color(1.0f, 0.0f, 0.0f), true);
    rendering.renderDebugLine(scene.point, closest, Color(1.0f, 0.7f, 0.7f));
}

// Screen pixels; drawn at once over the canvas.
void ClientShipViewerState::testLineIntersection()
{
    // A reference into the kept scene values: the points stay put from frame to frame until Return
    // replaces all four. Points 0 and 1 belong to line A, 2 and 3 to line B.
    std::array<glm::vec2, 4>& points = sceneValues().linePoints;
    if (input().isKeyPressed(SDLK_RETURN))
        for (glm::vec2& point : points)
            point = glm::vec2(threadRandom().getFloat(0.0f, 200.0f), threadRandom().getFloat(0.0f, 200.0f));
    const Line2D lineA(points[1], points[0]);
    const Line2D lineB(points[3], points[2]);
    const Color color = lineB.intersects(lineA) ? Color(1.0f, 0.0f, 0.0f) : Color(1.0f, 1.0f, 1.0f);
    QuadRenderer::renderLine(lineB.p1, lineB.p2, color, 0);
    requireRendering("ClientShipViewerState::testLineIntersection")
        .renderDebugText("distance to line B: " + std::to_string(lineB.distance(input().getMousePosition())), 0, 0);
}

// Boxes and transforms are kept in the scene values, so the moves of successive frames add up.
// Keys change them first and the collision test runs afterwards, so the colours match the
// placement drawn in the same frame.
void ClientShipViewerState::testBoxCollision()
{
    Rendering& rendering = requireRendering("ClientShipViewerState::testBoxCollision");
    // A copy, so the viewer's own camera keeps its aim.
    Camera view = *camera;
    // Taking the target off the position keeps the orbit's angle and distance but aims at the
    // origin, where the boxes are built. A camera at (13, 4, 0) looking at (10, 0, 0) becomes one
    // at (3, 4, 0) looking at the origin, still 5 units away.
    view.lookAt(camera->getPosition() - camera->getTarget(), glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    rendering.setCamera(view);

    ShipViewerSceneValues& values = sceneValues();
    Input& keys = input();
    Random& random = threadRandom();
    if (!values.boxCollision)
        values.boxCollision.emplace();
    ShipViewerSceneValues::BoxCollision& scene = *values.boxCollision;
    // The null check makes the first pair without a key, right after the emplace above. Later only
    // Return replaces the boxes, and their transforms stay as they are.
    if (scene.a == nullptr || keys.isKeyPressed(SDLK_RETURN))
    {
        scene.a = std::make_shared<Box>(glm::vec3(0.0f), random.getVector(1.0f, 5.0f));
        scene.b = std::make_shared<Box>(glm::vec3(0.0f), random.getVector(1.0f, 5.0f));
    }
    const bool ctrl = keys.isCtrlDown();
    if (keys.isKeyPressed(SDLK_BACKSPACE))
    {
        // With Ctrl both transforms get a new rotation; without it box A is turned within its own
        // space through its orientation. The collision test thus meets both ways in which a box
        // can be rotated.
        if (ctrl)
            for (Matrix* transform : {&scene.transformA, &scene.transformB})
            {
                // The assignment below overwrites the whole matrix, position included, so the
                // position is taken out first and put back afterwards.
                const glm::vec3 position = transform->getPosition();
                *transform = shipViewerRandomRotation(random, 0.0f, 3.14159f);
                transform->setPosition(position);
            }
        else
            scene.a->setOrientation(shipViewerRandomRotation(random, 0.0f, 3.14159f));
    }
    // Held Ctrl selects box A for the movement keys; otherwise they move box B.
    Matrix& moved = ctrl ? scene.transformA : scene.transformB;
    // Three units per second, using the last update's frame time: at 0.02 s a held key moves the
    // box 0.06 units.
    const float step = 3.0f * frameTime;
    const struct
    {
        SDL_Keycode key;
        glm::vec3 direction;
    } moveKeys[] = {
        {SDLK_LEFT, {1.0f, 0.0f, 0.0f}}, {SDLK_RIGHT, {-1.0f, 0.0f, 0.0f}}, {SDLK_UP, {0.0f, 0.0f, 1.0f}},
        {SDLK_DOWN, {0.0f, 0.0f, -1.0f}}, {SDLK_PAGEUP, {0.0f, 1.0f, 0.0f}}, {SDLK_PAGEDOWN, {0.0f, -1.0f, 0.0f}},
    };
    // The directions are world axes, whatever the camera's angle. Each key is tested by itself, so
    // two held keys move the box diagonally and opposite keys cancel out.
    for (const auto& move : moveKeys)
        if (keys.isKeyDown(move.key))
            moved.setPosition(moved.getPosition() + move.direction * step);

    glm::vec3 contact(0.0f);
    glm::vec3 normal(0.0f);
    float depth = 0.0f;
    // The test writes its results through the last three arguments; they start at zero, and the
    // code below uses them only after a hit.
    const bool hit = satPenetration(*scene.a, scene.transformA, *scene.b, scene.transformB, contact, normal, depth);
    const Color colorA = hit ? Color(1.0f, 1.0f, 0.0f) : Color(1.0f, 1.0f, 0.7f);
    const Color colorB = hit ? Color(1.0f, 0.0f, 0.0f) : Color(1.0f, 0.7f, 0.7f);
    queueShipViewerCorners(rendering, *scene.a, scene.transformA, 0.1f, colorA);
    queueShipViewerCorners(rendering, *scene.b, scene.transformB, 0.1f, colorB);
    rendering.renderDebugBox(*scene.a, scene.transformA, colorA, true);
    rendering.renderDebugBox(*scene.b, scene.transformB, colorB, true);
    if (!hit)
        return;
    rendering.renderDebugSphere(Sphere(contact, 0.1f), Color(0.0f, 0.0f, 1.0f));
    rendering.renderDebugLine(contact, contact + glm::vec3(depth), Color(0.0f, 1.0f, 1.0f));
    if (keys.isKeyPressed(SDLK_SPACE))
    {
        scene.transformA.setPosition(scene.transformA.getPosition() + glm::vec3(0.475f * depth));
        scene.transformB.setPosition(scene.transformB.getPosition() - glm::vec3(0.475f * depth));
    }
}

// The segments stay fixed in the world while the craft's placement is read anew on each call, so
// turning the craft moves its blocks through the same set of rays.
void ClientShipViewerState::testRays()
{
    ShipViewerSceneValues& values = sceneValues();
    if (values.rays.empty())
    {
        Random& random = threadRandom();
        for (int count = 0; count < 150; ++count)
        {
            const glm::vec3 from = random.getVector(-15.0f, 15.0f);
            values.rays.push_back({from, random.getVector(-15.0f, 15.0f)});
        }
    }
    Rendering& rendering = requireRendering("ClientShipViewerState::testRays");
    const Matrix& transform = placementOf(*shownCraft);
    const BlockPlan& plan = shownCraft->get<cp::Plan>().getBlockPlan();
    // One flag per segment, gathered over all blocks, so that each line is queued once and in its
    // final colour.
    std::vector<bool> marked(values.rays.size(), false);
    for (const BlockPlanItem& item : plan.getItems())
        for (std::size_t index = 0; index < values.rays.size(); ++index)
        {
            const ShipViewerSceneValues::Segment& segment = values.rays[index];
            glm::vec3 entry(0.0f);
            glm::vec3 exit(0.0f);
            // The direction is not normalised, so the limits 0 and 1 stand for the segment's two
            // ends. From (0, 0, 0) to (10, 0, 0), parameter 0.5 is (5, 0, 0), and a block that
            // starts at x = 12 is not hit. Normalising the direction would cut the test off after
            // one unit.
            if (!rayIntersectsShape(item.block.box, transform, Ray(segment.from, segment.to - segment.from), entry,
                                    exit, 0.0f, 1.0f))
                continue;
            marked[index] = true;
            rendering.renderDebugSphere(Sphere(entry, 0.3f), Color(0.0f, 1.0f, 0.0f));
            rendering.renderDebugSphere(Sphere(exit, 0.3f), Color(1.0f, 0.0f, 0.0f));
        }
    // Runs after the block loop because a segment's colour is known only once every block has been
    // tried.
    for (std::size_t index = 0; index < values.rays.size(); ++index)
        rendering.renderDebugLine(values.rays[index].from, values.rays[index].to,
                                  marked[index] ? Color(1.0f, 0.0f, 0.0f) : Color(1.0f, 1.0f, 1.0f));
}

// The test must not depend on which shape comes first: a grid box that only
// one order finds touching shows yellow.
void ClientShipViewerState::testSatSymmetry()
{
    ShipViewerSceneValues& values = sceneValues();
    if (!values.satGrid)
    {
        // Ten steps on each axis make 1000 boxes with centres from -17.5 to 14. Their size equals
        // their spacing, so neighbours meet face to face and leave no gaps for a block to hide in.
        // One random rotation turns the whole grid.
        ShipViewerSceneValues::SatGrid grid;
        for (int i = -5; i < 5; ++i)
            for (int j = -5; j < 5; ++j)
                for (int k = -5; k < 5; ++k)
                    grid.boxes.emplace_back(3.5f * glm::vec3(float(i), float(j), float(k)), glm::vec3(3.5f));
        grid.transform = shipViewerRandomRotation(threadRandom(), -3.14159f, 3.14159f);
        values.satGrid = std::move(grid);
    }
    const ShipViewerSceneValues::SatGrid& grid = *values.satGrid;
    Rendering& rendering = requireRendering("ClientShipViewerState::testSatSymmetry");
    const Matrix& transform = placementOf(*shownCraft);
    // Per grid box: some block hit it in both orders, in only one.
    std::vector<bool> bothHit(grid.boxes.size(), false);
    std::vector<bool> oneHit(grid.boxes.size(), false);
    for (const BlockPlanItem& item : shownCraft->get<cp::Plan>().getBlockPlan().getItems())
    {
        const Box& block = item.block.box;
        queueShipViewerCorners(rendering, block, transform, 0.3f, Color(1.0f, 1.0f, 0.0f));
        for (std::size_t index = 0; index < grid.boxes.size(); ++index)
        {
            // Both orders are tested for each pair of block and grid box, so the cost grows with
            // the block count: 50 blocks mean 100,000 tests per frame.
            const bool blockFirst = satIntersects(block, transform, grid.boxes[index], grid.transform);
            const bool gridFirst = satIntersects(grid.boxes[index], grid.transform, block, transform);
            // Unequal answers mark a mismatch. Equal answers count only when both are true; two
            // misses leave the flags alone.
            if (blockFirst != gridFirst)
                oneHit[index] = true;
            else if (blockFirst)
                bothHit[index] = true;
        }
    }
    for (std::size_t index = 0; index < grid.boxes.size(); ++index)
    {
        // The mismatch is asked first, so a grid box that one block hits in both orders and
        // another in only one still shows yellow.
        const Color color = oneHit[index]    ? Color(1.0f, 1.0f, 0.0f)
                            : bothHit[index] ? Color(1.0f, 0.0f, 0.0f)
                                             : Color(1.0f, 1.0f, 1.0f);
        rendering.renderDebugBox(grid.boxes[index], grid.transform, color, true);
    }
}

// "+" and "-" are read once per block, so one press moves the index by the
// number of blocks.
void ClientShipViewerState::testBlockPlanes()
{
    // The chosen index lives in the scene values and so carries over from frame to frame.
    ShipViewerSceneValues& values = sceneValues();
    Rendering& rendering = requireRendering("ClientShipViewerState::testBlockPlanes");
    Input& keys = input();
    const Matrix& transform = placementOf(*shownCraft);
    const glm::vec3 craftPosition = transform.getPosition();
    std::vector<Plane> planes;
    std::vector<glm::vec3> normals;
    for (const BlockPlanItem& item : shownCraft->get<cp::Plan>().getBlockPlan().getItems())
    {
        const Box& block = item.block.box;
        block.getPlanes(planes, transform);
        // The keys may take the index below zero or past the last plane; no plane is drawn then,
        // and the opposite key brings it back. The lower check must come before the cast, which
        // would turn -1 into a huge index. The planes are already transformed, hence the plain
        // Matrix().
        if (values.planeIndex >= 0 && values.planeIndex < int(planes.size()))
            rendering.renderDebugPlane(planes[std::size_t(values.planeIndex)], Matrix(), Color(0.0f, 1.0f, 1.0f));
        // The keys act after this block's plane is queued, so later blocks in the same frame use
        // the new index. With three blocks and index 0, one press of "+" shows planes 0, 1 and 2
        // and leaves the index at 3.
        if (keys.isKeyPressed(SDLK_PLUS))
            ++values.planeIndex;
        if (keys.isKeyPressed(SDLK_MINUS))
            --values.planeIndex;
        consoleLog << "showing plane " << values.planeIndex << std::endl;
        queueShipViewerCorners(rendering, block, transform, 0.3f, Color(1.0f, 1.0f, 0.0f));
        block.getNormals(normals, transform);
        // The lines run through the craft's position and not the block's, so blocks with parallel
        // normals draw over the same lines.
        for (const glm::vec3& normal : normals)
            rendering.renderDebugLine(craftPosition - 20.0f * normal, craftPosition + 20.0f * normal,
                                      Color(0.0f, 0.0f, 1.0f));
    }
}

// How far the craft reaches across the sun's view: its bounding box's
// corners projected on the view's right and up axes. The texture, drawn at
// once over the canvas, is the place for a view from the sun.
void ClientShipViewerState::testLightBounds()
{
    Rendering& rendering = requireRendering("ClientShipViewerState::testLightBounds");
    const glm::vec3& sunDirection = skyBox->getLighting().lightDir;
    Matrix basis = MatrixLookUp(sunDirection, glm::vec3(0.0f, 1.0f, 0.0f));
    // A sun direction along the y axis leaves no right axis when y is also the up vector. The zero
    // length reveals that, and the z axis then serves as up.
    if (glm::dot(basis.getRight(), basis.getRight()) == 0.0f)
        basis = MatrixLookUp(sunDirection, glm::vec3(0.0f, 0.0f, 1.0f));
    std::vector<glm::vec3> corners;
    static_cast<const Box&>(shownCraft->get<cp::BoundingBox>()).getVertices(corners,
                                                                           placementOf(*shownCraft));
    const struct
    {
        glm::vec3 axis;
        Color smallest;
        Color largest;
        Color line;
    } axes[] = {
        {basis.getRight(), Color(0.0f, 0.0f, 0.5f), Color(0.0f, 0.0f, 1.0f), Color(0.0f, 0.0f, 1.0f)},
        {basis.getUp(), Color(0.5f, 0.0f, 0.0f), Color(1.0f, 0.0f, 0.0f), Color(0.0f, 1.0f, 0.0f)},
    };
    for (const auto& axis : axes)
    {
        // The start values are the far ends of the float range, so the first corner replaces both.
        // It must be lowest() and not min(), which is the smallest positive float and would hide
        // extents that are wholly negative.
        float smallest = std::numeric_limits<float>::max();
        float largest = std::numeric_limits<float>::lowest();
        for (const glm::vec3& corner : corners)
        {
            // The dot product is the corner's coordinate along the axis. Corners at -3, 1 and 5
            // give a smallest of -3 and a largest of 5, so the craft spans 8 units there.
            smallest = std::min(smallest, glm::dot(corner, axis.axis));
            largest = std::max(largest, glm::dot(corner, axis.axis));
        }
        // Without corners both values would still be the ends of the float range, and the spheres
        // would be queued at absurd distances.
        if (!corners.empty())
        {
            rendering.renderDebugSphere(Sphere(axis.axis * smallest, 1.0f), axis.smallest);
            rendering.renderDebugSphere(Sphere(axis.axis * largest, 1.0f), axis.largest);
        }
        rendering.renderDebugLine(glm::vec3(0.0f), axis.axis * 10.0f, axis.line);
    }

    std::unique_ptr<Texture>& texture = sceneValues().lightBoundsTexture;
    // Made on the first call, when a GL context is sure to be current, and then reused, so the
    // scene does not allocate a texture every frame.
    if (texture == nullptr)
    {
        texture = std::make_unique<Texture>(512, 512, GL_RGBA);
        // Storage is made without content: start from a known picture.
        texture->clear(Color(0u));
    }
    // Set explicitly, so the picture replaces what lies beneath it whatever blend mode was used
    // before.
    rendering.setBlendMode(Rendering::BlendMode::Opaque);
    QuadRenderer::renderTexture(glm::vec2(0.0f), glm::vec2(512.0f), Color(1.0f, 1.0f, 1.0f), texture.get(), 0);
}
