// How a full vertex of a VertexData becomes one vertex of a GPU format: one
// fillGpuVertex overload per format, which sets every field of the target.
// IndexedSubSet<Vertex> finds the overload of its format by argument-dependent
// lookup, so a format defined elsewhere brings its own overload beside its
// type, and such overloads may use faceProjection.
//
// Fields named alike are copied unchanged; a colour becomes four floats
// (red, green, blue, alpha) by Color::toVec4. No CPU copy is kept and nothing
// here touches the GPU or throws.
//
// Threads: plain functions of their arguments; any thread.
#pragma once

#include <glm/vec2.hpp>

struct EffectVertex;
struct FullVertex;
struct IndexedUtilVertex;
struct IndexedVertex;
struct NormalMappedVertex;
struct Vertex;
struct Vertex2D;

// The position projected onto the plane across the axis of the vertex's index
// field, read as a face direction: (z, y) for the x directions 0 and 1,
// (x, z) for the y directions 2 and 3, (x, y) for the z directions 4 and 5,
// and (0, 0) for any other value.
glm::vec2 faceProjection(const FullVertex& source);

void fillGpuVertex(Vertex& target, const FullVertex& source);
void fillGpuVertex(IndexedVertex& target, const FullVertex& source);
void fillGpuVertex(IndexedUtilVertex& target, const FullVertex& source);
void fillGpuVertex(NormalMappedVertex& target, const FullVertex& source);
// The position keeps its z, the depth of the 2D layer.
void fillGpuVertex(Vertex2D& target, const FullVertex& source);
// The texture coordinate is the face projection of the position.
void fillGpuVertex(EffectVertex& target, const FullVertex& source);
