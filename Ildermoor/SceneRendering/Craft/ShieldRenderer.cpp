/*
 * Draws energy shields with a height map and a normal map that are painted once, at construction.
 * For each frame, render filters the whole list through collectVisible before it draws, then hands
 * the kept entities one by one to renderShield. That method chooses between the standing and the
 * breaking shader and takes the animated values from the entity's ShieldMesh. Camera, matrices,
 * refraction texture and target size come from the shared Rendering, which must therefore be
 * reachable on every call.
 */
#include "ShieldRenderer.h"

#include "Components/Entity.h"
#include "Components/Position.h"
#include "Components/Shield.h"
#include "Ildermoor/Rendering/Camera/Camera.h"
#include "Ildermoor/Rendering/Textures/CubeTexture.h"
#include "Ildermoor/Rendering/Drawing/CloudRenderer.h"
#include "Ildermoor/Rendering/GL/GLCheckedCall.h"
#include "Ildermoor/Rendering/Geometry/Mesh.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/Drawing/QuadRenderer.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/GL/RequireRendering.h"
#include "Ildermoor/Rendering/GL/SavedTargetAndZState.h"
#include "Ildermoor/Rendering/Shaders/Shader.h"
#include "Ildermoor/Rendering/Textures/Texture.h"
#include "Ildermoor/SceneRendering/IRenderedScene.h"
#include "Ildermoor/SceneRendering/Craft/ShieldMesh.h"
#include "Ildermoor/SceneRendering/Sky/SkySamplers.h"
#include "Utilities/Matrix.h"
#include "Utilities/Seed.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <stdexcept>

namespace
{

// The scene's light, after the checks that must come before any GL call.
LightSetup lightForShields(const IRenderedScene* scene)
{
    if (scene == nullptr)
        throw std::invalid_argument("ShieldRenderer needs a scene");
    requireRendering("ShieldRenderer::ShieldRenderer");
    const LightSetup* lighting = scene->getLighting();
    return lighting != nullptr ? *lighting : LightSetup();
}

// The pattern's extent (1 x 1) and the height of a full step of the clouds:
// a gentle relief.
const glm::vec3 shieldPatternDimensions(1.0f, 1.0f, 0.01f);

} // namespace

// The checks sit in the base class's argument because bases are initialised before members: they
// run before either texture is made. In the body the clouds must be drawn first, since
// paintNormalMap derives the normal map from them.
ShieldRenderer::ShieldRenderer(IRenderedScene* scene)
    : SceneRenderer(lightForShields(scene)), scene(scene),
      shieldTexture(std::make_unique<Texture>(textureEdge, textureEdge, GL_RGBA)),
      heightTexture(std::make_unique<Texture>(textureEdge, textureEdge, GL_RGBA))
{
    {
        // The inner block ends the cloud renderer's life before the normal map is painted.
        CloudRenderer clouds{Seed(cloudSeed)};
        clouds.render(heightTexture.get(), cloudSize);
    }
    paintNormalMap();
}

ShieldRenderer::~ShieldRenderer()
{
    // Written out, the order of release does not depend on the order in which the members are
    // declared.
    heightTexture.reset();
    shieldTexture.reset();
}

void ShieldRenderer::setupShader(Shader&)
{
}

void ShieldRenderer::paintNormalMap()
{
    Rendering& rendering = requireRendering("ShieldRenderer::ShieldRenderer");
    // Each pixel of the map reads its own texel and its four neighbours:
    // anisotropic filtering, which some rasterisers apply even to a texel
    // seen face on, would blur the relief it is derived from.
    heightTexture->bind();
    GL_CHECK(glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, 1.0f));
    {
        // Lives to the end of this block and then puts the former target and z-buffer state back.
        // The blend mode is not part of what it restores.
        const SavedTargetAndZState savedState(rendering);
        rendering.setRenderTarget(shieldTexture.get());
        rendering.disableZBuffer();
        rendering.setBlendMode(Rendering::BlendMode::None);
        Shader normalMap("basic2D", "normalmap2D");
        normalMap.setVector("textureResolution", shieldTexture->getSize());
        normalMap.setVector("textureDimensions", shieldPatternDimensions);
        normalMap.setTexture("heightTexture", heightTexture.get());
        QuadRenderer::renderShadedRect(glm::vec2(0.0f), shieldTexture->getSize(), normalMap, 0);
    }
    // Has to follow the block above: inside it this frame buffer is still the render target.
    shieldTexture->discardFrameBuffer();
    // The anisotropy of 1 served the painting alone. The shield shaders sample the height map on
    // slanted faces, where anisotropic filtering keeps it sharper.
    heightTexture->setFiltering(Texture::Filter::Anisotropic);
}

