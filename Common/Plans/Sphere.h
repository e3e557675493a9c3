// A sphere by centre and radius, with its tests against points, lines,
// spheres and boxes.
//
// Strictness matters to the callers and is fixed: the tests against points,
// lines and spheres are strict (touching is no hit), isInsideBox is inclusive
// (touching the wall from inside still counts as inside). Line directions are
// normalised with normalizeFast, so a zero direction makes a line test false.
//
// Single precision, plan or world units. A plain value: any thread.
#pragma once

#include "Plans/Box.h"
#include "Utilities/Ray.h"

#include <glm/vec3.hpp>

class Sphere
{
public:
    // Centre (0, 0, 0), radius 0.
    Sphere() = default;
    Sphere(const glm::vec3& center, float radius);
    // The centre is rounded to single precision.
    Sphere(const glm::dvec3& center, float radius);

    bool contains(const glm::vec3& point) const;
    bool intersects(const Sphere& other) const;
    // The infinite line through the point along the direction passes closer
    // to the centre than the radius.
    bool intersectsLine(const glm::vec3& point, const glm::vec3& direction) const;
    bool intersectsLine(const Ray& ray) const;
    // The sphere lies wholly inside the box (position and size only).
    bool isInsideBox(const Box& box) const;

    // How far to move the first sphere away from the second: half the overlap
    // plus one percent of the radius sum, pointing from the second centre to
    // the first (negative when they do not overlap). Zero for equal centres.
    static glm::vec3 separation(const Sphere& first, const Sphere& second);

    glm::vec3 center = glm::vec3(0.0f);
    float radius = 0.0f;
};
