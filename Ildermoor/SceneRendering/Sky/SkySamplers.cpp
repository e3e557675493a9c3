/*
 * Goes through a table that pairs sampler names with the light's cube textures and writes the
 * spare unit for null entries only, leaving the other samplers untouched.
 */
#include "SkySamplers.h"

#include "Ildermoor/Rendering/Shaders/Shader.h"
#include "Ildermoor/SceneRendering/Sky/LightSetup.h"

#include <utility>

void parkMissingSkySamplers(Shader& shader, const LightSetup& lighting)
{
    const std::pair<const char*, const CubeTexture*> samplers[] = {
        {"skyTexture", lighting.skyTexture},
        {"ambientTexture", lighting.ambientTexture},
        {"fogTexture", lighting.fogTexture},
    };
    for (const auto& [name, texture] : samplers)
        if (texture == nullptr)
            shader.setInt(name, spareCubeSamplerUnit);
}
