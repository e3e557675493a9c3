/*
 * Describes the larger block vertex to OpenGL and fills it from a full vertex. The attribute setup
 * takes every offset from the structure itself, while compile-time checks hold size and offsets to
 * what the shaders expect. Conversion leaves the fields shared with BlockVertex to a common
 * template and adds only util0.
 */
#include "BlockVertexEx.h"

#include "BlockVertexFields.h"

#include "Ildermoor/Rendering/Geometry/FullVertex.h"
#include "Ildermoor/Rendering/GL/GLCheckedCall.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/Geometry/VertexAttributeLocations.h"

#include <cstddef>

namespace cp
{

// The layout relies on 4-byte alignment: 92 + 16 + 4 = 112. With glm vectors aligned to 16 bytes,
// util0 would move from 92 to 96 and compilation would stop here.
static_assert(sizeof(BlockVertexEx) == 112, "the vertex buffer's stride");
static_assert(offsetof(BlockVertexEx, util0) == 92 && offsetof(BlockVertexEx, index) == 108,
              "the block shaders' layout");

// Written out call by call as BlockVertex's.
// clang-format off
void BlockVertexEx::setVertexAttributes()
{
    GL_CHECK(glEnableVertexAttribArray(LOCATION_POSITION));
    GL_CHECK(glEnableVertexAttribArray(LOCATION_NORMAL));
    GL_CHECK(glEnableVertexAttribArray(LOCATION_TANGENT));
    GL_CHECK(glEnableVertexAttribArray(LOCATION_BITANGENT));
    GL_CHECK(glEnableVertexAttribArray(LOCATION_TEXCOORD));
    GL_CHECK(glEnableVertexAttribArray(LOCATION_TEXWORLD));
    GL_CHECK(glEnableVertexAttribArray(LOCATION_COLOR));
    GL_CHECK(glEnableVertexAttribArray(LOCATION_LIGHT));
    GL_CHECK(glEnableVertexAttribArray(LOCATION_UTIL0));
    GL_CHECK(glEnableVertexAttribArray(LOCATION_INDEX));

    // With a vertex buffer bound, GL takes the pointer argument as a byte offset into that buffer,
    // hence the cast from an integer. Each pointer call also ties its attribute to the buffer
    // bound at that moment.
    std::size_t i = offsetof(BlockVertexEx, position);
    GL_CHECK(glVertexAttribPointer(LOCATION_POSITION, 3, GL_FLOAT, GL_FALSE, sizeof(BlockVertexEx), (void *)i));
    i = offsetof(BlockVertexEx, normal);
    GL_CHECK(glVertexAttribPointer(LOCATION_NORMAL, 3, GL_FLOAT, GL_FALSE, sizeof(BlockVertexEx), (void *)i));
    i = offsetof(BlockVertexEx, tangent);
    GL_CHECK(glVertexAttribPointer(LOCATION_TANGENT, 3, GL_FLOAT, GL_FALSE, sizeof(BlockVertexEx), (void *)i));
    i = offsetof(BlockVertexEx, bitangent);
    GL_CHECK(glVertexAttribPointer(LOCATION_BITANGENT, 3, GL_FLOAT, GL_FALSE, sizeof(BlockVertexEx), (void *)i));
    i = offsetof(BlockVertexEx, texcoord);
    GL_CHECK(glVertexAttribPointer(LOCATION_TEXCOORD, 2, GL_FLOAT, GL_FALSE, sizeof(BlockVertexEx), (void *)i));
    i = offsetof(BlockVertexEx, texWorld);
    GL_CHECK(glVertexAttribPointer(LOCATION_TEXWORLD, 2, GL_FLOAT, GL_FALSE, sizeof(BlockVertexEx), (void *)i));
    i = offsetof(BlockVertexEx, color);
    GL_CHECK(glVertexAttribPointer(LOCATION_COLOR, 4, GL_FLOAT, GL_FALSE, sizeof(BlockVertexEx), (void *)i));
    i = offsetof(BlockVertexEx, light);
    GL_CHECK(glVertexAttribPointer(LOCATION_LIGHT, 3, GL_FLOAT, GL_FALSE, sizeof(BlockVertexEx), (void *)i));
    i = offsetof(BlockVertexEx, util0);
    GL_CHECK(glVertexAttribPointer(LOCATION_UTIL0, 4, GL_FLOAT, GL_FALSE, sizeof(BlockVertexEx), (void *)i));
    i = offsetof(BlockVertexEx, index);
    GL_CHECK(glVertexAttribIPointer(LOCATION_INDEX, 1, GL_UNSIGNED_INT, sizeof(BlockVertexEx), (void *)i));
}
// clang-format on

void fillGpuVertex(BlockVertexEx& target, const FullVertex& source)
{
    // The template does not touch util0, so without the copy below the target would keep its
    // earlier value.
    fillBlockVertexFields(target, source);
    target.util0 = source.util0;
}

} // namespace cp
