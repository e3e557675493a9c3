// The shape geometry of Box: vertices, normals, edges, face planes and the
// mirrored orientation, all built from the shape tables.
#include "Box.h"

#include "Plans/ShapeTable.h"
#include "Utilities/Transforms.h"
#include "Utilities/VectorMath.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <stdexcept>

namespace
{

constexpr unsigned maxVertexCount = 8;

// The directions a corner's signs refer to, and the half extent that scales
// a corner offset along the plan axes (after the turn).
class ShapeFrame
{
public:
    ShapeFrame(const Box& box, const ShapeTable& table) : half(box.size * 0.5f)
    {
        // The cubes' corner signs are plan-axis signs, whatever look and up say.
        const Matrix orientation = table.followsPlanAxes ? Matrix() : box.getOrientation();
        right = orientation.getRight();
        up = orientation.getUp();
        look = orientation.getLook();
    }

    glm::vec3 offset(const Corner& corner) const
    {
        return (corner.right * right + corner.up * up + corner.look * look) * half;
    }

    glm::vec3 slantedNormal(const SlantedNormalRecipe& recipe) const
    {
        const glm::vec3 apex = offset(recipe.apex);
        return normalizeOrZero(glm::cross(apex - offset(recipe.first), apex - offset(recipe.second)));
    }

    glm::vec3 slantedEdge(const SlantedEdgeRecipe& recipe) const
    {
        return normalizeOrZero(offset(recipe.to) - offset(recipe.from));
    }

    glm::vec3 right, up, look;

private:
    glm::vec3 half;
};

void writeVertices(const Box& box, const ShapeTable& table, glm::vec3* out)
{
    const ShapeFrame frame(box, table);
    for (const Corner& corner : table.vertices)
        *out++ = box.position + frame.offset(corner);
}

void writePlacedVertices(const Box& box, const ShapeTable& table, glm::vec3* out, const Matrix& m)
{
    if (!table.followsPlanAxes)
    {
        writeVertices(box, table, out);
        for (unsigned i = 0; i < table.vertexCount(); ++i)
            out[i] = m.transformCoord(out[i]);
        return;
    }
    // Cubes are spanned by the matrix's own axes around the placed centre.
    const glm::vec3 center = m.transformCoord(box.position);
    const glm::vec3 half = box.size * 0.5f;
    for (const Corner& corner : table.placedVertices)
    {
        *out++ = center + corner.right * half.x * m.getRight() + corner.up * half.y * m.getUp() +
                 corner.look * half.z * m.getLook();
    }
}

constexpr glm::vec3 planAxes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

// Normals and edges share their first three entries: the shape's look, up and
// right axes (the plan axes x, y, z for the cubes).
template <typename Recipe, typename Slanted>
void writeAxesAndSlanted(const Box& box, const ShapeTable& table, std::span<const Recipe> recipes, Slanted slanted,
                         glm::vec3* out)
{
    if (table.followsPlanAxes)
    {
        std::copy(std::begin(planAxes), std::end(planAxes), out);
        return;
    }
    const ShapeFrame frame(box, table);
    *out++ = frame.look;
    *out++ = frame.up;
    *out++ = frame.right;
    for (const Recipe& recipe : recipes)
        *out++ = (frame.*slanted)(recipe);
}

void writeNormals(const Box& box, const ShapeTable& table, glm::vec3* out)
{
    writeAxesAndSlanted(box, table, table.slantedNormals, &ShapeFrame::slantedNormal, out);
}

void writeEdges(const Box& box, const ShapeTable& table, glm::vec3* out)
{
    writeAxesAndSlanted(box, table, table.slantedEdges, &ShapeFrame::slantedEdge, out);
}

using DirectionWriter = void (*)(const Box&, const ShapeTable&, glm::vec3*);

// Directions turned by m; for the cubes the matrix's look, up and right axes.
void writePlacedDirections(const Box& box, const ShapeTable& table, DirectionWriter write, unsigned count,
                           glm::vec3* out, const Matrix& m)
{
    if (table.followsPlanAxes)
    {
        out[0] = m.getLook();
        out[1] = m.getUp();
        out[2] = m.getRight();
        return;
    }
    write(box, table, out);
    for (unsigned i = 0; i < count; ++i)
        out[i] = m.transformNormal(out[i]);
}

void writePlacedNormals(const Box& box, const ShapeTable& table, glm::vec3* out, const Matrix& m)
{
    writePlacedDirections(box, table, writeNormals, table.normalCount(), out, m);
}

void writePlacedEdges(const Box& box, const ShapeTable& table, glm::vec3* out, const Matrix& m)
{
    writePlacedDirections(box, table, writeEdges, table.edgeCount(), out, m);
}

// Each component differs by less than 0.001, compared in double precision.
bool nearlySamePoint(const glm::vec3& a, const glm::vec3& b)
{
    for (int i = 0; i < 3; ++i)
    {
        if (!(std::abs(double(a[i]) - double(b[i])) < 0.001))
            return false;
    }
    return true;
}

// Every vertex of the first list has a nearly same vertex in the second.
bool sameVertices(const std::vector<glm::vec3>& wanted, const std::vector<glm::vec3>& candidate)
{
    for (const glm::vec3& vertex : wanted)
    {
        const auto matches = [&vertex](const glm::vec3& other) { return nearlySamePoint(vertex, other); };
        if (std::none_of(candidate.begin(), candidate.end(), matches))
            return false;
    }
    return true;
}

// Slanted shapes: the first look/up pair, in the order of Direction::all,
// whose unit shape has the vertices of the mirrored unit shape.
Matrix findMirroredOrientation(const Box& box, Direction axis)
{
    Box shape(glm::vec3(0.0f), glm::vec3(1.0f), box.type, box.look, box.up);
    std::vector<glm::vec3> mirrored;
    shape.getVertices(mirrored);
    const glm::vec3 flip = glm::vec3(1.0f) - 2.0f * axis.getAxis();
    for (glm::vec3& vertex : mirrored)
        vertex *= flip;

    std::vector<glm::vec3> candidate;
    for (const Direction look : Direction::all())
    {
        for (const Direction up : Direction::all())
        {
            if (look.isParallel(up))
                continue;
            const Matrix orientation = MatrixLookUp(look.toVector(), up.toVector());
            shape.setOrientation(orientation);
            shape.getVertices(candidate);
            if (sameVertices(mirrored, candidate))
                return orientation;
        }
    }
    throw std::runtime_error("no mirrored orientation found for ");
}

} // namespace

