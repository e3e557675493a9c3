/*
 * Draws all sprites of the stream in one call with every puff texture bound at once, so sprites
 * with different puffs need no sorting into batches.
 */
#include "SpaceFogRenderer.h"

#include "SpaceFogVisualizer.h"

#include "Ildermoor/Rendering/Drawing/BillboardStream.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/GL/RequireRendering.h"
#include "Ildermoor/Rendering/Shaders/Shader.h"
#include "Ildermoor/Rendering/Textures/Texture.h"

#include <string>

void SpaceFogRenderer::render(BillboardStream& stream) const
{
    if (stream.getNumVerticesUsed() == 0)
        return;
    Rendering& rendering = requireRendering("SpaceFogRenderer");
    rendering.setBlendMode(Rendering::BlendMode::Alpha);
    rendering.glEnable(GL_CULL_FACE);
    Shader shader("billboard", "spacefog");
    // The bound is the constant from which makeParticle draws its puff numbers, so each number has
    // a sampler; a change there also needs matching texture files and shader samplers.
    for (int i = 0; i < SpaceFogVisualizer::textureCount; ++i)
        shader.setTexture("diffuseTexture" + std::to_string(i),
                          rendering.getTexture("data/textures/fog" + std::to_string(i) + ".bmp"));
    shader.setMatrix("mWorldViewProjection", rendering.getViewMatrix() * rendering.getProjectionMatrix());
    shader.bind();
    stream.render();
    shader.unbind();
}
