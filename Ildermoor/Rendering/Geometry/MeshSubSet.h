// One drawable part of a Mesh: a vertex array object with one vertex buffer
// and one index buffer, filled from a VertexData by the concrete kind
// (LineSubSet for line lists, IndexedSubSet<T> for triangle lists).
//
// A subset is empty from construction until its buffers are first filled from
// data with vertices; an empty subset draws nothing and owns no GL object.
// The GL names are 0 while the object does not exist. The concrete kind
// deletes its GL objects in its destructor, and only while a Rendering is
// reachable: a subset outliving the renderer makes no GL call.
//
// Not copyable: a subset owns its GL names. Destroy it while the context
// lives.
//
// Threads: the thread of the GL context only.
#pragma once

#include "Ildermoor/Rendering/GL/GLTypes.h"

#include <cstdint>

class MeshSubSet
{
public:
    virtual ~MeshSubSet() = default;
    MeshSubSet(const MeshSubSet&) = delete;
    MeshSubSet& operator=(const MeshSubSet&) = delete;

    // Draws the subset with the program the caller has bound; nothing while empty.
    virtual void render() const = 0;

    bool isEmpty() const { return empty; }
    GLuint getVertexArray() const { return vertexArray; }
    GLuint getVertexBuffer() const { return vertexBuffer; }
    GLuint getIndexBuffer() const { return indexBuffer; }
    uint32_t getNumIndices() const { return numIndices; }

protected:
    MeshSubSet() = default;

    // Deletes the vertex array object, the vertex buffer and the index buffer,
    // in that order and each only when it exists, and sets their names to 0.
    void deleteGLObjects();

    bool empty = true;
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    uint32_t numIndices = 0;
};
