/*
 * Draws a particle stream in one GL_POINTS draw, with a Shader built for that call from the
 * current matrices, target height and camera position.
 */
#include "PointSpriteRenderer.h"

#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/GL/RequireRendering.h"
#include "Ildermoor/Rendering/Shaders/Shader.h"
#include "Ildermoor/Rendering/Geometry/VertexStream.h"

void PointSpriteRenderer::render(VertexStream<ParticleVertex>& stream) const
{
    // Checked before requireRendering, so an empty stream returns quietly even when no Rendering
    // is reachable.
    if (stream.getNumVerticesUsed() == 0)
        return;
    Rendering& rendering = requireRendering("PointSpriteRenderer");
    Shader shader("pointsprite", fragmentName);
    shader.setMatrix("mWorldViewProjection", rendering.getViewMatrix() * rendering.getProjectionMatrix());
    shader.setFloat("screenHeight", rendering.getRenderTargetSize().y);
    shader.setVector("eye", rendering.getCamera().getPosition());
    shader.bind();
    stream.render(GL_POINTS);
    shader.unbind();
}
