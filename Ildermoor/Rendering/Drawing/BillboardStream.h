// A stream of ParticleVertex quads: every four consecutive vertices of the
// list are the corners 0 to 3 of one quad, drawn as the two triangles
// (0, 2, 1) and (0, 3, 2), counter-clockwise when the corners run
// counter-clockwise as seen.
//
// Besides the base's objects the stream owns one index buffer holding
// capacity / 4 * 6 indices (4q, 4q + 2, 4q + 1, 4q, 4q + 3, 4q + 2 for quad
// q), built and uploaded once by the constructor (GL_DYNAMIC_DRAW) and never
// rewritten. The constructor writes "BillboardStream allocating index buffer:
// <bytes>" to the gl trace channel. A stream resized beyond its first
// capacity draws no more quads than that capacity.
//
// Drawing goes through vertex array object 0 with the attribute pointers set
// for the draw, which relies on a compatibility context, the kind the client
// creates; it switches depth writes off for the draw and afterwards puts back
// the depth writes the renderer's state cache had before.
//
// Errors: std::invalid_argument "numVertices must be divisable by 4" from the
// constructor for a capacity that is not a multiple of 4, after which the
// base's GL objects are released again; render throws std::runtime_error
// without a reachable Rendering, before any GL call. GL errors are only
// logged (GL_CHECK).
//
// Threads: the thread of the GL context only.
#pragma once

#include "Ildermoor/Rendering/Geometry/ParticleVertex.h"
#include "Ildermoor/Rendering/Geometry/VertexStream.h"

#include <cstdint>
#include <vector>

class BillboardStream : public VertexStream<ParticleVertex>
{
public:
    explicit BillboardStream(unsigned int numVertices);
    ~BillboardStream() override;

    // Draws the used quads; nothing at all for a stream of capacity 0. With
    // no quad in use the draw is made with no index.
    void render(GLuint primitiveType) override;
    // As triangles.
    void render();
    // The base's upload, then the indices of the whole quads among the
    // uploaded vertices; one to three trailing vertices are not drawn.
    void unlock(unsigned int n) override;

    GLuint getIndexBuffer() const { return indexBuffer; }
    uint32_t getNumUsedIndices() const { return numUsedIndices; }
    const std::vector<uint32_t>& getIndices() const { return indices; }

protected:
    GLuint indexBuffer = 0;
    uint32_t numUsedIndices = 0;
    std::vector<uint32_t> indices;

private:
    void uploadIndices();
};
