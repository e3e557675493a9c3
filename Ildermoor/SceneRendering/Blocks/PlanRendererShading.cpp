// The two shader set-ups of the plan renderer: once per group
// (loadTextures) and once per entity (dynamicSetup).
#include "PlanRenderer.h"

#include "Components/Entity.h"
#include "Components/Position.h"
#include "Ildermoor/Rendering/Textures/DepthTexture.h"
#include "Ildermoor/Rendering/GL/GLCheckedCall.h"
#include "Ildermoor/Rendering/Geometry/Mesh.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/GL/RequireRendering.h"
#include "Ildermoor/Rendering/Shaders/Shader.h"
#include "Ildermoor/SceneRendering/Blocks/HullTextures.h"
#include "Ildermoor/SceneRendering/Blocks/PlanMesh.h"
#include "Ildermoor/SceneRendering/Shadows/SceneShadowMap.h"
#include "Ildermoor/SceneRendering/Shadows/ShadowMap.h"
#include "Ildermoor/Settings/GraphicsTuning.h"

#include <cstddef>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace
{

// The underlying type matches Shading::category, so dynamicSetup can switch on that value
// directly. Categories not named here take its default branch and get no values of their own.
enum ShadingCategory : int32_t
{
    hullShading = 0,
    stoneShading = 3,
    crewQuartersShading = 4,
    hangarShading = 14,
    frameworkShading = 18,
};

// The tier's entry of a list of surface values; a tier the list lacks takes
// tier 0's, as its plates do.
float surfaceValue(const std::vector<float>& values, int32_t tier)
{
    // With three values, tier 2 reads values[2], while tier 5 and tier -1 both fall through to
    // values[0].
    if (tier >= 0 && std::size_t(tier) < values.size())
        return values[std::size_t(tier)];
    // An empty list yields 0, so values[0] is never read from it.
    return values.empty() ? 0.0f : values[0];
}

// Turns one row of a category's input table into one uniform. The tier matters only to TierPlate;
// the other sources give the same value for every tier.
void recordInput(Shader& shader, Rendering& rendering, const hullTextures::Input& input, int32_t tier)
{
    using hullTextures::Source;
    switch (input.source)
    {
    case Source::TierPlate:
        shader.setTexture(input.uniform, rendering.getTexture(hullTextures::platePath(tier, input.plate)));
        break;
    case Source::File:
        shader.setTexture(input.uniform, rendering.getTexture(input.path));
        break;
    case Source::WindowColor:
        shader.setVector(input.uniform, hullTextures::windowColor);
        break;
    case Source::InnerEngine:
        shader.setVector(input.uniform, glm::vec3(1.0f));
        break;
    case Source::HighlightBright:
        shader.setFloat(input.uniform, 1.5f);
        break;
    }
}

} // namespace

// The order matters: defines are collected first because they only take effect when the source is
// compiled, and uniforms come after load because they belong to the loaded program.
void PlanRenderer::loadTextures(Shader& shader, const Shading& shading)
{
    // Fetched first, so a missing Rendering throws before any render state or define has changed.
    Rendering& rendering = requireRendering("PlanRenderer::loadTextures");
    // A known start, since an earlier group or barrier pass may have left another mode; the
    // category's own mode replaces it below.
    rendering.setBlendMode(Rendering::BlendMode::None);
    rendering.enableZBuffer();
    // dynamicSetup relies on this: its switch of the culled side for framework has no effect while
    // culling is off.
    rendering.glEnable(GL_CULL_FACE);

    // The flags are bits: 0 adds no define, 2 adds SHADOW, and 6 adds SOFT_SHADOWS as well.
    if ((shading.flags & shadowFlag) != 0)
        shader.defines.emplace_back("#define SHADOW");
    if ((shading.flags & softShadowFlag) != 0)
        shader.defines.emplace_back("#define SOFT_SHADOWS");
    const std::vector<hullTextures::TierExtra>& extras = hullTextures::tierExtras(shading.material);
    for (const hullTextures::TierExtra& extra : extras)
        shader.defines.emplace_back(extra.define);

    const hullTextures::Category& category = hullTextures::category(shading.category);
    rendering.setBlendMode(category.blendMode);
    shader.load("blocks/block", category.fragment);
    for (const hullTextures::Input& input : category.inputs)
        recordInput(shader, rendering, input, shading.material);
    // In the dock category an extra marked replacedByDock sets no texture here; its define was
    // added above all the same.
    for (const hullTextures::TierExtra& extra : extras)
        if (!extra.replacedByDock || shading.category != hullTextures::dockCategory)
            shader.setTexture(extra.uniform, rendering.getTexture(extra.path));

    // Read anew for every group, so a changed value shows at the next set-up.
    const GraphicsTuning& tuning = GraphicsTuning::instance();
    shader.setFloat("specularity", surfaceValue(tuning.specularity, shading.material));
    shader.setFloat("glossyness", surfaceValue(tuning.glossyness, shading.material));
    shader.setFloat("minReflectivity", surfaceValue(tuning.minReflectivity, shading.material));
    shader.setFloat("maxReflectivity", surfaceValue(tuning.maxReflectivity, shading.material));
    setupShader(shader);
}

