#include "PointSpriteRenderer.h"

#include "OpenGL.h"
#include "Rendering.h"
#include "RequireRendering.h"
#include "Shader.h"
#include "VertexStream.h"

void PointSpriteRenderer::render(VertexStream<ParticleVertex>& stream) const
{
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
