#include "Ildermoor/Rendering/Camera.h"

#include <cmath>
#include <gtest/gtest.h>

namespace
{

// Where the matrices put a world point, in normalised device coordinates.
glm::vec3 toDevice(const Camera& camera, const glm::vec3& point)
{
    const glm::vec4 clip =
        glm::mat4(camera.getProjectionMatrix()) * glm::mat4(camera.getViewMatrix()) * glm::vec4(point, 1.0f);
    return glm::vec3(clip) / clip.w;
}

} // namespace

TEST(Camera, ADefaultCameraLooksFromItsPositionAtTheOrigin)
{
    const Camera camera;
    EXPECT_EQ(camera.getPosition(), glm::vec3(10.0f, 5.0f, 15.0f));
    EXPECT_EQ(camera.getTarget(), glm::vec3(0.0f));
    EXPECT_EQ(camera.getUp(), glm::vec3(0.0f, 1.0f, 0.0f));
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

TEST(Camera, TheAspectRatioAndFieldOfViewScaleTheProjection)
{
    Camera camera;
    camera.setFov(1.5f);
    camera.setAspectRatio(2.0f);

    const Matrix projection = camera.getProjectionMatrix();

    EXPECT_FLOAT_EQ(projection[1][1], 1.0f / std::tan(0.75f));
    EXPECT_FLOAT_EQ(projection[0][0], projection[1][1] / 2.0f);
    EXPECT_EQ(projection[2][3], -1.0f);
}

TEST(Camera, LookAtStoresTheVectorsAndTheNormalisedDirection)
{
    Camera camera;
    camera.lookAt(glm::vec3(1.0f, 1.0f, 1.0f), glm::vec3(1.0f, 1.0f, -3.0f), glm::vec3(0.0f, 2.0f, 0.0f));
    EXPECT_EQ(camera.getDirection(), glm::vec3(0.0f, 0.0f, -1.0f));
    EXPECT_EQ(camera.getUp(), glm::vec3(0.0f, 2.0f, 0.0f));

    camera.lookAt(glm::vec3(1.0f), glm::vec3(1.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(camera.getDirection(), glm::vec3(0.0f));
}
