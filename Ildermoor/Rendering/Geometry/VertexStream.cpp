/*
 * Carries vertices from a CPU list to a GL buffer and draws them from there. lock hands out the
 * list, unlock copies its first elements into the buffer and records their count, and render draws
 * that count through the vertex array object. Drawing does not read the list, so writes to it
 * change nothing on screen until unlock. The capacity is a number of its own because the list may
 * still be empty.
 */
#include "VertexStream.h"

#include "Ildermoor/Rendering/GL/GLCheckedCall.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "ParticleVertex.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/GL/RequireRendering.h"
#include "Vertex2D.h"

#include "Utilities/Logger.h"
#include "Utilities/TraceType.h"

#include <algorithm>
#include <ostream>

template <typename T> VertexStream<T>::VertexStream()
{
    createGLObjects();
    GL_CHECK(glBindVertexArray(0));
}

template <typename T> VertexStream<T>::VertexStream(unsigned int numVertices) : capacity(numVertices)
{
    createGLObjects();
}

template <typename T> VertexStream<T>::~VertexStream()
{
    if (Rendering::getInstance() == nullptr)
        return;
    GL_CHECK(glDeleteVertexArrays(1, &vertexArray));
    GL_CHECK(glDeleteBuffers(1, &vertexBuffer));
}

template <typename T> void VertexStream<T>::createGLObjects()
{
    GL_CHECK(glGenVertexArrays(1, &vertexArray));
    GL_CHECK(glBindVertexArray(vertexArray));
    GL_CHECK(glGenBuffers(1, &vertexBuffer));
    GL_CHECK(glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer));
    // Attribute pointers are stored in the bound vertex array object and refer to the buffer bound
    // at this moment, so both binds must come first. The buffer needs no store yet: unlock
    // specifies it later under the same name.
    T::setVertexAttributes();
}

template <typename T> void VertexStream<T>::render(GLuint primitiveType)
{
    if (numVerticesUsed == 0)
        return;
    if (primitiveType == GL_POINTS)
        renderPoints(requireRendering("VertexStream"));
    else
        drawArrays(primitiveType);
}

template <typename T> void VertexStream<T>::renderPoints(Rendering& rendering)
{
    rendering.glEnable(GL_POINT_SPRITE);
    rendering.glEnable(GL_PROGRAM_POINT_SIZE);
    rendering.disableZWrite();
    drawArrays(GL_POINTS);
    rendering.enableZWrite();
    rendering.glDisable(GL_PROGRAM_POINT_SIZE);
    rendering.glDisable(GL_POINT_SPRITE);
}

template <typename T> void VertexStream<T>::drawArrays(GLuint primitiveType)
{
    GL_CHECK(glBindVertexArray(vertexArray));
    GL_CHECK(glDrawArrays(primitiveType, 0, GLsizei(numVerticesUsed)));
}

template <typename T> void VertexStream<T>::resize(unsigned int n)
{
    capacity = n;
    if (!vertices.empty())
        vertices.resize(n);
    // With 60 vertices used, shrinking to 40 leaves 40 drawn, while growing to 200 leaves 60,
    // since the buffer holds only what was uploaded.
    numVerticesUsed = std::min(numVerticesUsed, uint32_t(n));
}

template <typename T> unsigned int VertexStream<T>::size() const
{
    return capacity;
}

template <typename T> std::vector<T>& VertexStream<T>::lock()
{
    if (vertices.size() != capacity)
        vertices.resize(capacity);
    return vertices;
}

template <typename T> void VertexStream<T>::unlock(unsigned int n)
{
    // Past the end of the list there is nothing to upload.
    numVerticesUsed = std::min(uint32_t(n), uint32_t(capacity));
    if (numVerticesUsed > 0)
        lock(); // makes the list, should it never have been written
    const GLsizeiptr bytes = GLsizeiptr(numVerticesUsed * sizeof(T));
    Logger::getInstance().getTraceStream(TraceType::GL) << "VertexStream using vertex buffer: " << bytes << std::endl;
    GL_CHECK(glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer));
    // data(), not &vertices[0]: an empty list has no first element.
    GL_CHECK(glBufferData(GL_ARRAY_BUFFER, bytes, vertices.data(), GL_DYNAMIC_DRAW));
}

// The member definitions live in this source, so another vertex format needs its own instantiation
// here or its users fail to link.
template class VertexStream<ParticleVertex>;
template class VertexStream<Vertex2D>;
