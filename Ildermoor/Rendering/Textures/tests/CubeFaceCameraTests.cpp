/*
 * Checks the camera of each cube face against GL's cube-map lookup: a direction projected through
 * the camera's matrices must land where GL would sample that face. A table holds the expected
 * axis, up vector and lookup formula by face index, and a second test covers the indices next to
 * the valid range.
 */
#include "Ildermoor/Rendering/tests/GeometryTesting.h"
#include "Ildermoor/Rendering/Textures/CubeFaceCamera.h"

#include <functional>
#include <glm/common.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace
{

// The cameras stand at the origin, so a direction can be passed as the point; the divide by w
// makes its length irrelevant.
glm::vec2 cubeFaceDevicePosition(const Camera& camera, const glm::vec3& point)
{
    const glm::vec4 clip =
        glm::mat4(camera.getProjectionMatrix()) * glm::mat4(camera.getViewMatrix()) * glm::vec4(point, 1.0f);
    return glm::vec2(clip) / clip.w;
}

} // namespace

TEST(CubeFaceCamera, EachFaceSeesWhatGLSamplesFromThatFace)
{
    // GL's cube-map selection: a direction whose major axis is the face's
    // reads the face at s = (sc / |ma| + 1) / 2, t = (tc / |ma| + 1) / 2; a
    // frame buffer's row 0 (device y = -1) is the face's row t = 0.
    struct Case
    {
        glm::vec3 target;
        glm::vec3 up;
        // Left in the range -1 to 1, without the step to s and t, so that it compares directly
        // with device coordinates.
        std::function<glm::vec2(const glm::vec3&)> faceCoordinates; // (sc, tc) / |ma|
    };
    const Case cases[] = {
        {{1, 0, 0}, {0, -1, 0}, [](const glm::vec3& r) { return glm::vec2(-r.z, -r.y) / r.x; }},
        {{-1, 0, 0}, {0, -1, 0}, [](const glm::vec3& r) { return glm::vec2(r.z, -r.y) / -r.x; }},
        {{0, 1, 0}, {0, 0, 1}, [](const glm::vec3& r) { return glm::vec2(r.x, r.z) / r.y; }},
        {{0, -1, 0}, {0, 0, -1}, [](const glm::vec3& r) { return glm::vec2(r.x, -r.z) / -r.y; }},
        {{0, 0, 1}, {0, -1, 0}, [](const glm::vec3& r) { return glm::vec2(r.x, -r.y) / r.z; }},
        {{0, 0, -1}, {0, -1, 0}, [](const glm::vec3& r) { return glm::vec2(-r.x, -r.y) / -r.z; }},
    };
    for (int face = 0; face < 6; ++face)
    {
        SCOPED_TRACE(face);
        const Case& c = cases[face];

        const Camera camera = createCubeFaceCamera(face);

        expectNear(camera.getPosition(), glm::vec3(0.0f), 0.0f);
        expectNear(camera.getTarget(), c.target, 0.0f);
        expectNear(camera.getUp(), c.up, 0.0f);
        EXPECT_EQ(camera.getAspectRatio(), 1.0f);
        // A quarter turn in radians: a direction 45 degrees off the axis lands on the face's edge,
        // at device coordinate 1.
        EXPECT_EQ(camera.getFov(), 1.570795f);
        EXPECT_EQ(camera.getNearPlane(), 0.01f);
        EXPECT_EQ(camera.getFarPlane(), Camera().getFarPlane());
        EXPECT_FALSE(camera.isOrthographic());
        // Off-centre directions with the face's axis as the major one.
        const glm::vec3 offAxis = glm::vec3(0.3f, -0.6f, 0.45f) * (glm::vec3(1.0f) - glm::abs(c.target));
        // For face 0 offAxis is (0, -0.6, 0.45), so the first direction (1, -0.6, 0.45) expects
        // (-0.45, 0.6) and the second (1, 0.3, -0.225) expects (0.225, -0.3). Unequal sizes and
        // signs expose swapped or mirrored axes.
        for (const glm::vec3& direction : {c.target + offAxis, c.target - offAxis * 0.5f})
        {
            const glm::vec2 expected = c.faceCoordinates(direction);
            const glm::vec2 seen = cubeFaceDevicePosition(camera, direction);
            EXPECT_NEAR(seen.x, expected.x, 1e-4f);
            EXPECT_NEAR(seen.y, expected.y, 1e-4f);
        }
    }
}

TEST(CubeFaceCamera, AFaceOutsideZeroToFiveIsRefused)
{
    for (int face : {-1, 6})
        EXPECT_THAT([face] { createCubeFaceCamera(face); },
                    testing::ThrowsMessage<std::invalid_argument>(
                        testing::StrEq("Invalid cube face: " + std::to_string(face))));
}