// Expects a shader that loadTextures has set up and the caller has bound, because the framework
// case draws at once.
void PlanRenderer::dynamicSetup(Shader& shader, const Shading& shading, const Entity& entity)
{
    const Matrix& world = entity.get<cp::Position>().getCurrent().getTransform();
    // Factors apply from left to right: world, then view, then projection.
    shader.setMatrix("mWorldViewProjection", world * viewProjection);
    shader.setMatrix("mWorld", world);
    // Must precede the switch, so that the framework back faces are drawn with this entity's
    // shadow source.
    setShadowUniforms(shader, entity, world);

    switch (shading.category)
    {
    case hullShading:
    case crewQuartersShading:
    case hangarShading:
        shader.setVector("windowColor", hullTextures::windowColor);
        break;
    case stoneShading:
        shader.setVector("materialColor", glm::vec3(0.0f));
        break;
    case frameworkShading:
        // The far side first; the caller then draws the near side over it.
        GL_CHECK(glCullFace(GL_FRONT));
        // The plan mesh builds missing groups on the way; the entity itself stays as it is.
        for (const std::shared_ptr<Mesh>& mesh :
             const_cast<Entity&>(entity).get<cp::PlanMesh>().getShadingMeshes(shading))
            mesh->render();
        // The culled side is global GL state: left at GL_FRONT, the caller's draw would repeat the
        // far side and later groups would lose their near faces.
        GL_CHECK(glCullFace(GL_BACK));
        break;
    default:
        break;
    }
}

// Takes the first source that exists, the entity's own map before a cascade, without looking at
// the group's flags or at any range. With no source it sets nothing and does not bind.
void PlanRenderer::setShadowUniforms(Shader& shader, const Entity& entity, const Matrix& world) const
{
    const DepthTexture* texture = nullptr;
    const auto* ownMap = entity.tryGet<cp::ShadowMap>();
    if (ownMap != nullptr && ownMap->hasTexture())
    {
        texture = ownMap->texture.get();
        // Made for the entity's model coordinates already.
        shader.setMatrix("shadowWVP", ownMap->matrix);
    }
    else if (const SceneShadowMap::Cascade* cascade =
                 sceneShadowMap != nullptr ? sceneShadowMap->findCascade(entity) : nullptr)
    {
        texture = cascade->depthTexture.get();
        // A cascade's matrix starts from world space, unlike the own map's, so the entity's world
        // matrix goes in front.
        shader.setMatrix("shadowWVP", world * cascade->shadowMatrix);
    }
    // Also taken when the cascade found has no depth texture.
    if (texture == nullptr)
        return;
    shader.setTexture("shadowMap", texture);
    shader.setFloat("bias", hullTextures::shadowBias(texture->getWidth()));
    // The width of one texel in texture coordinates: a map 1024 wide gives about 0.00098.
    shader.setFloat("sampleSize", 1.0f / float(texture->getWidth()));
    // Binds the new texture.
    shader.bind();
}
