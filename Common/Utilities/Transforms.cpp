/*
 * Builds transforms from axes and positions, and chains them by multiplication. The modifiers
 * build a transform of their own and return m times it, which in this order applies m first.
 * Rotations, scalings and mirrors are assembled through fromAxes, while lookAt and perspective
 * write the elements themselves.
 */
#include "Transforms.h"

#include "VectorMath.h"

#include <cmath>
#include <glm/geometric.hpp>

static Matrix fromAxes(const glm::vec3& right, const glm::vec3& up, const glm::vec3& look)
{
    Matrix m;
    m.setRight(right);
    m.setUp(up);
    m.setLook(look);
    return m;
}

Matrix MatrixLookUp(const glm::vec3& look, const glm::vec3& up)
{
    // right may stay unnormalised for the second product, as only its direction matters there.
    // Look (0,0,1) and up (0,1,0) give right (1,0,0) and up (0,1,0) again.
    const glm::vec3 right = glm::cross(up, look);
    return fromAxes(normalizeOrZero(right), normalizeOrZero(glm::cross(look, right)), normalizeOrZero(look));
}

Matrix MatrixLookUpRight(const glm::vec3& look, const glm::vec3& up, const glm::vec3& right)
{
    return fromAxes(normalizeOrZero(right), normalizeOrZero(up), normalizeOrZero(look));
}

Matrix MatrixLookUpPosition(const glm::vec3& look, const glm::vec3& up, const glm::vec3& position)
{
    Matrix m = MatrixLookUp(look, up);
    m.setPosition(position);
    return m;
}

Matrix toMatrix(const glm::quat& q)
{
    // The formula expects a quaternion of length 1. With z = w = 0.7071 the right axis becomes
    // (0,1,0), a quarter turn about z.
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    return fromAxes(glm::vec3(1 - 2 * (y * y + z * z), 2 * (x * y + w * z), 2 * (x * z - w * y)),
                    glm::vec3(2 * (x * y - w * z), 1 - 2 * (x * x + z * z), 2 * (y * z + w * x)),
                    glm::vec3(2 * (x * z + w * y), 2 * (y * z - w * x), 1 - 2 * (x * x + y * y)));
}

// Divides by the length in every case: a zero vector becomes non-finite.
static glm::vec3 normalizeUnchecked(const glm::vec3& v)
{
    return v / glm::length(v);
}

Matrix lookAt(const glm::vec3& eye, const glm::vec3& center, const glm::vec3& up)
{
    const glm::vec3 f = normalizeUnchecked(center - eye);
    const glm::vec3 s = normalizeUnchecked(glm::cross(f, up));
    // s and f are perpendicular unit vectors, so u already has length 1.
    const glm::vec3 u = glm::cross(s, f);
    Matrix m;
    // s, u and -f lie across the axes, which inverts the camera's rotation, and m[3] brings eye to
    // the origin. From eye (0,0,5) towards the origin, f is (0,0,-1) and the center lands at z =
    // -5.
    m[0] = glm::vec4(s.x, u.x, -f.x, 0.0f);
    m[1] = glm::vec4(s.y, u.y, -f.y, 0.0f);
    m[2] = glm::vec4(s.z, u.z, -f.z, 0.0f);
    m[3] = glm::vec4(-glm::dot(s, eye), -glm::dot(u, eye), glm::dot(f, eye), 1.0f);
    return m;
}

Matrix perspective(float fovy, float aspect, float zNear, float zFar)
{
    const float t = std::tan(fovy / 2.0f);
    // Starts from zeros because element 15 must be 0: m[2][3] then makes clip w equal to -z. With
    // zNear 1 and zFar 3, m[2][2] is -2 and m[3][2] is -3, so z = -1 gets depth -1 and z = -3 gets
    // 3 / 3 = 1. Equal zNear and zFar would divide by zero.
    Matrix m(glm::mat4(0.0f));
    m[0][0] = 1.0f / (aspect * t);
    m[1][1] = 1.0f / t;
    m[2][2] = (zFar + zNear) / (zNear - zFar);
    m[2][3] = -1.0f;
    m[3][2] = 2.0f * zFar * zNear / (zNear - zFar);
    return m;
}

Matrix translate(const Matrix& m, const glm::vec3& offset)
{
    Matrix translation;
    translation.setPosition(offset);
    return m * translation;
}

Matrix rotate(const Matrix& m, float angle, const glm::vec3& axis)
{
    const glm::vec3 n = normalizeUnchecked(axis);
    const float x = n.x, y = n.y, z = n.z;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float k = 1.0f - c;
    // The images of the three coordinate axes. A quarter turn about z has c = 0, s = 1 and k = 1,
    // so right is (0,1,0) and up is (-1,0,0).
    const Matrix rotation = fromAxes(glm::vec3(c + k * x * x, k * x * y + s * z, k * x * z - s * y),
                                     glm::vec3(k * x * y - s * z, c + k * y * y, k * y * z + s * x),
                                     glm::vec3(k * x * z + s * y, k * y * z - s * x, c + k * z * z));
    return m * rotation;
}

Matrix scale(const Matrix& m, const glm::vec3& factors)
{
    const Matrix scaling = fromAxes(glm::vec3(factors.x, 0, 0), glm::vec3(0, factors.y, 0), glm::vec3(0, 0, factors.z));
    return m * scaling;
}

Matrix rotateYawPitchRoll(const Matrix& m, float yaw, float pitch, float roll)
{
    // Each call adds its turn after the earlier ones, so swapping the lines changes the result.
    const Matrix rolled = rotate(m, roll, glm::vec3(0, 0, 1));
    const Matrix pitched = rotate(rolled, pitch, glm::vec3(1, 0, 0));
    return rotate(pitched, yaw, glm::vec3(0, 1, 0));
}

Matrix reflect(const Matrix& m, const Plane& plane)
{
    const glm::vec3& n = plane.normal;
    Matrix mirror = fromAxes(glm::vec3(1 - 2 * n.x * n.x, -2 * n.x * n.y, -2 * n.x * n.z),
                             glm::vec3(-2 * n.x * n.y, 1 - 2 * n.y * n.y, -2 * n.y * n.z),
                             glm::vec3(-2 * n.x * n.z, -2 * n.y * n.z, 1 - 2 * n.z * n.z));
    // Moves the mirror from the origin to the plane. For normal (0,1,0) and d = -2 the position is
    // (0,4,0), and y = 5 goes to -5 + 4 = -1.
    mirror.setPosition(-2.0f * plane.d * n);
    return m * mirror;
}
