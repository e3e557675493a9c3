/*
 * Checks Camera through what its users see: the stored values, the matrices, the frustum and the
 * screen positions computed from them. Expected frustums are rebuilt from the camera's own
 * getters, which shows whether the frustum kept up with the values. Many tests start from a camera
 * at the origin looking along -Z, where world and view space agree and the expected numbers can be
 * worked out by hand. Only the last test needs a Rendering, to save and restore a camera.
 */
#include "GeometryTesting.h"
#include "Ildermoor/Rendering/Camera/Camera.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Plans/Box.h"
#include "Plans/Sphere.h"
#include "ScopedRendering.h"
#include "Utilities/Transforms.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <gtest/gtest.h>

namespace
{

// Where the matrices put a world point, in normalised device coordinates.
glm::vec3 toDevice(const Camera& camera, const glm::vec3& point)
{
    // View first, then projection, then the division by w. In perspective w is the distance ahead
    // of the eye, so a point in the eye's own plane has w = 0 and gives no usable result.
    const glm::vec4 clip =
        glm::mat4(camera.getProjectionMatrix()) * glm::mat4(camera.getViewMatrix()) * glm::vec4(point, 1.0f);
    return glm::vec3(clip) / clip.w;
}

// The frustum a camera's current values describe.
Frustum frustumOf(const Camera& camera)
{
    // Built from the getters alone, so a difference means that the camera's frustum is out of
    // date, not that a stored value is wrong.
    Frustum frustum;
    frustum.update(camera.getFov(), camera.getAspectRatio(), camera.getNearPlane(), camera.getFarPlane(),
                   camera.getPosition(), camera.getTarget(), camera.getUp());
    return frustum;
}

// Compares exactly, without a tolerance: both sides come from the same calculation on the same
// inputs, so a mere rounding difference already means that some input differed.
void expectSameFrustum(const Frustum& actual, const Frustum& expected)
{
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(actual.corners[i], expected.corners[i]) << "corner " << i;
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ(actual.planes[i].normal, expected.planes[i].normal) << "plane " << i;
        EXPECT_EQ(actual.planes[i].d, expected.planes[i].d) << "plane " << i;
    }
    EXPECT_EQ(actual.aspect, expected.aspect);
    EXPECT_EQ(actual.fov, expected.fov);
    EXPECT_EQ(actual.nearDistance, expected.nearDistance);
    EXPECT_EQ(actual.farDistance, expected.farDistance);
}

bool allElementsFinite(const Matrix& matrix)
{
    for (int column = 0; column < 4; ++column)
    {
        for (int row = 0; row < 4; ++row)
        {
            // Catches infinities as well as NaN, such as a division by a height of 0 would bring
            // in.
            if (!std::isfinite(matrix[column][row]))
                return false;
        }
    }
    return true;
}

// At the origin looking along -Z with up +Y, near 1 and far 10: the view
// matrix is the identity.
Camera cameraAlongMinusZ()
{
    // The field of view and the aspect ratio stay at their defaults; tests that need other planes
    // change them on the copy returned.
    Camera camera;
    camera.lookAt(glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, -1.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    camera.setNearPlane(1.0f);
    camera.setFarPlane(10.0f);
    return camera;
}

const glm::vec2 hundredByHundred(100.0f, 100.0f);

} // namespace

// The values are spelled out here because other tests compare only against a default camera and
// would follow a changed default without notice.
TEST(Camera, ADefaultCameraLooksFromItsPositionAtTheOrigin)
{
    const Camera camera;
    EXPECT_EQ(camera.getPosition(), glm::vec3(10.0f, 5.0f, 15.0f));
    EXPECT_EQ(camera.getTarget(), glm::vec3(0.0f));
    EXPECT_EQ(camera.getUp(), glm::vec3(0.0f, 1.0f, 0.0f));
    // From (10, 5, 15) to the origin is (-10, -5, -15), of length sqrt(350) = 18.708; -10 / 18.708
    // = -0.5345.
    EXPECT_EQ(camera.getDirection(), glm::vec3(-0.5345225f, -0.26726124f, -0.80178374f));
    EXPECT_EQ(camera.getAspectRatio(), 1.0f);
    EXPECT_EQ(camera.getFov(), 1.0471967f);
    EXPECT_EQ(camera.getNearPlane(), 0.25f);
    EXPECT_EQ(camera.getFarPlane(), 2000.0f);

    // The origin lies sqrt(350) ahead on the view's -Z axis.
    const glm::vec3 origin = camera.getViewMatrix().transformCoord(glm::vec3(0.0f));
    EXPECT_NEAR(origin.x, 0.0f, 1e-5f);
    EXPECT_NEAR(origin.y, 0.0f, 1e-5f);
    EXPECT_NEAR(origin.z, -18.708287f, 1e-5f);
}

