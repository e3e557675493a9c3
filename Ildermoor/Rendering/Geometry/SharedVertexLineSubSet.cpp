/*
 * Draws single-coloured lines from another mesh's vertex buffer. The constructor checks the
 * source's slot 0 and hands its buffer to upload, which records it in a new vertex array object
 * beside a new index buffer. The inherited vertexBuffer stays 0 throughout, so deleteGLObjects
 * does not delete the borrowed buffer.
 */
#include "SharedVertexLineSubSet.h"

#include "Ildermoor/Rendering/GL/GLCheckedCall.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "IndexedSubSet.h"
#include "Mesh.h"
#include "Vertex.h"
#include "VertexAttributeLocations.h"

#include "Utilities/Logger.h"

#include <cstddef>
#include <glm/vec4.hpp>
#include <ostream>
#include <stdexcept>
#include <utility>

SharedVertexLineSubSet::SharedVertexLineSubSet(std::shared_ptr<const Mesh> source,
                                               const std::vector<uint32_t>& lineIndices, Color color)
    : source(std::move(source)), color(color)
{
    // The member is meant, not the parameter of the same name, which is null after the move.
    const MeshSubSet* solid = this->source ? this->source->getSubSet(0) : nullptr;
    if (solid == nullptr)
        return;
    // The kind matters because upload reads the buffer with Vertex's stride and position offset.
    // Checked before emptiness, so an empty subset of another kind throws too.
    if (dynamic_cast<const IndexedSubSet<Vertex>*>(solid) == nullptr)
        throw std::invalid_argument("the source of shared lines is no IndexedSubSet<Vertex>");
    if (!solid->isEmpty())
        upload(solid->getVertexBuffer(), lineIndices);
}

SharedVertexLineSubSet::~SharedVertexLineSubSet()
{
    if (Rendering::getInstance() != nullptr)
        deleteGLObjects();
}

void SharedVertexLineSubSet::upload(GLuint sharedVertexBuffer, const std::vector<uint32_t>& lineIndices)
{
    GL_CHECK(glGenVertexArrays(1, &vertexArray));
    GL_CHECK(glBindVertexArray(vertexArray));

    GL_CHECK(glBindBuffer(GL_ARRAY_BUFFER, sharedVertexBuffer));
    GL_CHECK(glEnableVertexAttribArray(LOCATION_POSITION));
    // Captures the buffer bound to GL_ARRAY_BUFFER at this call, so the binding above has to come
    // first. With a stride of 48 bytes, it steps over the normal, texcoord and colour of each
    // vertex.
    GL_CHECK(glVertexAttribPointer(LOCATION_POSITION, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                                   reinterpret_cast<const void*>(offsetof(Vertex, position))));

    const GLsizeiptr indexBytes = GLsizeiptr(lineIndices.size() * sizeof(uint32_t));
    Logger::getInstance().getTraceStream(TraceType::GL)
        << "SharedVertexLineSubSet allocating index buffer: " << indexBytes << std::endl;
    GL_CHECK(glGenBuffers(1, &indexBuffer));
    GL_CHECK(glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer));
    GL_CHECK(glBufferData(GL_ELEMENT_ARRAY_BUFFER, indexBytes, lineIndices.data(), GL_STATIC_DRAW));
    // Ends the recording, so that later index buffer bindings leave this object unchanged.
    GL_CHECK(glBindVertexArray(0));

    empty = false;
    numIndices = uint32_t(lineIndices.size());
}

void SharedVertexLineSubSet::render() const
{
    if (isEmpty())
        return;
    const glm::vec4 lineColor = color.toVec4();
    GL_CHECK(glBindVertexArray(vertexArray));
    // With no colour array enabled, the shader reads this constant. It is state of the context,
    // not of the vertex array object, so it has to be set for each draw.
    GL_CHECK(glVertexAttrib4f(LOCATION_COLOR, lineColor.r, lineColor.g, lineColor.b, lineColor.a));
    GL_CHECK(glDrawElements(GL_LINES, GLsizei(numIndices), GL_UNSIGNED_INT, nullptr));
    GL_CHECK(glVertexAttrib4f(LOCATION_COLOR, 0.0f, 0.0f, 0.0f, 1.0f));
}

std::unique_ptr<Mesh> createSharedVertexLineMesh(std::shared_ptr<const Mesh> source,
                                                 const std::vector<uint32_t>& lineIndices, Color color)
{
    auto mesh = std::make_unique<Mesh>();
    auto subset = std::make_unique<SharedVertexLineSubSet>(std::move(source), lineIndices, color);
    mesh->setSubSet(0, subset.get());
    // Released only once the mesh has stored the subset, so that there is an owner at each step.
    subset.release();
    return mesh;
}
