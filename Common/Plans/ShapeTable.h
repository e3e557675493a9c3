// The corner sets of the six block shapes and the recipes that build their
// normals, edges and face planes from those corners. Box's geometry
// functions read these tables; nothing else needs them.
//
// A corner (r, u, l) names one corner of the box in the shape's local frame:
// each of right, up and look is +1 or -1. Its offset from the centre is
// o = (r * right + u * up + l * look) * size / 2, per plan axis. For the two
// cube types the corners are plan-axis signs instead, since their geometry
// ignores the orientation.
//
// The tables are constant data: any thread.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <span>

struct Corner
{
    float right, up, look;
};

// N((o(apex) - o(first)) x (o(apex) - o(second))): a normal of a slanted face.
struct SlantedNormalRecipe
{
    Corner apex, first, second;
};

// N(o(to) - o(from)): the direction of a slanted edge.
struct SlantedEdgeRecipe
{
    Corner to, from;
};

// A face along the box: the local outward normal, turned by the orientation
// (cubes: not) and the placing matrix, through one of the placed vertices.
struct FaceRecipe
{
    glm::vec3 localNormal;
    unsigned through;
};

// A slanted face: N((W[apex] - W[first]) x (W[apex] - W[second])) through
// W[through], W being the placed vertices; the cross product points outwards.
struct SlantedFaceRecipe
{
    unsigned apex, first, second, through;
};

struct ShapeTable
{
    // Types 0 and 1: vertices, normals, edges and planes follow the plan axes
    // (or the placing matrix's axes), never look and up.
    bool followsPlanAxes;
    // The vertex order of the lists without a matrix.
    std::span<const Corner> vertices;
    // The vertex order of the lists with a matrix (differs for the cubes).
    std::span<const Corner> placedVertices;
    std::span<const SlantedNormalRecipe> slantedNormals;
    std::span<const SlantedEdgeRecipe> slantedEdges;
    // Faces first, then slanted faces, in the order of the plane list.
    std::span<const FaceRecipe> faces;
    std::span<const SlantedFaceRecipe> slantedFaces;

    unsigned vertexCount() const { return unsigned(vertices.size()); }
    // Three axis-aligned normals and edges, plus the slanted ones.
    unsigned normalCount() const { return 3 + unsigned(slantedNormals.size()); }
    unsigned edgeCount() const { return 3 + unsigned(slantedEdges.size()); }
    unsigned planeCount() const { return unsigned(faces.size() + slantedFaces.size()); }
};

// Throws std::runtime_error "unknown SAT shape type: <type>" for a type
// outside 0..5.
const ShapeTable& shapeTableOf(int32_t type);
// The same check alone.
void checkShapeType(int32_t type);
