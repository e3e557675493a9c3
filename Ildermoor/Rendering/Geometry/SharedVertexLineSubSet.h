// A mesh subset of lines drawn over the vertices of a triangle mesh instead of
// copies of them: each consecutive pair of indices is one line between two
// vertices of the IndexedSubSet<Vertex> in slot 0 of the source mesh, every
// line in one colour. A triangle mesh's outline (VertexData::
// getOutlineIndices) thus costs only its indices.
//
// Only the indices are uploaded: a new vertex array object reads the
// positions from the source's vertex buffer and the indices from an index
// buffer of the subset's own (4 bytes an index, GL_STATIC_DRAW), traced on
// the gl channel as "SharedVertexLineSubSet allocating index buffer:
// <bytes>". No other attribute array is on, as in a LineSubSet, save the
// colour: render sets it as the constant value of the colour input while it
// draws and puts back OpenGL's default (0, 0, 0, 1) afterwards, for the
// drawing of others without a colour array.
//
// The subset keeps the source mesh alive, so the shared buffer lives as long
// as either. It owns no vertex buffer (getVertexBuffer is 0). A source
// without a subset in slot 0, or with an empty one, gives an empty subset
// that owns no GL object; one of another kind throws std::invalid_argument
// "the source of shared lines is no IndexedSubSet<Vertex>". GL errors are
// logged by the GL check, never thrown.
//
// Threads: the thread of the GL context only.
#pragma once

#include "MeshSubSet.h"

#include "Utilities/Color.h"

#include <cstdint>
#include <memory>
#include <vector>

class Mesh;

class SharedVertexLineSubSet final : public MeshSubSet
{
public:
    SharedVertexLineSubSet(std::shared_ptr<const Mesh> source, const std::vector<uint32_t>& lineIndices, Color color);
    // Deletes the vertex array object and the index buffer while a Rendering
    // is reachable, else nothing; the source's buffer stays with the source.
    ~SharedVertexLineSubSet() override;

    // Binds the vertex array object, which stays bound, and draws GL_LINES.
    void render() const override;

    const std::shared_ptr<const Mesh>& getSource() const { return source; }
    Color getColor() const { return color; }

private:
    void upload(GLuint sharedVertexBuffer, const std::vector<uint32_t>& lineIndices);

    std::shared_ptr<const Mesh> source;
    Color color;
};

// A new mesh holding the lines over the source's vertices in slot 0.
std::unique_ptr<Mesh> createSharedVertexLineMesh(std::shared_ptr<const Mesh> source,
                                                 const std::vector<uint32_t>& lineIndices, Color color);
