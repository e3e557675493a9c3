/*
 * Holds a viewpoint and answers matrix, culling and screen position queries from it. The matrices
 * are computed when asked for, while the frustum is stored and therefore rebuilt after each change
 * to a value it depends on. Projection to the screen and back goes through the same two matrices,
 * so it follows the orthographic mode; the visibility tests go through the stored frustum instead.
 * Points off the screen are moved to its border, which needs the window coordinates of the
 * projection first.
 */
#include "Camera.h"

#include "Plans/Box.h"
#include "Plans/Sphere.h"
#include "Utilities/ScreenProjection.h"
#include "Utilities/Transforms.h"
#include "Utilities/VectorMath.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec4.hpp>

namespace
{

// A unit vector, or zero for a zero or not-a-number length (a point on the
// eye itself projects to not-a-number coordinates).
glm::vec2 screenDirectionOrZero(const glm::vec2& offset)
{
    const float squaredLength = glm::dot(offset, offset);
    // The negated test also catches not-a-number, for which every comparison is false; a plain
    // test for zero or less would let it reach the division.
    if (!(squaredLength > 0.0f))
        return glm::vec2(0.0f);
    return offset / std::sqrt(squaredLength);
}

glm::vec4 screenViewport(const glm::vec2& screenSize)
{
    return glm::vec4(0.0f, 0.0f, screenSize.x, screenSize.y);
}

// Where the ray from the screen centre towards the window point leaves the
// screen. The circle through the four corners decides which edge it crosses:
// for a unit direction at most one of the four tests holds.
glm::vec2 placeOnScreenBorder(const glm::vec3& windowPoint, const glm::vec2& screenSize)
{
    const glm::vec2 center = screenSize * 0.5f;
    // Half the screen diagonal. For 800 by 600 the centre is (400, 300) and the radius 500:
    // direction (1, 0) reaches (900, 300), passes the right edge, and the factor 400 / 1 brings it
    // back to (800, 300).
    const float cornerRadius = 0.5f * std::sqrt(screenSize.x * screenSize.x + screenSize.y * screenSize.y);
    glm::vec2 direction = screenDirectionOrZero(glm::vec2(windowPoint) - center);
    // Points behind the eye project mirrored through the centre; those beyond
    // the far plane share their depth range and are taken alike.
    if (!(windowPoint.z < 1.0f))
        direction = -direction;

    const glm::vec2 reach = center + cornerRadius * direction;
    // A zero direction keeps the reach at the centre, where no edge test holds, so the centre is
    // returned and nothing is divided by zero.
    float factor = 1.0f;
    if (reach.x < 0.0f)
        factor = -center.x / direction.x;
    else if (reach.x > screenSize.x)
        factor = center.x / direction.x;
    else if (reach.y < 0.0f)
        factor = -center.y / direction.y;
    else if (reach.y > screenSize.y)
        factor = center.y / direction.y;
    return center + factor * direction;
}

} // namespace

Camera::Camera()
{
    updateFrustum();
}

void Camera::resetToDefaults()
{
    // Taking the values from a new camera keeps the defaults in one place, the member
    // initialisers. The frustum is copied ready built; the orthographic bounds keep their old
    // values.
    const Camera defaults;
    target = defaults.target;
    position = defaults.position;
    up = defaults.up;
    direction = defaults.direction;
    aspect = defaults.aspect;
    fov = defaults.fov;
    nearPlane = defaults.nearPlane;
    farPlane = defaults.farPlane;
    frustum = defaults.frustum;
    orthographic = false;
}

void Camera::resetToDefaults(int width, int height)
{
    resetToDefaults();
    // Converted before dividing, as integer division would turn 1280 / 720 into 1. The aspect
    // changes after the reset, so the copied frustum has to be rebuilt.
    aspect = float(std::max(width, 1)) / float(std::max(height, 1));
    updateFrustum();
}

void Camera::lookAt(const glm::vec3& position, const glm::vec3& target, const glm::vec3& up)
{
    this->position = position;
    this->target = target;
    this->up = up;
    direction = normalizeOrZero(target - position);
    updateFrustum();
    orthographic = false;
}

