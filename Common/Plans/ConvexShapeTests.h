// Tests between convex block shapes: the separating-axis test with and
// without penetration depth, its sphere variant, a ray clipped against a
// shape, and the pairwise test of two BSP trees.
//
// A shape is a Box of any shape type; its vertices, face normals and edges
// (Box::getVertices, getNormals, getEdges) in its own frame, or moved by a
// Matrix, feed the list-taking tests. Touching shapes count as separated:
// every interval comparison is strict on the side of overlap. Edge cross
// products are normalised with normalizeFast; face normals are taken as given.
//
// Pure functions of their arguments apart from the outputs they fill, single
// precision: any thread (the tree test reads both trees, which must not be
// built or changed meanwhile).
#pragma once

#include "Plans/BspTree.h"

#include <glm/vec3.hpp>
#include <set>
#include <vector>

class Box;
class Matrix;
class Ray;
class Sphere;

// The vertices, face normals and edge directions of one shape.
struct ShapeLists
{
    const glm::vec3* vertices = nullptr;
    unsigned vertexCount = 0;
    const glm::vec3* normals = nullptr;
    unsigned normalCount = 0;
    const glm::vec3* edges = nullptr;
    unsigned edgeCount = 0;

    ShapeLists() = default;
    ShapeLists(const glm::vec3* vertices, unsigned vertexCount, const glm::vec3* normals, unsigned normalCount,
               const glm::vec3* edges, unsigned edgeCount);
    ShapeLists(const std::vector<glm::vec3>& vertices, const std::vector<glm::vec3>& normals,
               const std::vector<glm::vec3>& edges);
    // One buffer holding vertexCount vertices, then normalCount normals, then edgeCount edges.
    ShapeLists(const glm::vec3* buffer, unsigned vertexCount, unsigned normalCount, unsigned edgeCount);
};

// True when no separating axis exists. The axes are A's face normals, B's
// face normals, then the cross product of each edge of A with each edge of B
// (parallel pairs skipped); the test stops at the first axis on which the
// projected vertex intervals do not overlap. With at least one axis, an empty
// vertex list on either side separates; with no axes at all the shapes count
// as overlapping.
bool separatingAxisTest(const ShapeLists& a, const ShapeLists& b);
bool separatingAxisTest(const std::vector<glm::vec3>& verticesA, const std::vector<glm::vec3>& verticesB,
                        const std::vector<glm::vec3>& normalsA, const std::vector<glm::vec3>& normalsB,
                        const std::vector<glm::vec3>& edgesA, const std::vector<glm::vec3>& edgesB);
bool separatingAxisTest(const glm::vec3* verticesA, unsigned vertexCountA, const glm::vec3* verticesB,
                        unsigned vertexCountB, const glm::vec3* normalsA, unsigned normalCountA,
                        const glm::vec3* normalsB, unsigned normalCountB, const glm::vec3* edgesA,
                        unsigned edgeCountA, const glm::vec3* edgesB, unsigned edgeCountB);

// The same axes; on overlap also the axis of least overlap as normal
// (pointing from A's vertex centroid towards B's), that overlap as depth and
// a contact point: the deepest vertex of the other shape for a face axis, the
// midpoint between the two deepest edges for an edge axis. False, with
// outputs of no meaning, when separated or when the least overlap is exactly 0.
bool separatingAxisPenetration(const ShapeLists& a, const ShapeLists& b, glm::vec3& contact, glm::vec3& normal,
                               float& depth);
bool separatingAxisPenetration(const std::vector<glm::vec3>& verticesA, const std::vector<glm::vec3>& verticesB,
                               const std::vector<glm::vec3>& normalsA, const std::vector<glm::vec3>& normalsB,
                               const std::vector<glm::vec3>& edgesA, const std::vector<glm::vec3>& edgesB,
                               glm::vec3& contact, glm::vec3& normal, float& depth);

// Gathers the lists of both shapes (B moved by placementB, and A by
// placementA where given) and runs the tests above.
bool satIntersects(const Box& a, const Box& b, const Matrix& placementB);
bool satIntersects(const Box& a, const Matrix& placementA, const Box& b, const Matrix& placementB);
bool satPenetration(const Box& a, const Box& b, const Matrix& placementB, glm::vec3& contact, glm::vec3& normal,
                    float& depth);
bool satPenetration(const Box& a, const Matrix& placementA, const Box& b, const Matrix& placementB,
                    glm::vec3& contact, glm::vec3& normal, float& depth);

// The vertices against a sphere along each axis (all-zero axes skipped): a
// vertex projects to dot(v, a) / dot(a, a), the sphere to that of its centre
// plus and minus the radius. Separated when the intervals do not overlap
// strictly. No axes: true, depth +infinity. The penetration variant gives the
// axis of least overlap as the normal, turned to point from the vertices'
// centroid towards the sphere, and false for a least overlap of exactly 0.
bool sphereAxisTest(const std::vector<glm::vec3>& vertices, const Sphere& sphere, const std::vector<glm::vec3>& axes);
bool sphereAxisPenetration(const std::vector<glm::vec3>& vertices, const Sphere& sphere,
                           const std::vector<glm::vec3>& axes, glm::vec3& normal, float& depth);
// The shape in its own frame; axes are its face normals followed by its edges.
bool satSphereIntersects(const Box& shape, const Sphere& sphere);
bool satSpherePenetration(const Box& shape, const Sphere& sphere, glm::vec3& normal, float& depth);

// Clips the ray's parameter interval [tMin, tMax] against the face planes of
// the shape placed by m. True when something is left (tMin = tMax counts);
// then entry and exit are the points at the clipped tMin and tMax. A ray
// parallel to a face plane and outside it misses.
bool rayIntersectsShape(const Box& shape, const Matrix& m, const Ray& ray, glm::vec3& entry, glm::vec3& exit,
                        float tMin, float tMax);
bool rayIntersectsShape(const Box& shape, const Matrix& m, const Ray& ray, glm::vec3& entry, float tMin, float tMax);
bool rayIntersectsShape(const Box& shape, const Matrix& m, const Ray& ray, float tMin, float tMax);

// Walks both trees level by level in pairs of cells (B's cells moved by
// placementB into A's frame) that the separating-axis test finds overlapping,
// and collects the entries of every overlapping pair of leaves: A's into
// itemsA, B's into itemsB (both cleared first). True when both sets are
// non-empty. Whole leaves are collected, so the sets may hold entries that
// overlap nothing of the other tree; every pair of entries whose boxes share
// some volume is among them.
template <typename T>
bool bspTreesIntersect(const BspTree<T>& a, const BspTree<T>& b, const Matrix& placementB, std::set<T>& itemsA,
                       std::set<T>& itemsB);
