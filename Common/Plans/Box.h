// The volume of one block, or the bounding volume of a whole plan.
//
// An axis-aligned box of the plan's frame (centre `position`, full extent
// `size` along the plan's x, y and z axes) together with a shape type that
// says which part of the box the block fills, and two directions that turn
// the shape inside the box: `look` is the shape's local +z axis, `up` its
// local +y axis, and right = up x look is its local +x axis. Because look and
// up are axis directions, every corner of the shape is a corner of the box.
//
// Types outside 0..5 can only arrive through the raw fields or a raw stream
// read; every operation that interprets the type then throws
// std::runtime_error "unknown SAT shape type: <type>" (except contains, which
// answers false). Look and up are only checked for being perpendicular by
// setOrientation(Direction, Direction).
//
// Lengths are in plan units, angles in radians, single precision throughout.
// A Box is a plain value without shared or cached state: any number of
// threads may read the same box at once (mesh generation does).
#pragma once

#include "Plans/Direction.h"
#include "Utilities/Matrix.h"
#include "Utilities/Plane.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <iosfwd>
#include <vector>

class Box
{
public:
    // Which part of the box a shape fills (the corner sets are those of the
    // shape tables). Plain ints: the `type` field may hold any value.
    enum Type : int32_t
    {
        // The whole box; look and up are ignored.
        Cube = 0,
        // The whole box, oriented by look and up.
        OrientedCube = 1,
        // The half below the slope from the top front edge to the bottom back edge.
        Wedge = 2,
        // The tetrahedron at one bottom front corner.
        TetraCorner = 3,
        // The box without the tetrahedron at one top back corner.
        InnerCorner = 4,
        // The pyramid on the bottom face with its apex at one top front corner.
        PyramidCorner = 5,
    };

    glm::vec3 position = glm::vec3(0.0f);
    glm::vec3 size = glm::vec3(0.0f);
    int32_t type = Cube;
    Direction look;
    Direction up;

    // All zero: a cube of size 0 at the origin, look and up both "-x".
    Box() = default;
    Box(const glm::vec3& position, const glm::vec3& size, int32_t type = Cube, Direction look = {}, Direction up = {});

    // Centre and size from two opposite corners; type, look and up stay. A
    // lower corner above the upper one gives negative size components.
    void setCorners(const glm::vec3& lower, const glm::vec3& upper);
    // The corners of the axis-aligned extent: centre -/+ size / 2.
    glm::vec3 getLower() const { return position - size * 0.5f; }
    glm::vec3 getUpper() const { return position + size * 0.5f; }

    // The volume of the filled part: 1, 1, 1/2, 1/6, 5/6 or 1/3 of the box.
    // Types 3 and 5 throw std::invalid_argument "bad direction type" for an
    // up outside 0..5.
    float volume() const;

    // 8/3/3, 8/3/3, 6/4/4, 4/4/6, 7/4/6 and 5/5/6 for types 0 to 5.
    unsigned getVertexCount() const;
    unsigned getNormalCount() const;
    unsigned getEdgeCount() const;

    // Type 0 always reports look "x" and up "y", whatever is stored.
    Direction getLook() const;
    Direction getUp() const;

    // Columns right, up, look and no translation; the identity for type 0.
    // Parallel look and up give zero right and up columns; a direction outside
    // 0..5 throws std::invalid_argument "Invalid direction type: <value>".
    Matrix getOrientation() const;
    // Look and up snapped from the matrix's look and up columns. Neither checks
    // for parallel directions; the type is not touched.
    void setOrientation(const Matrix& orientation);
    // Throws std::runtime_error "invalid axis configuration" for parallel
    // directions and leaves the box unchanged.
    void setOrientation(Direction look, Direction up);

    // Turns position (about the plan's origin) and size by a quarter turn
    // about the axis of the direction ("x" and "-x" alike): forwards for
    // steps >= 1, backwards for steps < 0; only the sign of steps counts.
    // Size components come out non-negative. Look and up are not turned.
    void rotate(Direction axis, int steps);

    // True when the point lies in the filled part, its surface included.
    // False for a type outside 0..5.
    bool contains(const glm::vec3& point) const;

