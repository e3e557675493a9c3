/*
 * Releases a subset's GL objects, skipping names that are 0.
 */
#include "MeshSubSet.h"

#include "Ildermoor/Rendering/GL/GLCheckedCall.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"

void MeshSubSet::deleteGLObjects()
{
    if (vertexArray != 0)
        GL_CHECK(glDeleteVertexArrays(1, &vertexArray));
    if (vertexBuffer != 0)
        GL_CHECK(glDeleteBuffers(1, &vertexBuffer));
    if (indexBuffer != 0)
        GL_CHECK(glDeleteBuffers(1, &indexBuffer));
    // The flag empty and numIndices keep their values; updateBuffers sets both after its upload.
    vertexArray = 0;
    vertexBuffer = 0;
    indexBuffer = 0;
}
