// The common base of the renderers that draw the entities of a scene (plans,
// turrets, shields): a copy of the scene's light and the one step that puts
// it into a shader.
//
// The light is a plain copy; its owner overwrites it whenever the scene's
// light changes (a new sky box). The three cube textures stay the sky box's.
//
// Errors: setupShader throws std::runtime_error when no Rendering is reachable
// (requireRendering), before any uniform is set.
//
// Threads: the thread of the GL context only.
#pragma once

#include "Ildermoor/SceneRendering/Sky/LightSetup.h"

class Shader;

class SceneRenderer
{
public:
    explicit SceneRenderer(const LightSetup& lighting);
    virtual ~SceneRenderer() = default;

    // In this order: "lightDir", "lightColor", the textures "skyTexture",
    // "ambientTexture" and "fogTexture", "ambient", "fogColor",
    // "maxFoggyness", "maxViewDistance", then "eye", the position of the
    // current camera of Rendering. Textures are only recorded: the shader's
    // next bind binds them (a null one is skipped there).
    virtual void setupShader(Shader& shader);

    LightSetup lighting;
};
