/*
 * Copies the light it is given and, on each setupShader call, writes that copy and the camera's
 * position into the caller's shader, so that the derived renderers share one set of light and fog
 * uniforms.
 */
#include "SceneRenderer.h"

#include "Ildermoor/Rendering/Camera/Camera.h"
#include "Ildermoor/Rendering/Textures/CubeTexture.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/GL/RequireRendering.h"
#include "Ildermoor/Rendering/Shaders/Shader.h"

SceneRenderer::SceneRenderer(const LightSetup& lighting) : lighting(lighting)
{
}

void SceneRenderer::setupShader(Shader& shader)
{
    const Rendering& rendering = requireRendering("SceneRenderer::setupShader");
    shader.setVector("lightDir", lighting.lightDir);
    shader.setVector("lightColor", lighting.lightColor);
    shader.setTexture("skyTexture", lighting.skyTexture);
    shader.setTexture("ambientTexture", lighting.ambientTexture);
    shader.setTexture("fogTexture", lighting.fogTexture);
    shader.setFloat("ambient", lighting.ambient);
    shader.setVector("fogColor", lighting.fogColor);
    // The uniform keeps the spelling the shaders have always used.
    shader.setFloat("maxFoggyness", lighting.maxFogginess);
    shader.setFloat("maxViewDistance", lighting.maxViewDistance);
    // Read from the camera at each call, so a shader set up before the camera moved holds the old
    // eye point.
    shader.setVector("eye", rendering.getCamera().getPosition());
}
