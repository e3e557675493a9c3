// Elementary geometric tests between boxes, spheres, rays, segments and
// block shapes, each with a fixed strictness that its callers rely on.
//
// A box enters the axis-aligned tests by its position and size only
// (min = position - size / 2, max = position + size / 2), whatever its shape
// type. Directions are normalised with normalizeFast, so a zero direction
// gives NaN, and every comparison with NaN is false.
//
// Pure functions of their arguments, single precision: any thread.
#pragma once

#include "Plans/Box.h"
#include "Plans/Sphere.h"
#include "Utilities/Matrix.h"
#include "Utilities/Ray.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

// On every axis a.max >= b.min (inclusive) and b.max > a.min (strict). Not
// symmetric on purpose: boxes that touch on a face overlap when a's max face
// meets b's min face, and not the other way round.
bool boxesIntersect(const Box& a, const Box& b);

// The squared distance from the sphere's centre to the box is at most the
// squared radius (inclusive: a sphere touching the box from outside hits).
bool sphereIntersectsBox(const Box& box, const Sphere& sphere);

// The segment from ray.origin to ray.origin + ray.direction reaches into the
// sphere: one of its ends lies strictly inside, or its line passes strictly
// closer than the radius and the foot of the perpendicular lies between the
// ends (ends included).
bool intersectsSegment(const Sphere& sphere, const Ray& segment);

// Slab test of the ray's line against the box: true when the line crosses
// the box and its parameter interval [enter, exit] inside the box has
// enter < t1 and exit > t0 (both strict). Only on a hit are the outputs set:
// hit = origin + direction * enter (behind the origin when it starts inside)
// and face = the face nearest that point as a Direction value, 0 "-x" to
// 5 "z", the first of equally near faces winning.
bool rayIntersectsBox(const Box& box, const Ray& ray, glm::vec3& hit, int& face, float t0, float t1);
// The same slab test without the outputs of a hit; on success enter receives
// the parameter where the line enters the box (below t0 when it starts inside).
bool rayEntersBox(const Box& box, const Ray& ray, float t0, float t1, float& enter);

// The number of points inside the shape placed by m: points for which no
// face plane of the shape (Box::getPlanes) has a positive signed distance.
// Points on the surface are inside. Throws as getPlanes does for a bad type.
unsigned countPointsInsideShape(const Box& shape, const Matrix& m, const std::vector<glm::vec3>& points);
// The same, also setting bit i % 32 of word i / 32 of insideMask for each
// inside point i and clearing it for each outside one. The mask grows to hold
// every point; bits beyond the points are left alone.
unsigned countPointsInsideShape(const Box& shape, const Matrix& m, const std::vector<glm::vec3>& points,
                                std::vector<uint32_t>& insideMask);

// The gap between two boxes placed by rigid matrices, approximated by five
// rounds of alternating closest-point projection; 0 for overlapping boxes.
// Boxes are used by centre and size only.
float approximateDistance(const Box& a, const Matrix& placementA, const Box& b, const Matrix& placementB);
// Its square.
float approximateDistance2(const Box& a, const Matrix& placementA, const Box& b, const Matrix& placementB);
