// Geometry on the GPU, ready to draw: subsets in numbered slots (any int,
// negative ones included), drawn in ascending slot order with whatever shader
// program the caller has bound.
//
// The mesh owns its subsets: a slot, once given a subset, keeps it for the
// mesh's life, and the destructor deletes them in ascending slot order (each
// deletes its GL objects only while a Rendering is reachable). Not copyable.
//
// Errors: render(slot) of a slot without subset throws std::runtime_error
// "subset doesn't exist"; setSubSet on an occupied slot throws
// std::runtime_error "subset is already occupied" and a null subset
// std::invalid_argument "subset is null"; after either refusal the mesh is
// unchanged and the offered subset stays with the caller.
//
// Threads: the thread of the GL context only.
#pragma once

#include <map>
#include <memory>

class MeshSubSet;

class Mesh
{
public:
    Mesh() = default;
    // Takes ownership of the subset and puts it into slot 0.
    explicit Mesh(MeshSubSet* subset);
    virtual ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    // Every subset in ascending slot order; empty subsets draw nothing.
    virtual void render() const;
    virtual void render(int slot) const;
    // Takes ownership of the subset once it is stored.
    virtual void setSubSet(int slot, MeshSubSet* subset);

    // Null when the slot holds no subset.
    MeshSubSet* getSubSet(int slot);
    const MeshSubSet* getSubSet(int slot) const;
    // True when the slot holds no subset or an empty one.
    bool isEmpty(int slot) const;

private:
    std::map<int, std::unique_ptr<MeshSubSet>> subsets;
};