// Device depth runs from -1 at the near plane to 1 at the far plane, as GL's clip space has it.
// The near plane is set to 0.5 and the far one stays at 2000.
TEST(Camera, ProjectsDepthFromTheNearToTheFarPlane)
{
    Camera camera;
    camera.lookAt(glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, -1.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    camera.setNearPlane(0.5f);

    EXPECT_NEAR(toDevice(camera, glm::vec3(0.0f, 0.0f, -0.5f)).z, -1.0f, 1e-5f);
    EXPECT_NEAR(toDevice(camera, glm::vec3(0.0f, 0.0f, -2000.0f)).z, 1.0f, 1e-5f);
    // The top of the field of view at distance 1 maps to the top edge.
    const float top = std::tan(camera.getFov() / 2.0f);
    EXPECT_NEAR(toDevice(camera, glm::vec3(0.0f, top, -1.0f)).y, 1.0f, 1e-5f);
}

// Elements are addressed by column, then row.
TEST(Camera, TheAspectRatioAndFieldOfViewScaleTheProjection)
{
    Camera camera;
    camera.setFov(1.5f);
    camera.setAspectRatio(2.0f);

    const Matrix projection = camera.getProjectionMatrix();

    // The field of view is the full vertical angle, so half of 1.5 enters the tangent.
    EXPECT_FLOAT_EQ(projection[1][1], 1.0f / std::tan(0.75f));
    // A wider screen shrinks x and leaves y alone, so the vertical field of view does not depend
    // on the aspect ratio.
    EXPECT_FLOAT_EQ(projection[0][0], projection[1][1] / 2.0f);
    // Copies the negated view depth into w, which is what makes the later division a perspective
    // one.
    EXPECT_EQ(projection[2][3], -1.0f);
}

TEST(Camera, LookAtStoresTheVectorsAndTheNormalisedDirection)
{
    Camera camera;
    camera.lookAt(glm::vec3(1.0f, 1.0f, 1.0f), glm::vec3(1.0f, 1.0f, -3.0f), glm::vec3(0.0f, 2.0f, 0.0f));
    // (1, 1, -3) - (1, 1, 1) = (0, 0, -4), normalised to (0, 0, -1).
    EXPECT_EQ(camera.getDirection(), glm::vec3(0.0f, 0.0f, -1.0f));
    // The up vector is stored as given, with its length of 2; only the direction is normalised.
    EXPECT_EQ(camera.getUp(), glm::vec3(0.0f, 2.0f, 0.0f));

    // Eye and target coincide, so there is no direction to normalise. The result must be zero and
    // not the NaN of a division by 0.
    camera.lookAt(glm::vec3(1.0f), glm::vec3(1.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(camera.getDirection(), glm::vec3(0.0f));
}

TEST(Camera, ANewCameraCullsWithThePerspectiveVolumeOfItsDefaults)
{
    const Camera camera;

    EXPECT_FALSE(camera.isOrthographic());
    // The cross product of up and direction, normalised: (-0.8018, 0, 0.5345) divided by its
    // length of 0.9636.
    expectNear(camera.getLeft(), glm::vec3(-0.8320503f, 0.0f, 0.5547002f), 1e-6f);
    expectSameFrustum(camera.getFrustum(), frustumOf(camera));
    EXPECT_EQ(camera.getFrustum().contains(glm::vec3(0.0f)), Frustum::Inside);
    // Just behind the eye.
    EXPECT_EQ(camera.getFrustum().contains(glm::vec3(10.0f, 5.0f, 16.0f)), Frustum::Outside);
}

// The frustum is stored, not worked out on request, so a setter that forgets to rebuild it would
// leave culling with the old volume.
TEST(Camera, EverySetterRebuildsTheFrustumFromTheNewValues)
{
    struct Case
    {
        const char* name;
        std::function<void(Camera&)> change;
    };
    const Case cases[] = {
        {"lookAt", [](Camera& c)
         { c.lookAt(glm::vec3(1.0f, 2.0f, 3.0f), glm::vec3(4.0f, 0.0f, -8.0f), glm::vec3(0.0f, 0.0f, 1.0f)); }},
        {"setAspectRatio", [](Camera& c) { c.setAspectRatio(1.7f); }},
        {"setFov", [](Camera& c) { c.setFov(0.4f); }},
        {"setNearPlane", [](Camera& c) { c.setNearPlane(3.0f); }},
        {"setFarPlane", [](Camera& c) { c.setFarPlane(50.0f); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Camera camera;
        // A pose away from the defaults, so a rebuild that used default values instead of the
        // camera's would also fail.
        camera.lookAt(glm::vec3(-3.0f, 1.0f, 2.0f), glm::vec3(0.0f, 0.0f, -6.0f), glm::vec3(0.0f, 1.0f, 0.0f));

        c.change(camera);

        expectSameFrustum(camera.getFrustum(), frustumOf(camera));
    }
}

TEST(Camera, SetFarPlaneMovesTheFarEndOfTheProjection)
{
    Camera camera = cameraAlongMinusZ();
    // Moves the plane out from 10, so the depth of 1 has to move from distance 10 to distance 50.
    camera.setFarPlane(50.0f);

    EXPECT_EQ(camera.getFarPlane(), 50.0f);
    EXPECT_NEAR(toDevice(camera, glm::vec3(0.0f, 0.0f, -50.0f)).z, 1.0f, 1e-5f);
}

// The orthographic mode changes only the projection. It survives the four setters below and ends
// with the next lookAt, so setOrthographic has to be called after lookAt.
TEST(Camera, SetOrthographicHoldsUntilTheNextLookAt)
{
    Camera camera;
    // A copy, to be compared after the camera has changed.
    const Frustum perspectiveVolume = camera.getFrustum();

    camera.setOrthographic(-4.0f, 4.0f, -2.0f, 2.0f);

    EXPECT_TRUE(camera.isOrthographic());
    const Matrix orthographic = camera.getProjectionMatrix();
    // The scale is 2 / (right - left) = 2 / 8, and for the height 2 / 4.
    EXPECT_FLOAT_EQ(orthographic[0][0], 1.0f / 4.0f);
    EXPECT_FLOAT_EQ(orthographic[1][1], 1.0f / 2.0f);
    // The box is symmetric about the axis, so it needs no shift.
    EXPECT_EQ(orthographic[3][0], 0.0f);
    EXPECT_EQ(orthographic[3][1], 0.0f);
    // Culling still uses the perspective volume, not the orthographic box.
    expectSameFrustum(camera.getFrustum(), perspectiveVolume);

    // The setters keep the mode.
    camera.setFov(0.5f);
    camera.setAspectRatio(2.0f);
    camera.setNearPlane(1.0f);
    camera.setFarPlane(100.0f);
    EXPECT_TRUE(camera.isOrthographic());
    EXPECT_FLOAT_EQ(camera.getProjectionMatrix()[0][0], 1.0f / 4.0f);

    // Passes the camera its own values, so nothing but the mode can change.
    camera.lookAt(camera.getPosition(), camera.getTarget(), camera.getUp());
    EXPECT_FALSE(camera.isOrthographic());
    // The values set during the orthographic phase were kept and now shape the perspective matrix.
    EXPECT_EQ(camera.getProjectionMatrix(), perspective(0.5f, 2.0f, 1.0f, 100.0f));
}

TEST(Camera, TheOrthographicBoxMapsOntoTheClipCube)
{
    Camera camera = cameraAlongMinusZ();
    camera.setFarPlane(5.0f);
    // Off centre and with unequal sides, so exchanged bounds or a missing shift would show. With
    // near 1 and far 5 the middle of the box is (1, 2, -3), which must land on the origin.
    camera.setOrthographic(-1.0f, 3.0f, -2.0f, 6.0f);

    expectNear(toDevice(camera, glm::vec3(-1.0f, -2.0f, -1.0f)), glm::vec3(-1.0f), 1e-6f);
    expectNear(toDevice(camera, glm::vec3(3.0f, 6.0f, -5.0f)), glm::vec3(1.0f), 1e-6f);
    expectNear(toDevice(camera, glm::vec3(1.0f, 2.0f, -3.0f)), glm::vec3(0.0f), 1e-6f);
}

TEST(Camera, ResetsRestoreTheDefaultsInPerspective)
{
    struct Case
    {
        const char* name;
        std::function<void(Camera&)> reset;
        // 1024 / 768 = 1.3333334. A height of 0 or less counts as 1, so 800 x -5 gives 800. For 0
        // x 0 the ratio is 1 and not 0, which would make the projection unusable.
        float aspect;
    };
    const Case cases[] = {
        {"without a size", [](Camera& c) { c.resetToDefaults(); }, 1.0f},
        {"1024 x 768", [](Camera& c) { c.resetToDefaults(1024, 768); }, 1.3333334f},
        // A minimised window: the height counts as 1.
        {"1024 x 0", [](Camera& c) { c.resetToDefaults(1024, 0); }, 1024.0f},
        {"0 x 0", [](Camera& c) { c.resetToDefaults(0, 0); }, 1.0f},
        {"800 x -5", [](Camera& c) { c.resetToDefaults(800, -5); }, 800.0f},
    };
    const Camera fresh;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Camera camera;
        // From here on every value that a reset has to restore is moved off its default, the mode
        // last, because lookAt would end it.
        camera.lookAt(glm::vec3(1.0f, 2.0f, 3.0f), glm::vec3(0.0f, 0.0f, -4.0f), glm::vec3(0.0f, 0.0f, 1.0f));
        camera.setFov(0.3f);
        camera.setNearPlane(2.0f);
        camera.setFarPlane(30.0f);
        camera.setOrthographic(-1.0f, 1.0f, -1.0f, 1.0f);

        c.reset(camera);

        EXPECT_EQ(camera.getAspectRatio(), c.aspect);
        EXPECT_EQ(camera.getPosition(), fresh.getPosition());
        EXPECT_EQ(camera.getTarget(), fresh.getTarget());
        EXPECT_EQ(camera.getUp(), fresh.getUp());
        EXPECT_EQ(camera.getDirection(), fresh.getDirection());
        EXPECT_EQ(camera.getFov(), fresh.getFov());
        EXPECT_EQ(camera.getNearPlane(), fresh.getNearPlane());
        EXPECT_EQ(camera.getFarPlane(), fresh.getFarPlane());
        EXPECT_FALSE(camera.isOrthographic());
        expectSameFrustum(camera.getFrustum(), frustumOf(camera));
        // The aspect ratios from degenerate window sizes must not leave infinities or NaN in the
        // matrices.
        EXPECT_TRUE(allElementsFinite(camera.getViewMatrix()));
        EXPECT_TRUE(allElementsFinite(camera.getProjectionMatrix()));
    }
}

TEST(Camera, UnProjectUndoesProject)
{
    const Camera camera;
    const glm::vec2 screen(1280.0f, 720.0f);
    const glm::vec3 points[] = {glm::vec3(0.0f),
                                glm::vec3(1.0f, 2.0f, 3.0f),
                                glm::vec3(-5.0f, 0.0f, 4.0f),
                                glm::vec3(20.0f, -10.0f, -30.0f),
                                glm::vec3(9.0f, 4.5f, 13.0f),
                                glm::vec3(-60.0f, -30.0f, -90.0f)};
    for (const glm::vec3& point : points)
    {
        SCOPED_TRACE(testing::Message() << point.x << ", " << point.y << ", " << point.z);
        const glm::vec3 window = camera.project(point, screen);
        // Keeps the test honest: the point lies before the far plane, where the depth can be
        // turned back into a distance.
        ASSERT_LT(window.z, 1.0f);
        const glm::vec3 back = camera.unProject(window, screen);
        // Window depth resolves distant points more coarsely, so the tolerance grows with the
        // distance from the origin: 0.001 near it, about 0.11 for the last point.
        const float tolerance = 1e-3f * std::max(1.0f, glm::length(point));
        expectNear(back, point, tolerance);
    }
}

TEST(Camera, ProjectToScreenPlacesPointsOffScreenOnTheBorder)
{
    const Camera camera = cameraAlongMinusZ();
    // Goes backwards from a window position to a world point, so that each case can be stated in
    // pixels and depth.
    const auto at = [&camera](float x, float y, float depth)
    { return camera.unProject(glm::vec3(x, y, depth), hundredByHundred); };

    struct Case
    {
        const char* name;
        glm::vec3 point;
        // A point off the screen is moved along the line from the centre until it meets the
        // border: (150, 60) is (100, 10) from the centre (50, 50), halved to (50, 5), hence (100,
        // 55). At a depth above 1 the offset is also mirrored, to (-50, -5), hence (0, 45). Behind
        // the eye the projection has already mirrored it, so the two cancel and a point to the
        // right ends at the right border.
        glm::vec2 placed;
        bool onScreen;
    };
    // Depth 1.05 lies beyond the far plane in front of the eye, 1.5 behind
    // the eye.
    const Case cases[] = {
        {"on screen", at(30.0f, 70.0f, 0.5f), {30.0f, 70.0f}, true},
        {"right of the screen", at(150.0f, 60.0f, 0.5f), {100.0f, 55.0f}, false},
        {"left of the screen", at(-20.0f, 50.0f, 0.5f), {0.0f, 50.0f}, false},
        {"above the screen", at(50.0f, -40.0f, 0.5f), {50.0f, 0.0f}, false},
        {"below the screen", at(50.0f, 200.0f, 0.5f), {50.0f, 100.0f}, false},
        {"beyond the far plane", at(150.0f, 60.0f, 1.05f), {0.0f, 45.0f}, false},
        {"behind the eye", at(150.0f, 60.0f, 1.5f), {0.0f, 45.0f}, false},
        {"behind the eye and to its right", {3.0f, 0.0f, 5.0f}, {100.0f, 50.0f}, false},
        {"behind the eye on its axis", {0.0f, 0.0f, 5.0f}, {50.0f, 50.0f}, false},
        {"on the eye", {0.0f, 0.0f, 0.0f}, {50.0f, 50.0f}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        glm::vec2 placed(-1.0f);
        // Starts at the opposite of the expected answer, so an output that is never written fails
        // the case.
        bool onScreen = !c.onScreen;
        bool withinFarPlane = false;

        camera.projectToScreen(c.point, hundredByHundred, placed, onScreen, withinFarPlane);

        EXPECT_EQ(onScreen, c.onScreen);
        EXPECT_NEAR(placed.x, c.placed.x, 1e-2f);
        EXPECT_NEAR(placed.y, c.placed.y, 1e-2f);
    }
}

TEST(Camera, ProjectToScreenCountsTheBorderAndNotDepthOne)
{
    // Orthographic, so the window coordinates come out exact.
    Camera camera = cameraAlongMinusZ();
    // With near 1 and far 3, a point at z = -2 lies at depth 0.5 and one at z = -3 at exactly 1.
    camera.setFarPlane(3.0f);
    camera.setOrthographic(-1.0f, 1.0f, -1.0f, 1.0f);

    struct Case
    {
        const char* name;
        glm::vec3 point;
        bool onScreen;
    };
    // The box is 2 wide on 100 pixels, so x = 1 lands on pixel 100, which still counts, and x =
    // 1.01 on 100.5, which does not.
    const Case cases[] = {
        {"on the right edge", {1.0f, 0.0f, -2.0f}, true},
        {"on the top left corner", {-1.0f, 1.0f, -2.0f}, true},
        {"on the bottom right corner", {1.0f, -1.0f, -2.0f}, true},
        {"just right of the screen", {1.01f, 0.0f, -2.0f}, false},
        {"on the far plane, depth 1", {0.0f, 0.0f, -3.0f}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Confirms the premise of the last case: its depth is exactly 1, and that of the others is
        // not.
        ASSERT_EQ(camera.project(c.point, hundredByHundred).z == 1.0f, c.point.z == -3.0f);
        glm::vec2 placed;
        bool onScreen = !c.onScreen;
        bool withinFarPlane = false;

        camera.projectToScreen(c.point, hundredByHundred, placed, onScreen, withinFarPlane);

        EXPECT_EQ(onScreen, c.onScreen);
    }
}

TEST(Camera, WithinFarPlaneMeasuresTheDistanceFromTheEye)
{
    const Camera camera = cameraAlongMinusZ();

    struct Case
    {
        const char* name;
        glm::vec3 point;
        // Measured as the straight distance to the eye, not as depth. (0, 8, -8) is only 8 deep
        // but sqrt(128) = 11.3 away, beyond the 10 of the far plane. The comparison is strict, so
        // exactly 10 is out.
        bool withinFarPlane;
    };
    const Case cases[] = {
        {"exactly at the far distance", {0.0f, 0.0f, -10.0f}, false},
        {"just nearer", {0.0f, 0.0f, -9.99f}, true},
        // Its depth is above 1, its distance below the far one.
        {"behind the eye", {0.0f, 0.0f, 5.0f}, true},
        {"far off to the side", {0.0f, 8.0f, -8.0f}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        glm::vec2 placed;
        bool onScreen = false;
        bool withinFarPlane = !c.withinFarPlane;

        camera.projectToScreen(c.point, hundredByHundred, placed, onScreen, withinFarPlane);

        EXPECT_EQ(withinFarPlane, c.withinFarPlane);
    }
}

// Points, spheres and boxes are tested against the camera's frustum; a box is first placed by the
// matrix passed with it.
TEST(Camera, IsVisibleAsksTheFrustum)
{
    const Camera camera;
    // Ten units further along +Z than the eye at (10, 5, 15), and so behind it. A sphere of radius
    // 1 there stays hidden, while one of radius 12 reaches past the eye.
    const glm::vec3 behind(10.0f, 5.0f, 25.0f);

    EXPECT_TRUE(camera.isVisible(glm::vec3(0.0f)));
    EXPECT_FALSE(camera.isVisible(behind));
    EXPECT_TRUE(camera.isVisible(Sphere(glm::vec3(0.0f), 1.0f)));
    // Reaching from behind across the eye.
    EXPECT_TRUE(camera.isVisible(Sphere(behind, 12.0f)));
    EXPECT_FALSE(camera.isVisible(Sphere(behind, 1.0f)));
    EXPECT_TRUE(camera.isVisible(Box(glm::vec3(0.0f), glm::vec3(1.0f)), Matrix()));
    EXPECT_FALSE(camera.isVisible(Box(behind, glm::vec3(1.0f)), Matrix()));
    // The matrix carries the box from behind the eye to the origin, where it is seen.
    EXPECT_TRUE(camera.isVisible(Box(behind, glm::vec3(1.0f)), translate(Matrix(), -behind)));
}

TEST(Camera, APushedCameraComesBackWithItsFrustumAndProjectionMode)
{
    ScopedRendering rendering;
    Camera camera;
    // Looks straight down, so the up vector must lie along another axis: one parallel to the view
    // would leave no sideways direction.
    camera.lookAt(glm::vec3(0.0f, 30.0f, 0.0f), glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, -1.0f));
    camera.setFarPlane(100.0f);
    // Comes after lookAt, which would end the orthographic mode.
    camera.setOrthographic(-8.0f, 8.0f, -6.0f, 6.0f);
    rendering->setCamera(camera);

    rendering->pushCamera();
    // A default camera in perspective, so that a pop that restored only a part would leave visible
    // traces of it.
    rendering->setCamera(Camera());
    rendering->popCamera();

    const Camera& restored = rendering->getCamera();
    EXPECT_TRUE(restored.isOrthographic());
    EXPECT_EQ(restored.getOrthoLeft(), -8.0f);
    EXPECT_EQ(restored.getOrthoRight(), 8.0f);
    EXPECT_EQ(restored.getOrthoBottom(), -6.0f);
    EXPECT_EQ(restored.getOrthoTop(), 6.0f);
    expectSameFrustum(restored.getFrustum(), camera.getFrustum());
    // The matrix that Rendering hands out has to come back too, not only the camera it stores.
    EXPECT_EQ(rendering->getProjectionMatrix(), camera.getProjectionMatrix());
}
