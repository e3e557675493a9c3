/*
 * Translates a format's attribute table into GL calls. The formats' set and unset methods end
 * here, so a change to how a kind of field is described affects them all.
 */
#include "VertexAttributeLayout.h"

#include "Ildermoor/Rendering/GL/GLCheckedCall.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "VertexAttributeLocations.h"

void VertexAttributeLayout::enable(std::span<const VertexAttribute> attributes, GLsizei stride)
{
    for (const VertexAttribute& attribute : attributes)
        GL_CHECK(glEnableVertexAttribArray(attribute.location));

    for (const VertexAttribute& attribute : attributes)
    {
        // GL takes the byte offset into the bound buffer in the place of a pointer.
        const void* offset = reinterpret_cast<const void*>(attribute.offset);
        // The location alone selects the integer path. As a float, an index above 16777216 could
        // change: 16777217 would arrive as 16777216.
        if (attribute.location == LOCATION_INDEX)
            GL_CHECK(glVertexAttribIPointer(attribute.location, attribute.components, GL_UNSIGNED_INT, stride, offset));
        else
            GL_CHECK(
                glVertexAttribPointer(attribute.location, attribute.components, GL_FLOAT, GL_FALSE, stride, offset));
    }
}

void VertexAttributeLayout::disable(std::span<const VertexAttribute> attributes)
{
    for (const VertexAttribute& attribute : attributes)
        GL_CHECK(glDisableVertexAttribArray(attribute.location));
}
