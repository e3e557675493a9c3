#include "SpaceFogRenderer.h"

#include "SpaceFogVisualizer.h"

#include "Ildermoor/Rendering/BillboardStream.h"
#include "Ildermoor/Rendering/OpenGL.h"
#include "Ildermoor/Rendering/Rendering.h"
#include "Ildermoor/Rendering/RequireRendering.h"
#include "Ildermoor/Rendering/Shader.h"

#include <string>

void SpaceFogRenderer::render(BillboardStream& stream) const
{
    if (stream.getNumVerticesUsed() == 0)
        return;
    Rendering& rendering = requireRendering("SpaceFogRenderer");
    rendering.setBlendMode(Rendering::BlendMode::Alpha);
    rendering.glEnable(GL_CULL_FACE);
    Shader shader("billboard", "spacefog");
    for (int i = 0; i < SpaceFogVisualizer::textureCount; ++i)
        shader.setTexture("diffuseTexture" + std::to_string(i),
                          rendering.getTexture("data/textures/fog" + std::to_string(i) + ".bmp"));
    shader.setMatrix("mWorldViewProjection", rendering.getViewMatrix() * rendering.getProjectionMatrix());
    shader.bind();
    stream.render();
    shader.unbind();
}
