/*
 * Flashes the blocks that have newly come under structural integrity protection. addAnimation
 * compares the protected blocks with those stored at its last call for the entity, builds one mesh
 * from the difference and starts the clock. Update only runs the clocks down, and render draws
 * each mesh still running at its entity's present position, with additive blending and a moving
 * sample height in a noise texture.
 */
#include "StructuralIntegrityEffect.h"

#include "Components/Entity.h"
#include "Components/Plan.h"
#include "Components/Position.h"
#include "Components/StructuralIntegrity.h"
#include "Ildermoor/SceneRendering/IClientPlayer.h"
#include "Ildermoor/Rendering/Drawing/CloudRenderer.h"
#include "Ildermoor/Rendering/Geometry/EffectVertex.h"
#include "Ildermoor/Rendering/Geometry/IndexedSubSet.h"
#include "Ildermoor/Rendering/Geometry/Mesh.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/GL/RequireRendering.h"
#include "Ildermoor/Rendering/Shaders/Shader.h"
#include "Ildermoor/Rendering/Textures/Texture.h"
#include "Ildermoor/Rendering/Geometry/VertexData.h"
#include "Plans/BlockPlanItem.h"
#include "Plans/Box.h"
#include "Scene/IClientScene.h"
#include "Scene/Scene.h"
#include "Utilities/Matrix.h"
#include "Utilities/Seed.h"

#include <glm/vec4.hpp>

namespace
{

const uint64_t integrityNoiseSeed = 151;
const float integrityNoiseSize = 5.0f;
// Seconds left to the height sample: 1 at the start of the flash, 0 at its end.
const float integritySampleHeightPerSecond = 0.6666667f;

} // namespace

StructuralIntegrityEffect::StructuralIntegrityEffect(IClientScene* scene)
    : Effect(scene), noiseTexture(std::make_shared<Texture>(noiseTextureSize, noiseTextureSize, GL_RGBA))
{
    // The noise is rendered once per effect object, from a fixed seed; every flash samples this
    // one texture.
    CloudRenderer(Seed(integrityNoiseSeed)).render(noiseTexture.get(), integrityNoiseSize);
}

StructuralIntegrityEffect::~StructuralIntegrityEffect() = default;

void StructuralIntegrityEffect::addAnimation(const cp::StructuralIntegrity& integrity)
{
    const Entity* entity = integrity.getEntity();
    const cp::Plan* plan = entity != nullptr ? entity->tryGet<cp::Plan>() : nullptr;
    if (plan == nullptr)
        return;
    // Indexing the map creates an empty pointer for an entity seen for the first time, which the
    // next step fills.
    std::shared_ptr<Animation>& animation = animations[entity->getIndex()];
    if (!animation)
        animation = std::make_shared<Animation>();
    VertexData boxes;
    // Must run before the stored set is replaced, or no block would count as new. With 1 and 2
    // stored and 1, 2 and 3 protected, only block 3 gets a box.
    boxes.createBoxes(newlyCoveredBoxes(*plan, integrity.protectedBlocks, animation->blocks));
    // Replaced, not merged: a block that loses its protection drops out of the set and flashes
    // again when it is covered anew.
    animation->blocks = std::set<int>(integrity.protectedBlocks.begin(), integrity.protectedBlocks.end());
    animation->mesh = createIndexedMesh<EffectVertex>(boxes);
    animation->time = flashTime;
}

void StructuralIntegrityEffect::update(float dt)
{
    // The clock runs on below zero; render passes over such an entry, and the next addAnimation
    // for the entity sets it going again.
    for (auto& [index, animation] : animations)
        animation->time -= dt;
}

void StructuralIntegrityEffect::render()
{
    const IClientPlayer* player = getPlayer();
    if (player == nullptr || player->getCraft() == nullptr)
        return;
    Rendering& rendering = requireRendering("StructuralIntegrityEffect::render");
    rendering.enableZBuffer();
    rendering.setBlendMode(Rendering::BlendMode::Additive);
    Shader shader("basic3D", "heightsample");
    shader.setTexture("heightTexture", noiseTexture.get());
    shader.setFloat("sampleSize", 0.05f);
    shader.setVector("baseColor", glm::vec4(0.1f, 0.1f, 0.5f, 0.1f));
    shader.setVector("color", glm::vec4(1.0f));
    // The same for every entity, so it is computed once before the loop; each entity's transform
    // is then multiplied in from the left.
    const Matrix viewProjection = rendering.getViewMatrix() * rendering.getProjectionMatrix();
    const Scene& world = scene->getScene();
    for (const auto& [index, animation] : animations)
    {
        const Entity* entity = world.getEntity(index);
        // The entity is looked up by index on every frame, since it may have left the scene while
        // its animation is still in the map.
        if (animation->time <= 0.0f || entity == nullptr || !animation->mesh)
            continue;
        const Matrix& transform = entity->get<cp::Position>().getCurrent().getTransform();
        shader.setMatrix("mWorld", transform);
        shader.setMatrix("mWorldViewProjection", transform * viewProjection);
        // With 0.75 s left the height is 0.5; it falls as the time runs out, which makes the noise
        // pattern change during the flash.
        shader.setFloat("sampleHeight", animation->time * integritySampleHeightPerSecond);
        shader.bind();
        animation->mesh->render();
    }
    shader.unbind();
}

std::vector<Box> StructuralIntegrityEffect::newlyCoveredBoxes(const cp::Plan& plan, const std::vector<int>& covered,
                                                              const std::set<int>& previous)
{
    std::vector<Box> boxes;
    for (const int index : covered)
    {
        const BlockPlanItem* item = plan.getBlock(index);
        // An index without a block in the plan has no box to show, and a block covered before has
        // already had its flash.
        if (item == nullptr || previous.count(index) != 0)
            continue;
        Box grown = item->block.box;
        // Works on a copy, so the plan's own box keeps its size. The position is unchanged.
        grown.size += glm::vec3(blockGrowth);
        boxes.push_back(grown);
    }
    return boxes;
}
