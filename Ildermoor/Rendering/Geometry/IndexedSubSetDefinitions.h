// The members of IndexedSubSet<Vertex> (IndexedSubSet.h holds the contract),
// for the unit that instantiates the class for a vertex format. It brings the
// GL declarations along, so no widely included header includes it.
//
// Threads: the thread of the GL context only.
#pragma once

#include "EffectVertex.h"
#include "Ildermoor/Rendering/GL/GLCheckedCall.h"
#include "GpuVertexConversion.h"
#include "IndexedSubSet.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "VertexAttributeLocations.h"
#include "VertexData.h"

#include "Utilities/Logger.h"

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <type_traits>
#include <vector>

template <typename Vertex> IndexedSubSet<Vertex>::IndexedSubSet(const VertexData& data)
{
    updateBuffers(data);
}

template <typename Vertex> IndexedSubSet<Vertex>::~IndexedSubSet()
{
    // Once the Rendering has shut down the context is gone with the objects.
    if (Rendering::getInstance() != nullptr)
        deleteGLObjects();
}

template <typename Vertex> void IndexedSubSet<Vertex>::updateBuffers(const VertexData& data)
{
    if (data.vertices.empty())
        return;

    // Converted before the old objects go, so that a failed allocation leaves
    // the earlier upload drawable.
    std::vector<Vertex> vertices(data.vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i)
        fillGpuVertex(vertices[i], data.vertices[i]);
    deleteGLObjects();

    GL_CHECK(glGenVertexArrays(1, &vertexArray));
    GL_CHECK(glBindVertexArray(vertexArray));

    std::ostream& trace = Logger::getInstance().getTraceStream(TraceType::GL);
    trace << "SolidSubSet allocating vertex buffer: " << sizeof(Vertex) * vertices.size() << std::endl;
    GL_CHECK(glGenBuffers(1, &vertexBuffer));
    GL_CHECK(glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer));
    GL_CHECK(glBufferData(GL_ARRAY_BUFFER, sizeof(Vertex) * vertices.size(), vertices.data(), GL_STATIC_DRAW));

    trace << "SolidSubSet allocating index buffer: " << data.indices.size() * sizeof(unsigned int) << std::endl;
    GL_CHECK(glGenBuffers(1, &indexBuffer));
    GL_CHECK(glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer));
    GL_CHECK(glBufferData(GL_ELEMENT_ARRAY_BUFFER, data.indices.size() * sizeof(unsigned int), data.indices.data(),
                          GL_STATIC_DRAW));

    // While all three are bound, so that the vertex array records the layout
    // together with the index buffer.
    if constexpr (std::is_same_v<Vertex, EffectVertex>)
    {
        // The effect's set-up is the only unchecked one: it is made here, not
        // by the format, and reports its errors at the next checked call.
        ::glEnableVertexAttribArray(LOCATION_POSITION);
        ::glEnableVertexAttribArray(LOCATION_TEXCOORD);
        ::glVertexAttribPointer(LOCATION_POSITION, 3, GL_FLOAT, GL_FALSE, sizeof(EffectVertex),
                                reinterpret_cast<const void*>(offsetof(EffectVertex, position)));
        ::glVertexAttribPointer(LOCATION_TEXCOORD, 2, GL_FLOAT, GL_FALSE, sizeof(EffectVertex),
                                reinterpret_cast<const void*>(offsetof(EffectVertex, texcoord)));
    }
    else
    {
        Vertex::setVertexAttributes();
    }
    GL_CHECK(glBindVertexArray(0));

    empty = false;
    numIndices = uint32_t(data.indices.size());
}

template <typename Vertex> void IndexedSubSet<Vertex>::render() const
{
    if (isEmpty())
        return;
    GL_CHECK(glBindVertexArray(vertexArray));
    GL_CHECK(glDrawElements(GL_TRIANGLES, numIndices, GL_UNSIGNED_INT, 0));
}
