/*
 * Turns full vertices into position and colour, uploads them with their indices, and draws them as
 * lines. The constructor and later updates share updateBuffers, which replaces the GL objects as a
 * whole and sets the index count that render draws. createLineMesh wraps such a subset in a mesh
 * of its own.
 */
#include "LineSubSet.h"

#include "ColorVertex.h"
#include "Ildermoor/Rendering/GL/GLCheckedCall.h"
#include "Mesh.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "VertexData.h"

#include "Utilities/Logger.h"

#include <ostream>
#include <vector>

namespace
{

// Keeps order and count, so the indices of the source data stay valid for the converted vertices.
std::vector<ColorVertex> toColorVertices(const std::vector<FullVertex>& vertices)
{
    std::vector<ColorVertex> converted;
    converted.reserve(vertices.size());
    for (const FullVertex& vertex : vertices)
        converted.push_back(ColorVertex{vertex.position, vertex.color.toVec4()});
    return converted;
}

} // namespace

LineSubSet::LineSubSet(const VertexData& data)
{
    updateBuffers(data);
}

LineSubSet::~LineSubSet()
{
    if (Rendering::getInstance() != nullptr)
        deleteGLObjects();
}

void LineSubSet::updateBuffers(const VertexData& data)
{
    if (data.vertices.empty())
        return;
    deleteGLObjects();
    const std::vector<ColorVertex> converted = toColorVertices(data.vertices);

    GL_CHECK(glGenVertexArrays(1, &vertexArray));
    // Bound before the buffers, because the index buffer binding below is stored in whichever
    // vertex array object is current.
    GL_CHECK(glBindVertexArray(vertexArray));

    std::ostream& trace = Logger::getInstance().getTraceStream(TraceType::GL);
    const GLsizeiptr vertexBytes = GLsizeiptr(converted.size() * sizeof(ColorVertex));
    trace << "LineSubSet allocating vertex buffer: " << vertexBytes << std::endl;
    GL_CHECK(glGenBuffers(1, &vertexBuffer));
    GL_CHECK(glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer));
    GL_CHECK(glBufferData(GL_ARRAY_BUFFER, vertexBytes, converted.data(), GL_STATIC_DRAW));

    const GLsizeiptr indexBytes = GLsizeiptr(data.indices.size() * sizeof(uint32_t));
    trace << "LineSubSet allocating index buffer: " << indexBytes << std::endl;
    GL_CHECK(glGenBuffers(1, &indexBuffer));
    GL_CHECK(glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer));
    GL_CHECK(glBufferData(GL_ELEMENT_ARRAY_BUFFER, indexBytes, data.indices.data(), GL_STATIC_DRAW));

    // The vertex array object records the attributes with the bound index buffer.
    ColorVertex::setVertexAttributes();
    // Unbound so that a later index buffer binding elsewhere does not replace the one recorded
    // here.
    GL_CHECK(glBindVertexArray(0));

    // Vertices alone decide this: data with vertices but no indices counts as filled, and render
    // then draws 0 indices.
    empty = false;
    numIndices = uint32_t(data.indices.size());
}

void LineSubSet::render() const
{
    if (isEmpty())
        return;
    GL_CHECK(glBindVertexArray(vertexArray));
    GL_CHECK(glDrawElements(GL_LINES, GLsizei(numIndices), GL_UNSIGNED_INT, nullptr));
}

std::unique_ptr<Mesh> createLineMesh(const VertexData& data)
{
    auto mesh = std::make_unique<Mesh>();
    auto subset = std::make_unique<LineSubSet>(data);
    mesh->setSubSet(0, subset.get());
    // Given up only after setSubSet has stored the pointer, so that a refusal leaves the subset
    // with its unique_ptr.
    subset.release();
    return mesh;
}
