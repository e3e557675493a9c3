// A viewpoint: eye position, the point looked at and an up vector, with a
// perspective projection (vertical field of view in radians, aspect ratio
// width over height, near and far distance in world units).
//
// A default camera stands at (10, 5, 15) looking at the origin with up +Y,
// aspect 1, field of view 1.0471967 (about 60 degrees), near plane 0.25 and
// far plane 2000. Matrices are right-handed: the view looks along its -Z
// axis, the projection maps depth from -1 at the near plane to +1 at the far
// one. A camera is a plain copyable value; any thread.
#pragma once

#include "Utilities/Matrix.h"

#include <glm/vec3.hpp>

class Camera
{
public:
    Camera() = default;
    virtual ~Camera() = default;
    Camera(const Camera&) = default;
    Camera& operator=(const Camera&) = default;

    // Stores the three vectors; the view direction becomes the normalised
    // target - position (zero when they coincide).
    void lookAt(const glm::vec3& position, const glm::vec3& target, const glm::vec3& up);
    void setAspectRatio(float aspect);
    void setFov(float radians);
    void setNearPlane(float distance);

    // Both are computed from the current values on each call.
    Matrix getViewMatrix() const;
    Matrix getProjectionMatrix() const;

    const glm::vec3& getPosition() const { return position; }
    const glm::vec3& getTarget() const { return target; }
    const glm::vec3& getUp() const { return up; }
    const glm::vec3& getDirection() const { return direction; }
    float getAspectRatio() const { return aspect; }
    float getFov() const { return fov; }
    float getNearPlane() const { return nearPlane; }
    float getFarPlane() const { return farPlane; }

private:
    glm::vec3 target = glm::vec3(0.0f);
    glm::vec3 position = glm::vec3(10.0f, 5.0f, 15.0f);
    glm::vec3 up = glm::vec3(0.0f, 1.0f, 0.0f);
    // The unit vector from the default position towards the origin.
    glm::vec3 direction = glm::vec3(-0.5345225f, -0.26726124f, -0.80178374f);
    float aspect = 1.0f;
    // This value, not the float nearest pi / 3.
    float fov = 1.0471967f;
    float nearPlane = 0.25f;
    float farPlane = 2000.0f;
};
