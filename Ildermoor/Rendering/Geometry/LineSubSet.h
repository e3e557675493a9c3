// A mesh subset of coloured lines: each consecutive pair of indices is one
// line between two ColorVertex ends (position and colour; no other field of
// the full vertex reaches the GPU).
//
// updateBuffers uploads with GL_STATIC_DRAW into a new vertex array object,
// vertex buffer (28 bytes a vertex) and index buffer (4 bytes an index),
// deleting the previous ones first, and traces both sizes on the gl channel:
// "LineSubSet allocating vertex buffer: <bytes>" and "LineSubSet allocating
// index buffer: <bytes>". Data without vertices changes nothing, so a subset
// built from it stays empty. GL errors are logged by the GL check, never
// thrown.
//
// Threads: the thread of the GL context only.
#pragma once

#include "MeshSubSet.h"

#include <memory>

class Mesh;
class VertexData;

class LineSubSet final : public MeshSubSet
{
public:
    explicit LineSubSet(const VertexData& data);
    // Deletes the GL objects while a Rendering is reachable, else nothing.
    ~LineSubSet() override;

    void updateBuffers(const VertexData& data);
    // Binds the vertex array object, which stays bound, and draws GL_LINES.
    void render() const override;
};

// A new mesh holding a LineSubSet of the data in slot 0.
std::unique_ptr<Mesh> createLineMesh(const VertexData& data);
