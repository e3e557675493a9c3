#include "PlanRenderer.h"

#include "Components/BoundingSphere.h"
#include "Components/Entity.h"
#include "Components/Plan.h"
#include "Components/Position.h"
#include "Ildermoor/Rendering/Camera/Camera.h"
#include "Ildermoor/Rendering/Drawing/CloudRenderer.h"
#include "Ildermoor/Rendering/GL/GLCheckedCall.h"
#include "Ildermoor/Rendering/Geometry/Mesh.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/GL/RequireRendering.h"
#include "Ildermoor/Rendering/Shaders/Shader.h"
#include "Ildermoor/Rendering/Textures/Texture.h"
#include "Ildermoor/SceneRendering/Blocks/BlockShading.h"
#include "Ildermoor/SceneRendering/Craft/HangarDoorMesh.h"
#include "Ildermoor/SceneRendering/Blocks/PlanMesh.h"
#include "Ildermoor/SceneRendering/Shadows/SceneShadowMap.h"
#include "Ildermoor/SceneRendering/Shadows/ShadowMap.h"
#include "Ildermoor/Settings/GraphicsTuning.h"
#include "Plans/Sphere.h"
#include "Utilities/Random.h"
#include "Utilities/Seed.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace
{

enum PassCategory : int32_t
{
    hangarCategory = 14,
    glassCategory = 16,
    frameworkPassCategory = 18,
    hologramCategory = 20,
};

const glm::vec3 barrierInnerColor(0.0f, 0.35f, 0.7f);
const glm::vec3 barrierOuterColor(1.0f, 1.5f, 1.5f);

// The clouds that run across every hangar barrier; made on first use and
// kept to the end of the program. A texture released after the renderer
// has shut down makes no GL call.
const Texture& barrierNoiseTexture()
{
    static const std::unique_ptr<Texture> noise = []
    {
        auto made = std::make_unique<Texture>(256, 256, GL_RGBA);
        CloudRenderer clouds{Seed(123)};
        clouds.render(made.get(), 2.0f);
        return made;
    }();
    return *noise;
}

// Grows by 0.01 with every barrier pass, whichever renderer draws it.
float advanceBarrierOffset()
{
    static float offset = 0.0f;
    offset += 0.01f;
    return offset;
}

void renderMeshes(const std::vector<std::shared_ptr<Mesh>>& meshes)
{
    for (const std::shared_ptr<Mesh>& mesh : meshes)
        mesh->render();
}

const Matrix& worldMatrixOf(const Entity& entity)
{
    return entity.get<cp::Position>().getCurrent().getTransform();
}

} // namespace

PlanRenderer::PlanRenderer(const LightSetup& lighting) : SceneRenderer(lighting)
{
}

void PlanRenderer::renderEntities(const std::vector<cp::Plan*>& plans)
{
    const Passes passes = collectPasses(plans);
    if (passes.master.empty())
        return;
    render(passes.firstShaded, passes.firstDepth);
    render(passes.secondShaded, passes.secondDepth);
    if (!passes.barriers.empty())
        renderBarriers(passes.barriers);
}

void PlanRenderer::renderEntityPlans(cp::Plan* plan)
{
    renderEntities({plan});
}

PlanRenderer::Passes PlanRenderer::collectPasses(const std::vector<cp::Plan*>& plans)
{
    const Rendering& rendering = requireRendering("PlanRenderer::renderEntities");
    viewProjection = rendering.getViewMatrix() * rendering.getProjectionMatrix();
    const Camera& camera = rendering.getCamera();
    Passes passes;
    for (cp::Plan* plan : plans)
    {
        Entity* entity = plan != nullptr ? plan->getEntity() : nullptr;
        if (entity == nullptr)
            continue;
        const auto* sphere = entity->tryGet<cp::BoundingSphere>();
        if (sphere != nullptr && !camera.isVisible(sphere->getSphere()))
            continue;
        collectEntity(passes, *entity);
    }
    return passes;
}

void PlanRenderer::collectEntity(Passes& passes, Entity& entity)
{
    auto* planMesh = entity.tryGet<cp::PlanMesh>();
    if (planMesh == nullptr)
        return;
    const int32_t flags = getShadowFlags(entity);
    for (const auto& [blockShading, meshes] : planMesh->prepare())
    {
        const Shading key{blockShading.category, blockShading.material, flags};
        std::shared_ptr<Group>& group = passes.master[key];
        if (!group)
        {
            group = std::make_shared<Group>();
            if (key.category == frameworkPassCategory)
                passes.firstShaded[key] = group;
            else if (key.category == glassCategory || key.category == hologramCategory)
                passes.secondDepth[key] = passes.secondShaded[key] = group;
            else
                passes.firstDepth[key] = passes.firstShaded[key] = group;
        }
        group->push_back({&entity, meshes});
        // Once per hangar group: hangar blocks of two tiers list the entity twice.
        if (key.category == hangarCategory)
            passes.barriers.push_back(&entity);
    }
}

