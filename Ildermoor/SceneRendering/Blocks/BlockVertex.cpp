/*
 * Tells OpenGL how BlockVertex lies in a vertex buffer and fills such vertices from full ones.
 * setVertexAttributes enables the nine attribute arrays, then gives each its component count,
 * type, stride and offset. The pointer calls record the buffer bound to GL_ARRAY_BUFFER at that
 * moment, so the vertex buffer must be bound before the call.
 */
#include "BlockVertex.h"

#include "BlockVertexFields.h"

#include "Ildermoor/Rendering/GL/GLCheckedCall.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/Geometry/VertexAttributeLocations.h"

#include <cstddef>

namespace cp
{

// The fields described below add up without a gap: 20 floats before light make 80 bytes, light's 3
// floats reach 92, and the 4-byte index ends at 96.
static_assert(sizeof(BlockVertex) == 96, "the vertex buffer's stride");
static_assert(offsetof(BlockVertex, light) == 80 && offsetof(BlockVertex, index) == 92, "the block shaders' layout");

// Every call is written out, so that the GL check reports each one by its
// own text. GL takes a field's byte offset into the bound buffer in the
// place of a pointer: i holds the offset of the field being described.
// clang-format off
void BlockVertex::setVertexAttributes()
{
    // An attribute whose array is not enabled would give the shader one constant value for every
    // vertex.
    GL_CHECK(glEnableVertexAttribArray(LOCATION_POSITION));
    GL_CHECK(glEnableVertexAttribArray(LOCATION_NORMAL));
    GL_CHECK(glEnableVertexAttribArray(LOCATION_TANGENT));
    GL_CHECK(glEnableVertexAttribArray(LOCATION_BITANGENT));
    GL_CHECK(glEnableVertexAttribArray(LOCATION_TEXCOORD));
    GL_CHECK(glEnableVertexAttribArray(LOCATION_TEXWORLD));
    GL_CHECK(glEnableVertexAttribArray(LOCATION_COLOR));
    GL_CHECK(glEnableVertexAttribArray(LOCATION_LIGHT));
    GL_CHECK(glEnableVertexAttribArray(LOCATION_INDEX));

    // offsetof follows the struct, so the offsets stay right if fields of BlockVertex move.
    std::size_t i = offsetof(BlockVertex, position);
    GL_CHECK(glVertexAttribPointer(LOCATION_POSITION, 3, GL_FLOAT, GL_FALSE, sizeof(BlockVertex), (void *)i));
    i = offsetof(BlockVertex, normal);
    GL_CHECK(glVertexAttribPointer(LOCATION_NORMAL, 3, GL_FLOAT, GL_FALSE, sizeof(BlockVertex), (void *)i));
    i = offsetof(BlockVertex, tangent);
    GL_CHECK(glVertexAttribPointer(LOCATION_TANGENT, 3, GL_FLOAT, GL_FALSE, sizeof(BlockVertex), (void *)i));
    i = offsetof(BlockVertex, bitangent);
    GL_CHECK(glVertexAttribPointer(LOCATION_BITANGENT, 3, GL_FLOAT, GL_FALSE, sizeof(BlockVertex), (void *)i));
    i = offsetof(BlockVertex, texcoord);
    GL_CHECK(glVertexAttribPointer(LOCATION_TEXCOORD, 2, GL_FLOAT, GL_FALSE, sizeof(BlockVertex), (void *)i));
    i = offsetof(BlockVertex, texWorld);
    GL_CHECK(glVertexAttribPointer(LOCATION_TEXWORLD, 2, GL_FLOAT, GL_FALSE, sizeof(BlockVertex), (void *)i));
    i = offsetof(BlockVertex, color);
    // Colour is four floats, not packed bytes; the normalise flag affects integer types only, so
    // GL_FALSE changes nothing for these fields.
    GL_CHECK(glVertexAttribPointer(LOCATION_COLOR, 4, GL_FLOAT, GL_FALSE, sizeof(BlockVertex), (void *)i));
    i = offsetof(BlockVertex, light);
    GL_CHECK(glVertexAttribPointer(LOCATION_LIGHT, 3, GL_FLOAT, GL_FALSE, sizeof(BlockVertex), (void *)i));
    i = offsetof(BlockVertex, index);
    GL_CHECK(glVertexAttribIPointer(LOCATION_INDEX, 1, GL_UNSIGNED_INT, sizeof(BlockVertex), (void *)i));
}
// clang-format on

void fillGpuVertex(BlockVertex& target, const FullVertex& source)
{
    fillBlockVertexFields(target, source);
}

} // namespace cp
