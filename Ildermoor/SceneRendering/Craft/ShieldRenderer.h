// The renderer of energy shields: the shell mesh of each entity's
// cp::ShieldMesh, drawn without blending after the rest of the scene, from
// the refraction copy of the canvas, a cloud pattern and the shield's
// animation (hits, flashes, switching on, breaking down).
//
// render takes the entities that own a cp::Shield, in their order: an
// inactive shield is drawn only while its breakdown runs (1.5 s after it
// went down); the rest are culled by the shield's bounding sphere in the
// world against the current camera. It then sets blend None and draws each
// kept shield: a breaking one with "blocks/shieldgone" (colour bound 1), a
// standing one with "blocks/shield" (bound 0) unless its intensity is 0,
// which draws nothing. No depth or culling state is set: the pass draws
// under what the frame left.
//
// The light is a copy of the scene's at construction (the empty LightSetup
// while the scene has no sky yet); its owner may overwrite lighting.
//
// GL names owned: two 128 x 128 GL_RGBA textures made by the constructor,
// the height texture (clouds of seed 123, size 5, keeping the frame buffer
// the clouds were drawn through) and the shield texture (its normal map,
// without frame buffer), freed by the destructor, the height texture first.
// Destroy the renderer while the context lives. Not copyable.
//
// Construction leaves the render target and the z-buffer pair as it found
// them and the blend mode None.
//
// Errors: a null scene throws std::invalid_argument before any GL call; no
// reachable Rendering std::runtime_error (requireRendering). An entity of
// the list without cp::Shield or cp::Position, or one to be drawn (or an
// inactive one) without cp::ShieldMesh, throws ComponentHolder's
// std::runtime_error "Component <name> not found"; shields drawn before it
// stay. Shader build failures go to Shader's error handler.
//
// Threads: the thread of the GL context only.
#pragma once

#include "Ildermoor/SceneRendering/SceneRenderer.h"

#include <memory>
#include <vector>

class Entity;
class IRenderedScene;
class Texture;

class ShieldRenderer : public SceneRenderer
{
public:
    static constexpr int textureEdge = 128;
    static constexpr unsigned cloudSeed = 123;
    static constexpr float cloudSize = 5.0f;

    // Reads the scene's light and paints both textures.
    explicit ShieldRenderer(IRenderedScene* scene);
    ~ShieldRenderer() override;
    ShieldRenderer(const ShieldRenderer&) = delete;
    ShieldRenderer& operator=(const ShieldRenderer&) = delete;

    // Nothing: the shield pass sets its light uniforms itself.
    void setupShader(Shader& shader) override;

    void render(const std::vector<Entity*>& entities);
    void renderShield(Entity& entity);

    // The entities of the list whose shields render would draw (null
    // entries skipped), in list order; no GL call.
    std::vector<Entity*> collectVisible(const std::vector<Entity*>& entities) const;

    IRenderedScene* getScene() const { return scene; }
    const Texture& getShieldTexture() const { return *shieldTexture; }
    const Texture& getHeightTexture() const { return *heightTexture; }

private:
    void paintNormalMap();

    // Not owned.
    IRenderedScene* scene;
    std::unique_ptr<Texture> shieldTexture;
    std::unique_ptr<Texture> heightTexture;
};