    // The two halves across the longest axis (ties go to y over x and to z
    // over both): upper covers [centre, max] along that axis, lower
    // [min, centre]. Only their position and size are written; axis receives
    // 0, 1 or 2.
    void split(Box& upper, Box& lower, int& axis) const;

    // Shape geometry for separating-axis tests, ray clipping and mirroring.
    // The forms without a matrix give the lists in the plan frame; the forms
    // with one transform vertices as points and normals and edges as
    // directions. Pointer forms write exactly the type's count (at most 8
    // vertices, 5 normals, 6 edges); vector forms resize to exactly that count.
    // Normals and edges are axes for separating-axis tests: their signs and
    // order carry no meaning there. Slanted ones are (0, 0, 0) for a zero size.
    void getVertices(glm::vec3* out) const;
    void getVertices(std::vector<glm::vec3>& out) const;
    void getVertices(glm::vec3* out, const Matrix& m) const;
    void getVertices(std::vector<glm::vec3>& out, const Matrix& m) const;
    void getNormals(glm::vec3* out) const;
    void getNormals(std::vector<glm::vec3>& out) const;
    void getNormals(glm::vec3* out, const Matrix& m) const;
    void getNormals(std::vector<glm::vec3>& out, const Matrix& m) const;
    void getEdges(glm::vec3* out) const;
    void getEdges(std::vector<glm::vec3>& out) const;
    void getEdges(glm::vec3* out, const Matrix& m) const;
    void getEdges(std::vector<glm::vec3>& out, const Matrix& m) const;
    // Vertices, then normals, then edges in one list, with their counts.
    void getShapeData(std::vector<glm::vec3>& out, unsigned& vertexCount, unsigned& normalCount,
                      unsigned& edgeCount) const;
    void getShapeData(std::vector<glm::vec3>& out, unsigned& vertexCount, unsigned& normalCount, unsigned& edgeCount,
                      const Matrix& m) const;
    // The face planes transformed by m, all normals pointing out of the
    // solid: 6, 6, 5, 4, 7 and 5 planes for types 0 to 5 (getPlaneCount; at
    // most 7).
    void getPlanes(Plane* out, const Matrix& m) const;
    void getPlanes(std::vector<Plane>& out, const Matrix& m) const;
    unsigned getPlaneCount() const;

    // The orientation (no translation) of the box's shape mirrored across the
    // plane perpendicular to the axis of `axis`; feed it to
    // setOrientation(Matrix). Several look/up pairs describe the same solid,
    // and the first pair in the order of Direction::all wins. Throws
    // std::invalid_argument "Invalid direction type: <value>" for an axis
    // outside 0..5, and std::runtime_error "no mirrored orientation found for "
    // when no pair matches (only with parallel look and up).
    static Matrix getMirroredOrientation(const Box& box, Direction axis);

    // Axis-aligned tests (position and size only, whatever the type).
    // True when this box lies strictly inside the other on every axis.
    bool isInside(const Box& other) const;
    // Squared distance from the point to the box (0 inside), optionally with
    // the closest point of the box.
    static float distance2To(const glm::vec3& point, const Box& box);
    static float distance2To(const glm::vec3& point, const Box& box, glm::vec3& closest);
    static float distanceTo(const glm::vec3& point, const Box& box);
    static float distanceTo(const glm::vec3& point, const Box& box, glm::vec3& closest);
    // The same for a box placed in the world by a rigid matrix; the closest
    // point is given in world space.
    static float distance2To(const glm::vec3& point, const Box& box, const Matrix& placement);
    static float distance2To(const glm::vec3& point, const Box& box, const Matrix& placement, glm::vec3& closest);
    static float distanceTo(const glm::vec3& point, const Box& box, const Matrix& placement);
    static float distanceTo(const glm::vec3& point, const Box& box, const Matrix& placement, glm::vec3& closest);
};

// "Box position: (x, y, z), size: (x, y, z)" with six significant digits,
// whatever the target's formatting; type and orientation are not written.
std::ostream& operator<<(std::ostream& stream, const Box& box);
