// Builders and modifiers of Matrix transforms. Pure functions, single
// precision, angles in radians.
//
// Every built matrix is affine (elements 3, 7, 11 are 0 and 15 is 1) except
// the perspective projection. "Normalised" below follows normalizeOrZero (a
// zero vector stays zero) unless marked "without a check", where a zero vector
// gives non-finite values; callers pass non-zero vectors there.
#pragma once

#include "Matrix.h"
#include "Plane.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

// Rotation with orthonormal axes: right = cross(up, look), up = cross(look,
// right), look, each normalised; position 0. Look parallel to up gives zero
// right and up axes, never non-finite ones.
Matrix MatrixLookUp(const glm::vec3& look, const glm::vec3& up);
// The three axes normalised each in its own direction, not made orthogonal.
Matrix MatrixLookUpRight(const glm::vec3& look, const glm::vec3& up, const glm::vec3& right);
Matrix MatrixLookUpPosition(const glm::vec3& look, const glm::vec3& up, const glm::vec3& position);

// The rotation of the quaternion as given; it is not normalised.
Matrix toMatrix(const glm::quat& rotation);

// Right-handed view matrix looking from eye to center (normalised without a
// check).
Matrix lookAt(const glm::vec3& eye, const glm::vec3& center, const glm::vec3& up);
// Right-handed perspective projection with clip depth -1..1; element 11 is -1
// and element 15 is 0. fovy is the vertical field of view in radians.
Matrix perspective(float fovy, float aspect, float zNear, float zFar);

// m followed by the translation: the axes stay, offset is added to the position.
Matrix translate(const Matrix& m, const glm::vec3& offset);
// m followed by the rotation about the axis through the origin (axis
// normalised without a check): the position of m turns as well. A positive
// angle turns counter-clockwise when looking against the axis.
Matrix rotate(const Matrix& m, float angle, const glm::vec3& axis);
// m followed by scaling per coordinate: axes and position are scaled.
Matrix scale(const Matrix& m, const glm::vec3& factors);
// Roll about z first, then pitch about x, then yaw about y.
Matrix rotateYawPitchRoll(const Matrix& m, float yaw, float pitch, float roll);
// m followed by the mirror image in the plane (its normal of unit length):
// a point p goes to p - 2 * (dot(normal, p) + d) * normal.
Matrix reflect(const Matrix& m, const Plane& plane);
