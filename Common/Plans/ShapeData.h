// The separating-axis lists of one block shape, held for as long as the tests
// that read them: its vertices, face normals and edge directions, in its own
// frame or moved by a matrix (Box::getVertices, getNormals, getEdges). Shape
// types above 5 throw as those do. A plain value: any thread.
#pragma once

#include "Plans/Box.h"
#include "Plans/ConvexShapeTests.h"

#include <glm/vec3.hpp>
#include <vector>

struct ShapeData
{
    std::vector<glm::vec3> vertices, normals, edges;

    explicit ShapeData(const Box& shape)
    {
        shape.getVertices(vertices);
        shape.getNormals(normals);
        shape.getEdges(edges);
    }

    ShapeData(const Box& shape, const Matrix& placement)
    {
        shape.getVertices(vertices, placement);
        shape.getNormals(normals, placement);
        shape.getEdges(edges, placement);
    }

    // Points into the lists: valid while this value lives unchanged.
    ShapeLists lists() const { return ShapeLists(vertices, normals, edges); }
};
