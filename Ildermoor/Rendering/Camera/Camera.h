// A viewpoint: eye position, the point looked at and an up vector, with a
// perspective projection (vertical field of view in radians, aspect ratio
// width over height, near and far distance in world units) or, on request,
// an orthographic box; and the frustum of the perspective volume for culling.
//
// A default camera stands at (10, 5, 15) looking at the origin with up +Y,
// aspect 1, field of view 1.0471967 (about 60 degrees), near plane 0.25 and
// far plane 2000. Matrices are right-handed: the view looks along its -Z
// axis, the projection maps depth from -1 at the near plane to +1 at the far
// one.
//
// Every call that changes the eye, target, up, field of view, aspect, near or
// far distance rebuilds the direction and the frustum at once. The frustum
// always describes the perspective volume, also while the projection is
// orthographic. setOrthographic switches to the orthographic projection until
// the next lookAt or reset; so an orthographic user calls lookAt first and
// setOrthographic after it each time it moves the camera.
//
// Screen positions are pixels of a screen of the given size, origin at the
// top left, y downwards; depth runs 0 (near plane) to 1 (far plane) and is 1
// or more behind the eye or beyond the far plane.
//
// Nothing throws: degenerate input (target on the eye, up along the view
// line) gives degenerate numbers. A camera is a plain copyable value, its
// frustum and mode included; any thread.
#pragma once

#include "Frustum.h"
#include "Utilities/Matrix.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

class Box;
class Sphere;

class Camera
{
public:
    Camera();
    virtual ~Camera() = default;
    Camera(const Camera&) = default;
    Camera& operator=(const Camera&) = default;

    // Back to the values of a new camera, perspective again.
    void resetToDefaults();
    // The same with the aspect of a screen of that size. A side of 0 or less
    // (a minimised window) counts as 1, so the matrices stay finite.
    void resetToDefaults(int width, int height);

    // Stores the three vectors; the view direction becomes the normalised
    // target - position (zero when they coincide). Perspective again.
    void lookAt(const glm::vec3& position, const glm::vec3& target, const glm::vec3& up);
    // The box in view space; near and far stay the camera's. The frustum is
    // not touched.
    void setOrthographic(float left, float right, float bottom, float top);
    // These keep the projection mode.
    void setAspectRatio(float aspect);
    void setFov(float radians);
    void setNearPlane(float distance);
    void setFarPlane(float distance);

    // Both are computed from the current values on each call.
    Matrix getViewMatrix() const;
    Matrix getProjectionMatrix() const;

    // True unless the frustum answers outside; a box is a plain cuboid of its
    // centre and size placed by the transform.
    bool isVisible(const Sphere& sphere) const;
    bool isVisible(const glm::vec3& point) const;
    bool isVisible(const Box& box, const Matrix& transform) const;

    // The screen position (x, y, depth) of a world point, and back.
    glm::vec3 project(const glm::vec3& point, const glm::vec2& screenSize) const;
    glm::vec3 unProject(const glm::vec3& windowPoint, const glm::vec2& screenSize) const;
    // Where to show an indicator of the point: its screen position when it
    // is on screen (the border included, depth below 1); otherwise the point
    // where the line from the screen centre towards it leaves the screen,
    // mirrored through the centre when it lies behind the eye or beyond the
    // far plane. withinFarPlane tells whether the point is nearer to the eye
    // than the far distance.
    void projectToScreen(const glm::vec3& point, const glm::vec2& screenSize, glm::vec2& screenPosition, bool& onScreen,
                         bool& withinFarPlane) const;

    // The unit vector to the viewer's left; zero when up lies along the view.
    glm::vec3 getLeft() const;

    const glm::vec3& getPosition() const { return position; }
    const glm::vec3& getTarget() const { return target; }
    const glm::vec3& getUp() const { return up; }
    const glm::vec3& getDirection() const { return direction; }
    float getAspectRatio() const { return aspect; }
    float getFov() const { return fov; }
    float getNearPlane() const { return nearPlane; }
    float getFarPlane() const { return farPlane; }
    const Frustum& getFrustum() const { return frustum; }
    bool isOrthographic() const { return orthographic; }
    // The bounds are kept after the mode ends; they mean something only
    // while it is on.
    float getOrthoLeft() const { return orthoLeft; }
    float getOrthoRight() const { return orthoRight; }
    float getOrthoTop() const { return orthoTop; }
    float getOrthoBottom() const { return orthoBottom; }

private:
    void updateFrustum();
    Matrix getOrthographicMatrix() const;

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
    Frustum frustum;
    bool orthographic = false;
    // Zero until set, so copies never read indeterminate values.
    float orthoLeft = 0.0f;
    float orthoRight = 0.0f;
    float orthoTop = 0.0f;
    float orthoBottom = 0.0f;
};
