// A GPU vertex buffer whose contents the CPU rewrites as often as every
// frame (particles, star points, billboards, bars of the user interface),
// for the vertex formats ParticleVertex and Vertex2D.
//
// The stream keeps a CPU-side list of vertices, whose size is its capacity,
// one vertex array object that records the format's attribute layout and one
// vertex buffer. A user writes into the existing elements of lock(), makes
// the first n of them the GPU content with unlock(n) and draws them with the
// primitive type of its choice as often as it likes; later writes reach the
// GPU only with the next unlock. A stream never unlocked draws nothing. The
// list is made at the first lock or upload, not with the stream: a scene
// holds a dozen streams of tens of thousands of quads for effects that may
// never show, and filling them all up front cost every scene megabytes.
//
// GL names owned: the vertex array object and the vertex buffer, both made by
// either constructor; the buffer's store is first specified by unlock. The
// destructor deletes them while a Rendering is reachable (without one the
// context is gone with them); destroy a stream while the context lives. Not
// copyable.
//
// The capacity constructor leaves its vertex array object and buffer bound;
// the default one leaves vertex array object 0 bound and the buffer bound to
// GL_ARRAY_BUFFER. Drawing points relies on a compatibility context
// (GL_POINT_SPRITE), the kind the client creates.
//
// Errors: render of points needs a reachable Rendering for its state
// changes and throws std::runtime_error without one, before any GL call. GL
// errors are only logged (GL_CHECK). The list's allocation failures
// propagate from std::vector.
//
// Threads: the thread of the GL context only.
#pragma once

#include "Ildermoor/Rendering/GL/GLTypes.h"

#include <cstdint>
#include <vector>

class Rendering;

template <typename T> class VertexStream
{
public:
    // An empty list; vertex array object 0 bound at the end.
    VertexStream();
    // numVertices default vertices; the stream's vertex array object stays bound.
    explicit VertexStream(unsigned int numVertices);
    virtual ~VertexStream();
    VertexStream(const VertexStream&) = delete;
    VertexStream& operator=(const VertexStream&) = delete;

    // Draws the used vertices as primitiveType with the caller's bound shader,
    // blending and depth test, leaving the vertex array object bound; nothing,
    // not even a GL call, while none is used. Points are drawn as sprites with
    // their size from the shader, and without depth writes: point sprites and
    // program point size are on around the draw and off after it, and depth
    // writes end switched on. Other primitives touch no state.
    virtual void render(GLuint primitiveType);
    // Changes the capacity: new elements are default vertices, those beyond
    // n are dropped, and the used count shrinks to at most n. Uploads nothing.
    virtual void resize(unsigned int n);
    virtual unsigned int size() const;
    // The list to write into; its size is the capacity.
    virtual std::vector<T>& lock();
    // Uploads the first n vertices (at most the capacity: a larger n counts
    // as the capacity) into a store of exactly their size (GL_DYNAMIC_DRAW)
    // and makes them the drawn ones; the buffer stays bound. Writes
    // "VertexStream using vertex buffer: <bytes>" to the gl trace channel.
    virtual void unlock(unsigned int n);

    GLuint getVertexArray() const { return vertexArray; }
    GLuint getVertexBuffer() const { return vertexBuffer; }
    uint32_t getNumVerticesUsed() const { return numVerticesUsed; }

protected:
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    uint32_t numVerticesUsed = 0;

private:
    // Empty until first needed, then always of the capacity's size.
    std::vector<T> vertices;
    unsigned int capacity = 0;

    // Makes both GL objects and records T's attribute layout in the array.
    void createGLObjects();
    void renderPoints(Rendering& rendering);
    void drawArrays(GLuint primitiveType);
};
