/*
 * Keeps the viewpoint and lens values and derives both matrices from them on request, so the
 * setters may come in any order. Only the view direction is worked out ahead, by lookAt.
 */
#include "Camera.h"

#include "Utilities/Transforms.h"
#include "Utilities/VectorMath.h"

void Camera::lookAt(const glm::vec3& position, const glm::vec3& target, const glm::vec3& up)
{
    this->position = position;
    this->target = target;
    this->up = up;
    direction = normalizeOrZero(target - position);
}

void Camera::setAspectRatio(float aspect)
{
    this->aspect = aspect;
}

void Camera::setFov(float radians)
{
    fov = radians;
}

void Camera::setNearPlane(float distance)
{
    nearPlane = distance;
}

Matrix Camera::getViewMatrix() const
{
    return ::lookAt(position, target, up);
}

Matrix Camera::getProjectionMatrix() const
{
    return perspective(fov, aspect, nearPlane, farPlane);
}