void Box::getVertices(glm::vec3* out) const
{
    writeVertices(*this, shapeTableOf(type), out);
}

void Box::getVertices(std::vector<glm::vec3>& out) const
{
    out.resize(getVertexCount());
    getVertices(out.data());
}

void Box::getVertices(glm::vec3* out, const Matrix& m) const
{
    writePlacedVertices(*this, shapeTableOf(type), out, m);
}

void Box::getVertices(std::vector<glm::vec3>& out, const Matrix& m) const
{
    out.resize(getVertexCount());
    getVertices(out.data(), m);
}

void Box::getNormals(glm::vec3* out) const
{
    writeNormals(*this, shapeTableOf(type), out);
}

void Box::getNormals(std::vector<glm::vec3>& out) const
{
    out.resize(getNormalCount());
    getNormals(out.data());
}

void Box::getNormals(glm::vec3* out, const Matrix& m) const
{
    writePlacedNormals(*this, shapeTableOf(type), out, m);
}

void Box::getNormals(std::vector<glm::vec3>& out, const Matrix& m) const
{
    out.resize(getNormalCount());
    getNormals(out.data(), m);
}

void Box::getEdges(glm::vec3* out) const
{
    writeEdges(*this, shapeTableOf(type), out);
}

void Box::getEdges(std::vector<glm::vec3>& out) const
{
    out.resize(getEdgeCount());
    getEdges(out.data());
}

void Box::getEdges(glm::vec3* out, const Matrix& m) const
{
    writePlacedEdges(*this, shapeTableOf(type), out, m);
}

void Box::getEdges(std::vector<glm::vec3>& out, const Matrix& m) const
{
    out.resize(getEdgeCount());
    getEdges(out.data(), m);
}

void Box::getShapeData(std::vector<glm::vec3>& out, unsigned& vertexCount, unsigned& normalCount,
                       unsigned& edgeCount) const
{
    const ShapeTable& table = shapeTableOf(type);
    vertexCount = table.vertexCount();
    normalCount = table.normalCount();
    edgeCount = table.edgeCount();
    out.resize(vertexCount + normalCount + edgeCount);
    writeVertices(*this, table, out.data());
    writeNormals(*this, table, out.data() + vertexCount);
    writeEdges(*this, table, out.data() + vertexCount + normalCount);
}

void Box::getShapeData(std::vector<glm::vec3>& out, unsigned& vertexCount, unsigned& normalCount, unsigned& edgeCount,
                       const Matrix& m) const
{
    const ShapeTable& table = shapeTableOf(type);
    vertexCount = table.vertexCount();
    normalCount = table.normalCount();
    edgeCount = table.edgeCount();
    out.resize(vertexCount + normalCount + edgeCount);
    writePlacedVertices(*this, table, out.data(), m);
    writePlacedNormals(*this, table, out.data() + vertexCount, m);
    writePlacedEdges(*this, table, out.data() + vertexCount + normalCount, m);
}

void Box::getPlanes(std::vector<Plane>& out, const Matrix& m) const
{
    out.resize(getPlaneCount());
    getPlanes(out.data(), m);
}

unsigned Box::getPlaneCount() const
{
    return shapeTableOf(type).planeCount();
}

void Box::getPlanes(Plane* out, const Matrix& m) const
{
    const ShapeTable& table = shapeTableOf(type);
    std::array<glm::vec3, maxVertexCount> placed;
    writePlacedVertices(*this, table, placed.data(), m);
    const Matrix orientation = table.followsPlanAxes ? Matrix() : getOrientation();

    Plane* plane = out;
    for (const FaceRecipe& face : table.faces)
    {
        const glm::vec3 normal = m.transformNormal(orientation.transformNormal(face.localNormal));
        *plane++ = Plane(normal, placed[face.through]);
    }
    for (const SlantedFaceRecipe& face : table.slantedFaces)
    {
        const glm::vec3& apex = placed[face.apex];
        const glm::vec3 normal = glm::cross(apex - placed[face.first], apex - placed[face.second]);
        *plane++ = Plane(normalizeOrZero(normal), placed[face.through]);
    }
}

Matrix Box::getMirroredOrientation(const Box& box, Direction axis)
{
    shapeTableOf(box.type);
    const Direction checkedAxis(axis.value);
    switch (box.type)
    {
    case Cube:
        return Matrix();
    case OrientedCube:
    {
        // A half turn about an axis in the mirror plane: the cube's solid is
        // its own mirror image, only its orientation flips. The angle is the
        // one mirroring has always used, a little short of pi.
        const Direction inPlane = checkedAxis.getPerpendiculars().front();
        return box.getOrientation() * ::rotate(Matrix(), 3.14159f, inPlane.getAxis());
    }
    default:
        return findMirroredOrientation(box, checkedAxis);
    }
}