std::vector<Entity*> ShieldRenderer::collectVisible(const std::vector<Entity*>& entities) const
{
    const Camera& camera = requireRendering("ShieldRenderer::render").getCamera();
    std::vector<Entity*> kept;
    for (Entity* entity : entities)
    {
        if (entity == nullptr)
            continue;
        const cp::Shield& shield = entity->get<cp::Shield>();
        // A shield that is down shows only while it breaks down.
        if (!shield.isActive() && entity->get<cp::ShieldMesh>().getBreakDown() == 0.0f)
            continue;
        if (camera.isVisible(shield.getWorldBoundingSphere()))
            kept.push_back(entity);
    }
    return kept;
}

void ShieldRenderer::render(const std::vector<Entity*>& entities)
{
    const std::vector<Entity*> kept = collectVisible(entities);
    // Set once for the whole pass. Code that calls renderShield directly has to choose the blend
    // mode itself.
    requireRendering("ShieldRenderer::render").setBlendMode(Rendering::BlendMode::None);
    for (Entity* entity : kept)
        renderShield(*entity);
}

void ShieldRenderer::renderShield(Entity& entity)
{
    Rendering& rendering = requireRendering("ShieldRenderer::renderShield");
    cp::ShieldMesh& shieldMesh = entity.get<cp::ShieldMesh>();
    const float breakDown = shieldMesh.getBreakDown();
    const bool breaking = breakDown != 0.0f;
    // An intensity of 0 means that both flickers and both fades have run out. Leaving here saves
    // making a shader for a shell that would add nothing.
    if (!breaking && shieldMesh.getIntensity(0.0f) == 0.0f)
        return;

    Shader shader("blocks/block", breaking ? "blocks/shieldgone" : "blocks/shield");
    shader.setVector("offset", shieldMesh.getOffset());
    // A breaking shell glows at least at its full strength, faded by the breakdown.
    const float colorBound = breaking ? 1.0f : 0.0f;
    if (breaking)
    {
        // A bound of 1 lifts the glow to at least 1 and getIntensity caps it there, so the product
        // is 0.05 x breakDown, for example about 0.015 at a breakdown of 0.29. The collapse thus
        // looks the same whether or not the shield was glowing before.
        shader.setFloat("intensity", shieldMesh.getIntensity(colorBound) * breakDown);
        shader.setFloat("reflectivity", shieldMesh.getReflectivity(colorBound));
        shader.setFloat("breakDown", breakDown);
    }
    else
    {
        shader.setFloat("intensity", shieldMesh.getIntensity(colorBound));
        shader.setFloat("reflectivity", shieldMesh.getReflectivity(colorBound));
        // Only the standing shell is given the separation, so a strong flash no longer splits the
        // pattern once the shield breaks down.
        shader.setVector("separation", shieldMesh.getSeparation());
    }
    shader.setVector("shieldColor", shieldMesh.getColorFactors(colorBound));

    shader.setTexture("refractionTexture", rendering.getRefractionTexture());
    shader.setTexture("shieldTexture", shieldTexture.get());
    shader.setTexture("heightTexture", heightTexture.get());
    shader.setTexture("skyTexture", lighting.skyTexture);
    parkMissingSkySamplers(shader, lighting);
    shader.setVector("eye", rendering.getCamera().getPosition());
    shader.setVector("lightDir", lighting.lightDir);
    shader.setVector("lightColor", lighting.lightColor);
    shader.setVector("resolution", rendering.getRenderTargetSize());

    const Matrix& world = entity.get<cp::Position>().getCurrent().getTransform();
    shader.setMatrix("mWorld", world);
    // Multiplied in the order in which the transforms apply: model to world, world to view, view
    // to clip space. Matrix products do not commute, so the factors cannot change places.
    shader.setMatrix("mWorldViewProjection", world * rendering.getViewMatrix() * rendering.getProjectionMatrix());

    // Held here: a rebuild of the shell never frees the mesh being drawn.
    const std::shared_ptr<Mesh> shell = shieldMesh.getMesh();
    shader.bind();
    shell->render();
    shader.unbind();
}