void Camera::setOrthographic(float left, float right, float bottom, float top)
{
    orthographic = true;
    orthoLeft = left;
    orthoRight = right;
    orthoBottom = bottom;
    orthoTop = top;
}

void Camera::setAspectRatio(float aspect)
{
    this->aspect = aspect;
    updateFrustum();
}

void Camera::setFov(float radians)
{
    fov = radians;
    updateFrustum();
}

void Camera::setNearPlane(float distance)
{
    nearPlane = distance;
    updateFrustum();
}

void Camera::setFarPlane(float distance)
{
    farPlane = distance;
    updateFrustum();
}

void Camera::updateFrustum()
{
    frustum.update(fov, aspect, nearPlane, farPlane, position, target, up);
}

Matrix Camera::getViewMatrix() const
{
    return ::lookAt(position, target, up);
}

Matrix Camera::getProjectionMatrix() const
{
    if (orthographic)
        return getOrthographicMatrix();
    return perspective(fov, aspect, nearPlane, farPlane);
}

Matrix Camera::getOrthographicMatrix() const
{
    // The first index is the column, so m[3] holds the offsets. With left 0 and right 800 the
    // scale is 0.0025 and the offset -1, which maps x 0 to -1 and x 800 to +1. Opposite bounds
    // must differ, because their differences are divisors.
    Matrix m(glm::mat4(0.0f));
    m[0][0] = 2.0f / (orthoRight - orthoLeft);
    m[1][1] = 2.0f / (orthoTop - orthoBottom);
    m[2][2] = -2.0f / (farPlane - nearPlane);
    m[3][0] = (orthoLeft + orthoRight) / (orthoLeft - orthoRight);
    m[3][1] = (orthoTop + orthoBottom) / (orthoBottom - orthoTop);
    m[3][2] = (farPlane + nearPlane) / (nearPlane - farPlane);
    m[3][3] = 1.0f;
    return m;
}

bool Camera::isVisible(const Sphere& sphere) const
{
    return frustum.intersectsSphere(sphere.center, sphere.radius) != Frustum::Outside;
}

bool Camera::isVisible(const glm::vec3& point) const
{
    return frustum.contains(point) != Frustum::Outside;
}

bool Camera::isVisible(const Box& box, const Matrix& transform) const
{
    return frustum.intersectsBox(box, transform) != Frustum::Outside;
}

glm::vec3 Camera::project(const glm::vec3& point, const glm::vec2& screenSize) const
{
    // The leading colons pick the free function; without them the name would find this member.
    return ::project(point, getViewMatrix(), getProjectionMatrix(), screenViewport(screenSize));
}

glm::vec3 Camera::unProject(const glm::vec3& windowPoint, const glm::vec2& screenSize) const
{
    return ::unProject(windowPoint, getViewMatrix(), getProjectionMatrix(), screenViewport(screenSize));
}

void Camera::projectToScreen(const glm::vec3& point, const glm::vec2& screenSize, glm::vec2& screenPosition,
                             bool& onScreen, bool& withinFarPlane) const
{
    const glm::vec3 window = project(point, screenSize);
    // A point on the eye gives not-a-number coordinates, fails these comparisons and ends up at
    // the screen centre.
    onScreen =
        window.x >= 0.0f && window.y >= 0.0f && window.x <= screenSize.x && window.y <= screenSize.y && window.z < 1.0f;
    const glm::vec3 fromEye = position - point;
    // Squares are compared to save the root. This is the straight distance to the eye, not the
    // depth, so a point near a screen corner can be in front of the far plane and still count as
    // too far.
    withinFarPlane = farPlane * farPlane > glm::dot(fromEye, fromEye);

    screenPosition = onScreen ? glm::vec2(window) : placeOnScreenBorder(window, screenSize);
}

glm::vec3 Camera::getLeft() const
{
    // With up +Y and the view along -Z the product points to -X, the left side; swapping the
    // operands would give the right.
    return normalizeOrZero(glm::cross(up, target - position));
}
