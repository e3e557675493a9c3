// A mesh in main memory: an array of full vertices and an array of 32-bit
// indices into it. Triangle geometry takes the indices three at a time, the
// front being the side from which the corners run counter-clockwise; line
// geometry takes them two at a time. Every indexed GPU buffer is built from
// one of these by converting each vertex into the buffer's format; nothing
// here touches the GPU, so a buffer built earlier keeps the old geometry
// until it is rebuilt.
//
// The container enforces nothing: that every index names a vertex, and that a
// triangle list has a multiple of three indices, is the duty of whoever fills
// it, and the triangle operations rely on both. No operation throws save the
// allocation failure of a growing array.
//
// Derived vertex data (the block mesh generator's) is held and destroyed
// through a pointer to this class, hence the virtual destructor.
//
// Threads: no lock; one thread at a time (worker jobs edit data of their own).
#pragma once

#include "FullVertex.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

class Box;

class VertexData
{
public:
    std::vector<FullVertex> vertices;
    std::vector<uint32_t> indices;

    VertexData() = default;
    VertexData(const VertexData&) = default;
    VertexData(VertexData&&) = default;
    VertexData& operator=(const VertexData&) = default;
    VertexData& operator=(VertexData&&) = default;
    virtual ~VertexData() = default;

    // True when both arrays are empty; vertices without indices are not empty.
    bool isEmpty() const;
    // Empties both arrays; their storage stays for the next fill.
    void clear();

    // Positions by Matrix::transformCoord; normals, tangents and bitangents by
    // Matrix::transformNormal, neither renormalised nor by the inverse
    // transpose: a scaling matrix scales them too.
    void transform(const Matrix& m);
    // Adds the offset to every position.
    void translate(const glm::vec3& offset);
    void translate(float x, float y, float z);
    // Multiplies every position (per component for the vector); normals stay.
    void scale(float factor);
    void scale(const glm::vec3& factors);

    // Swaps the first two indices of every triangle: (a, b, c) becomes
    // (b, a, c), which faces the other way. Twice restores the data.
    void flipTriangles();

    // Each writes the field of the same name of every vertex.
    void setIndex(uint32_t value);
    void setSecondIndex(uint32_t value);
    void setColor(Color color);
    void setMatrix(const Matrix& m);
    // Replaces (does not multiply) every alpha byte by Color::setAlpha.
    void setAlpha(float alpha);

    // Tangent and bitangent of every vertex from the triangles, with texture
    // directions projected from the positions by the face number in `index`
    // (0, 1: (z, y); 2, 3: (x, z); 4, 5: (x, y); other values: none) rather
    // than from the stored texcoord. A triangle without texture extent yields
    // no tangent: vertices without a usable sum, and vertices of no triangle,
    // get (0, 0, 0) for both. The bitangent points against growing t (on the
    // +X face of a cube: tangent (0, 0, 1), bitangent (0, -1, 0)).
    void calculateTangents();

    // The axis-aligned bounds of the positions as a box of type 0 with the
    // default directions; all zero without vertices.
    Box getBoundingBox() const;

    // Adds the other's vertices, then its indices shifted by the vertex count
    // before the call; the indices already here stay. Appending data to itself
    // doubles it.
    void append(const VertexData& other);
};