void PlanRenderer::render(const GroupMap& shaded, const GroupMap& depth)
{
    Rendering& rendering = requireRendering("PlanRenderer::render");
    rendering.enableZBuffer();
    rendering.setBlendMode(Rendering::BlendMode::Alpha);
    {
        // Transparent black under alpha blending: only the depth buffer
        // changes, pushed back so that the shaded pass wins on equal depth.
        Shader depthShader("depth", "usercolor");
        depthShader.setVector("color", glm::vec4(0.0f));
        depthShader.bind();
        rendering.glEnable(GL_POLYGON_OFFSET_FILL);
        GL_CHECK(glPolygonOffset(1.0f, 1.0f));
        for (const auto& [shading, group] : depth)
            for (const EntityMeshes& share : *group)
            {
                depthShader.setMatrix("mWorldViewProjection", worldMatrixOf(*share.entity) * viewProjection);
                renderMeshes(share.meshes);
            }
        rendering.glDisable(GL_POLYGON_OFFSET_FILL);
        depthShader.unbind();
    }
    for (const auto& [shading, group] : shaded)
    {
        Shader shader;
        loadTextures(shader, shading);
        shader.bind();
        for (const EntityMeshes& share : *group)
        {
            dynamicSetup(shader, shading, *share.entity);
            renderMeshes(share.meshes);
        }
        shader.unbind();
    }
}

void PlanRenderer::renderBarriers(const std::vector<Entity*>& entities)
{
    Rendering& rendering = requireRendering("PlanRenderer::renderBarriers");
    rendering.pushZBufferState();
    Shader shader;
    hangarBarrierSetup(shader);
    for (Entity* entity : entities)
    {
        shader.bind();
        dynamicSetup(shader, Shading{0, 0, 0}, *entity);
        renderMeshes(entity->get<cp::HangarDoorMesh>().meshes);
        shader.unbind();
    }
    rendering.popZBufferState();
}

int32_t PlanRenderer::getShadowFlags(const Entity& entity) const
{
    const GraphicsTuning& tuning = GraphicsTuning::instance();
    const auto& position = entity.get<cp::Position>();
    // Such an entity is never culled and would otherwise stop the frame.
    const auto* sphere = entity.tryGet<cp::BoundingSphere>();
    if (sphere == nullptr)
        return 0;
    bool shadowed = false;
    const auto* ownMap = entity.tryGet<cp::ShadowMap>();
    if (tuning.PlayerShadows && ownMap != nullptr && ownMap->hasTexture())
    {
        const glm::vec3 translation(position.getCurrent().getTranslation());
        const glm::vec3 offset =
            translation - requireRendering("PlanRenderer::getShadowFlags").getCamera().getPosition();
        const float range = sphere->getRadius() + tuning.ShadowRange;
        shadowed = glm::dot(offset, offset) < range * range;
    }
    if (!shadowed)
        shadowed =
            tuning.LargeObjectShadows && sceneShadowMap != nullptr && sceneShadowMap->findCascade(entity) != nullptr;
    if (!shadowed)
        return 0;
    return tuning.SoftShadows ? shadowFlag | softShadowFlag : shadowFlag;
}

void PlanRenderer::hangarBarrierSetup(Shader& shader)
{
    // Made before the state is set: the cloud fill leaves blending off.
    const Texture& noise = barrierNoiseTexture();
    Rendering& rendering = requireRendering("PlanRenderer::hangarBarrierSetup");
    rendering.glEnable(GL_CULL_FACE);
    rendering.setBlendMode(Rendering::BlendMode::Additive);
    rendering.disableZWrite();
    const float offset = advanceBarrierOffset();
    shader.load("blocks/block", "blocks/hangarbarrier");
    // A slight flicker from call to call.
    shader.setVector("innerColor", barrierInnerColor + threadRandom().getVector(-0.02f, 0.02f));
    shader.setVector("outerColor", barrierOuterColor);
    shader.setTexture("noiseTexture", &noise);
    shader.setVector("noiseOffset", glm::vec2(0.0f, offset));
    setupShader(shader);
}
