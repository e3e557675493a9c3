/*
 * Draws a stream of billboards with a shader made anew for each call. The texture and matrix are
 * handed to the shader before it is bound, and the stream issues the draw while it is bound. An
 * empty stream returns before the shader is built.
 */
#include "BillboardRenderer.h"

#include "BillboardStream.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/GL/RequireRendering.h"
#include "Ildermoor/Rendering/Shaders/Shader.h"
#include "Ildermoor/Rendering/Textures/Texture.h"

void BillboardRenderer::render(BillboardStream& stream) const
{
    if (stream.getNumVerticesUsed() == 0)
        return;
    Rendering& rendering = requireRendering("BillboardRenderer");
    Shader shader("billboard", fragmentName);
    if (!texturePath.empty())
        shader.setTexture("diffuseTexture", rendering.getTexture(texturePath));
    rendering.glEnable(GL_CULL_FACE);
    shader.setMatrix("mWorldViewProjection", rendering.getViewMatrix() * rendering.getProjectionMatrix());
    shader.bind();
    stream.render();
    shader.unbind();
}
