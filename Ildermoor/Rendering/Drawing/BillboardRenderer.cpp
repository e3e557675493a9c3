#include "BillboardRenderer.h"

#include "BillboardStream.h"
#include "OpenGL.h"
#include "Rendering.h"
#include "RequireRendering.h"
#include "Shader.h"
#include "Texture.h"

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
