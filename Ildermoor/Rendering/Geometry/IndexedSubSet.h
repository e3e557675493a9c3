// A static triangle mesh on the GPU in the vertex format Vertex: made once
// from a VertexData, whose every full vertex is converted by the format's
// fillGpuVertex overload (GpuVertexConversion.h), and drawn with one call.
//
// The upload puts the converted vertices (sizeof(Vertex) bytes each) and the
// 32-bit indices (three per triangle) into a new vertex array object with one
// vertex buffer and one index buffer, GL_STATIC_DRAW, after deleting the ones
// of an earlier upload. It writes "SolidSubSet allocating vertex buffer:
// <bytes>" and "SolidSubSet allocating index buffer: <bytes>" to the gl trace
// channel, and leaves vertex array 0 bound and the new vertex buffer bound to
// GL_ARRAY_BUFFER. Data without vertices is not uploaded at all, whatever its
// indices: a new subset stays empty and owns no GL object, a filled one keeps
// what it has. Indices are not checked against the vertex count.
//
// render draws GL_TRIANGLES with the program the caller has bound and leaves
// the subset's vertex array bound. The destructor deletes the three objects
// while a Rendering is reachable, else makes no GL call. No CPU copy of the
// geometry is kept. GL errors are logged by the GL check and never thrown; a
// failed allocation of the conversion array (std::bad_alloc) leaves the subset
// as it was.
//
// The members are defined in IndexedSubSetDefinitions.h and instantiated in
// IndexedSubSet.cpp for the formats below; a format of another folder includes
// that header in one unit of its own and instantiates the class there
// ("template class IndexedSubSet<ShieldVertex>;"), its fillGpuVertex overload
// declared beside the type.
//
// Threads: the thread of the GL context only.
#pragma once

#include "Mesh.h"
#include "MeshSubSet.h"

#include <memory>

class VertexData;
struct EffectVertex;
struct IndexedUtilVertex;
struct IndexedVertex;
struct NormalMappedVertex;
struct Vertex;
struct Vertex2D;

template <typename Vertex> class IndexedSubSet : public MeshSubSet
{
public:
    explicit IndexedSubSet(const VertexData& data);
    ~IndexedSubSet() override;

    // Replaces the GPU copy by one of the data; data without vertices changes nothing.
    virtual void updateBuffers(const VertexData& data);
    void render() const override;
};

// A new mesh holding an IndexedSubSet<Vertex> of the data in slot 0, empty
// when the data has no vertices.
template <typename Vertex> std::unique_ptr<Mesh> createIndexedMesh(const VertexData& data)
{
    auto mesh = std::make_unique<Mesh>();
    auto subset = std::make_unique<IndexedSubSet<Vertex>>(data);
    mesh->setSubSet(0, subset.get());
    subset.release();
    return mesh;
}

extern template class IndexedSubSet<Vertex>;
extern template class IndexedSubSet<Vertex2D>;
extern template class IndexedSubSet<IndexedVertex>;
extern template class IndexedSubSet<IndexedUtilVertex>;
extern template class IndexedSubSet<NormalMappedVertex>;
extern template class IndexedSubSet<EffectVertex>;
