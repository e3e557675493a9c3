/*
 * Draws quads from a vertex stream through an index buffer that is filled once, at construction.
 * After that only the number of used indices changes: unlock derives it from the uploaded
 * vertices, and render draws that many. The index pattern is the same for every quad, so new
 * vertex data needs no new indices.
 */
#include "BillboardStream.h"

#include "Ildermoor/Rendering/GL/GLCheckedCall.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/GL/RequireRendering.h"

#include "Utilities/Logger.h"
#include "Utilities/TraceType.h"

#include <algorithm>
#include <cstddef>
#include <ostream>
#include <stdexcept>

BillboardStream::BillboardStream(unsigned int numVertices) : VertexStream<ParticleVertex>(numVertices)
{
    // Checked before the index buffer is created, because the destructor does not run for an
    // object whose constructor throws.
    if (numVertices % 4 != 0)
        throw std::invalid_argument("numVertices must be divisable by 4");
    GL_CHECK(glGenBuffers(1, &indexBuffer));
    // Written in place: a scene makes a dozen streams of 80,000 vertices, and
    // inserting six indices at a time cost each scene noticeably.
    indices.resize(std::size_t(numVertices / 4) * 6);
    uint32_t* quad = indices.data();
    // Eight vertices give twelve indices: 0, 2, 1, 0, 3, 2 for the first quad and 4, 6, 5, 4, 7, 6
    // for the second.
    for (uint32_t first = 0; first < numVertices; first += 4, quad += 6)
    {
        quad[0] = first;
        quad[1] = first + 2;
        quad[2] = first + 1;
        quad[3] = first;
        quad[4] = first + 3;
        quad[5] = first + 2;
    }
    uploadIndices();
}

BillboardStream::~BillboardStream()
{
    if (Rendering::getInstance() != nullptr)
        GL_CHECK(glDeleteBuffers(1, &indexBuffer));
}

void BillboardStream::uploadIndices()
{
    const GLsizeiptr bytes = GLsizeiptr(indices.size() * sizeof(uint32_t));
    Logger::getInstance().getTraceStream(TraceType::GL)
        << "BillboardStream allocating index buffer: " << bytes << std::endl;
    GL_CHECK(glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer));
    GL_CHECK(glBufferData(GL_ELEMENT_ARRAY_BUFFER, bytes, indices.data(), GL_DYNAMIC_DRAW));
}

void BillboardStream::render(GLuint primitiveType)
{
    if (size() == 0)
        return;
    Rendering& rendering = requireRendering("BillboardStream");
    const bool zWriteBefore = rendering.isZWriteEnabled();
    rendering.disableZWrite();
    // Comes before the buffer bindings because the index buffer binding belongs to the bound
    // vertex array.
    GL_CHECK(glBindVertexArray(0));
    GL_CHECK(glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer));
    GL_CHECK(glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer));
    ParticleVertex::setVertexAttributes();
    // With an index buffer bound, the null pointer means offset 0 in that buffer.
    GL_CHECK(glDrawElements(primitiveType, GLsizei(numUsedIndices), GL_UNSIGNED_INT, nullptr));
    ParticleVertex::unsetVertexAttributes();
    GL_CHECK(glBindBuffer(GL_ARRAY_BUFFER, 0));
    GL_CHECK(glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0));
    if (zWriteBefore)
        rendering.enableZWrite();
}

void BillboardStream::render()
{
    render(GL_TRIANGLES);
}

void BillboardStream::unlock(unsigned int n)
{
    // Goes first, as the count below reads numVerticesUsed. Dividing before multiplying drops an
    // unfinished quad: 10 used vertices give 10 / 4 * 6 = 12 indices, two whole quads.
    VertexStream<ParticleVertex>::unlock(n);
    // A list resized beyond the first capacity has more vertices than the
    // index buffer has quads for.
    numUsedIndices = std::min(numVerticesUsed / 4 * 6, uint32_t(indices.size()));
}
