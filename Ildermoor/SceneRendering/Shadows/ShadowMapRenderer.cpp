/*
 * Draws depth as seen from the light into an entity's own map or into the cascades of the scene
 * map. renderDepthPass fits a projection to one entity's boxes, while renderSceneShadowMap builds
 * one square projection per cascade. Both then draw through renderCasters or renderObject, which
 * use whatever render target is set, so the target has to be set and cleared first. The matrix
 * needed to sample each map is stored beside its texture. Matrix products apply the left factor
 * first.
 */
#include "ShadowMapRenderer.h"

#include "Components/BoundingBox.h"
#include "Components/BoundingSphere.h"
#include "Components/BspTree.h"
#include "Components/Entity.h"
#include "Components/Plan.h"
#include "Components/Position.h"
#include "Ildermoor/Rendering/Camera/Camera.h"
#include "Ildermoor/Rendering/Textures/DepthTexture.h"
#include "Ildermoor/Rendering/Geometry/Mesh.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/Shaders/Shader.h"
#include "Ildermoor/SceneRendering/IRenderedScene.h"
#include "Ildermoor/SceneRendering/Sky/LightSetup.h"
#include "Ildermoor/SceneRendering/Blocks/PlanMesh.h"
#include "Ildermoor/SceneRendering/Shadows/SceneShadowMap.h"
#include "Ildermoor/SceneRendering/Shadows/ShadowMap.h"
#include "Ildermoor/Settings/GraphicsTuning.h"
#include "Plans/BlockPlanItem.h"
#include "Plans/Box.h"
#include "Plans/BspTree.h"
#include "Plans/IntersectionTests.h"
#include "Plans/Sphere.h"
#include "Scene/Octree.h"
#include "Scene/Scene.h"
#include "Utilities/Color.h"
#include "Utilities/Matrix.h"
#include "Utilities/Ray.h"
#include "Utilities/Transforms.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <utility>

namespace
{

// The hologram blocks, which never cast into a map of several entities.
constexpr int shadowHologramCategory = 20;
// The cascades' edges in world units, nearest first.
constexpr float shadowCascadeExtents[] = {200.0f, 400.0f, 800.0f};
// Distance from the light's eye point at which the depth range of the orthographic projections
// begins; anything closer to the eye is clipped.
constexpr float shadowNearPlane = 0.1f;
// Levels of a plan's BSP tree whose boxes bound the own map's projection.
constexpr int shadowBoxLevels = 4;

// Up (0, 1, 0) for the light views, unless the light runs (almost) along it:
// then (0, 0, 1), so that the view stays finite.
glm::vec3 shadowLightUp(const glm::vec3& lightDirection)
{
    const glm::vec3 yAxis(0.0f, 1.0f, 0.0f);
    // 0.999 is the cosine of about 2.6 degrees, and the absolute value covers light from below as
    // well as from above. With up parallel to the view direction, the cross product inside a
    // look-at matrix would vanish.
    if (std::abs(glm::dot(glm::normalize(lightDirection), yAxis)) > 0.999f)
        return glm::vec3(0.0f, 0.0f, 1.0f);
    return yAxis;
}

// The light view looking at target from distance units against the light.
Matrix shadowLightView(const glm::vec3& target, const glm::vec3& lightDirection, float distance)
{
    // lightDirection points the way the light travels, so the eye lies on the minus side of the
    // target. The distance is in world units only while lightDirection has length 1.
    return lookAt(target - lightDirection * distance, target, shadowLightUp(lightDirection));
}

// As glOrtho: the box maps onto clip coordinates -1..1.
Matrix shadowOrthographic(float left, float right, float bottom, float top, float farPlane)
{
    return Matrix(glm::ortho(left, right, bottom, top, shadowNearPlane, farPlane));
}

// Saves render target and camera and switches the z buffer on; restores the
// two on leaving, also when a pass throws.
class ShadowPassScope
{
public:
    // The z buffer is not part of what is saved: it stays on after the scope ends.
    explicit ShadowPassScope(Rendering& rendering) : rendering(rendering)
    {
        rendering.pushRenderTarget();
        rendering.pushCamera();
        rendering.enableZBuffer();
    }
    ~ShadowPassScope()
    {
        rendering.popCamera();
        rendering.popRenderTarget();
    }
    // A copy would pop both stacks a second time.
    ShadowPassScope(const ShadowPassScope&) = delete;
    ShadowPassScope& operator=(const ShadowPassScope&) = delete;

private:
    Rendering& rendering;
};

Rendering& shadowRendering()
{
    // A Rendering must exist before a pass starts, since the pointer is dereferenced as it comes.
    return *Rendering::getInstance();
}

void shadowClearTarget(DepthTexture& texture)
{
    Rendering& rendering = shadowRendering();
    // The texture stays the render target for the draws that follow; the ShadowPassScope of the
    // calling pass brings the former target back.
    rendering.setRenderTarget(&texture);
    rendering.clear(Color(0, 0, 0));
}

// The boxes of the BSP tree's nodes four levels below the root, and of the
// leaves above them.
std::vector<Box> shadowTreeBoxes(const cp::BspTree::Tree& tree)
{
    std::vector<Box> boxes;
    if (tree.getNodeCount() == 0)
        return boxes;
    // Walks the tree breadth first, with level holding the nodes of one depth. With two children
    // per node at most, the result has no more than 2 x 2 x 2 x 2 = 16 boxes, however deep the
    // tree is.
    std::vector<const cp::BspTree::Tree::Node*> level{tree.getNode(0)};
    for (int depth = 0; depth < shadowBoxLevels; ++depth)
    {
        std::vector<const cp::BspTree::Tree::Node*> next;
        for (const auto* node : level)
        {
            // A leaf has no descendants in the last level, so its box has to be taken here or its
            // part of the plan would be left out of the bounds.
            if (!node->hasChildren())
                boxes.push_back(node->box);
            for (const int child : {node->first, node->second})
                if (child != -1)
                    next.push_back(tree.getNode(child));
        }
        level = std::move(next);
    }
    // These nodes lie at depth 4 and count whether or not they have children, as their boxes stand
    // for everything below them.
    for (const auto* node : level)
        boxes.push_back(node->box);
    return boxes;
}

// The boxes that bound an entity's own map: from its BSP tree, else its
// bounding box, else none.
std::vector<Box> shadowCasterBoxes(const Entity& entity)
{
    // A tree without nodes gives an empty list here; the bounding box is consulted only when the
    // component itself is absent.
    if (const auto* tree = entity.tryGet<cp::BspTree>())
        return shadowTreeBoxes(tree->getTree());
    if (const auto* box = entity.tryGet<cp::BoundingBox>())
        return {Box(*box)};
    return {};
}

// The smallest and largest line parameters of points along a ray.
struct ShadowSpan
{
    // Both ends start at zero, so the span always contains the origin of the ray: points at 3 and
    // 7 give 0..7, not 3..7.
    float lower = 0.0f;
    float upper = 0.0f;

    void include(const Ray& axis, const glm::vec3& point)
    {
        float t = 0.0f;
        axis.closestPoint(point, t);
        lower = std::min(lower, t);
        upper = std::max(upper, t);
    }
    // A span of no width cannot be projected: it becomes -half..half.
    void widenEmpty(float half)
    {
        // Happens when no box was included or when all points fall on the origin. The orthographic
        // projection divides by the width, so a zero width would give infinite entries.
        if (upper - lower > 0.0f)
            return;
        lower = -half;
        upper = half;
    }
};

// Draws the entity's plan groups under the bound depth shader; hologram
// groups only when asked.
void shadowDrawPlan(Entity& entity, Shader& shader, const Matrix& lightViewProjection, bool withHolograms)
{
    const Matrix& world = entity.get<cp::Position>().getCurrent().getTransform();
    // Model to world first, then world to the light's clip space.
    shader.setMatrix("mWorldViewProjection", world * lightViewProjection);
    for (const auto& [shading, meshes] : entity.get<cp::PlanMesh>().getMeshes())
    {
        if (!withHolograms && shading.category == shadowHologramCategory)
            continue;
        for (const auto& mesh : meshes)
            mesh->render();
    }
}

Shader shadowDepthShader()
{
    Shader shader("depth", "usercolor");
    shader.setVector("color", glm::vec4(1.0f, 1.0f, 0.0f, 1.0f));
    // The shader is handed back bound; the caller sets the matrix for each entity and unbinds
    // after its last draw.
    shader.bind();
    return shader;
}

} // namespace

ShadowMapRenderer::ShadowMapRenderer(IRenderedScene* scene) : scene(scene)
{
}

void ShadowMapRenderer::setScene(IRenderedScene* newScene)
{
    scene = newScene;
}

void ShadowMapRenderer::renderObjectShadowMaps()
{
    const GraphicsTuning& tuning = GraphicsTuning::instance();
    if (scene == nullptr || !tuning.PlayerShadows)
        return;
    Entity* craft = scene->getCraft();
    if (craft == nullptr)
        return;

    if (auto* shadowMap = craft->tryGet<cp::ShadowMap>())
    {
        const glm::vec3 position(craft->get<cp::Position>().getCurrent().getTranslation());
        const float radius = craft->get<cp::BoundingSphere>().getRadius();
        const Box& box = craft->get<cp::BoundingBox>();
        const Matrix& world = craft->get<cp::Position>().getCurrent().getTransform();
        const Camera* camera = scene->getPlayerCamera();
        const LightSetup* lighting = scene->getLighting();
        const float range = radius + tuning.ShadowRange;
        // Distances are compared squared, which saves the root. With a radius of 10 and a
        // ShadowRange of 50, the craft's centre must be less than 60 units from the camera. When a
        // condition fails, the craft's map keeps the size and content it had.
        if (camera != nullptr && lighting != nullptr &&
            glm::dot(position - camera->getPosition(), position - camera->getPosition()) < range * range &&
            camera->isVisible(box, world))
        {
            // Has to come before the pass, which draws into the texture the component holds at
            // that moment and would otherwise fill the placeholder.
            shadowMap->setSize(int(tuning.OwnShadowMapSize));
            renderDepthPass(*craft, *lighting);
        }
    }

    // At 1 x 1 hasTexture turns false, so these entities count as having no map of their own. The
    // craft is left out, or the map just drawn would be replaced.
    for (cp::BaseComponent* component : scene->getScene().getComponentsOfType(int(cp::ComponentType::ShadowMap)))
        if (auto* other = dynamic_cast<cp::ShadowMap*>(component); other != nullptr && other->getEntity() != craft)
            other->setSize(1);
}

void ShadowMapRenderer::renderSceneShadowMap(SceneShadowMap& shadowMap)
{
    const GraphicsTuning& tuning = GraphicsTuning::instance();
    // Either setting is enough to need the cascades.
    if (scene == nullptr || (!tuning.LargeObjectShadows && !tuning.InstancedObjectShadows))
        return;
    const LightSetup* lighting = scene->getLighting();
    if (lighting == nullptr)
        return;
    // Kept with the map because findCascade measures along this direction and must use the one the
    // cascades were drawn with.
    shadowMap.lightDirection = lighting->lightDir;

    const int textureSize = int(tuning.CascadedShadowMapSize);
    // Appended from the smallest extent to the largest, the order findCascade relies on to return
    // the tightest cascade that covers an entity.
    if (shadowMap.cascades.empty())
        for (const float extent : shadowCascadeExtents)
        {
            SceneShadowMap::Cascade cascade;
            cascade.extent = extent;
            cascade.depthTexture = std::make_shared<DepthTexture>(textureSize, textureSize);
            shadowMap.cascades.push_back(std::move(cascade));
        }

    Rendering& rendering = shadowRendering();
    const ShadowPassScope pass(rendering);
    const glm::vec3 eye = rendering.getCamera().getPosition();
    const glm::vec3 view = rendering.getCamera().getDirection();
    for (SceneShadowMap::Cascade& cascade : shadowMap.cascades)
    {
        // For extent 200, an eye at x = 123 and a view x of 1, the centre is at 123 + 50 = 173,
        // which the grid turns into 170. The centre thus moves in steps of 10 and stays put during
        // smaller camera movements.
        const float extent = cascade.extent;
        // A quarter of the extent ahead of the camera, down to the 10-unit grid.
        cascade.centre = glm::floor((eye + view * 0.25f * extent) * 0.1f) * 10.0f;
        DepthTexture& texture = *cascade.depthTexture;
        // Brings textures made on an earlier call to the current setting.
        if (texture.getWidth() != textureSize || texture.getHeight() != textureSize)
            texture.setSize(textureSize, textureSize);

        // The eye stands the extent plus the cast range before the centre, and the far plane lies
        // one extent behind it. With extent 200 and a cast range of 1000, the eye is 1200 away and
        // the far plane 1400 from the eye.
        const Matrix lightView =
            shadowLightView(cascade.centre, shadowMap.lightDirection, extent + tuning.ShadowCastRange);
        const float half = extent * 0.5f;
        const Matrix projection = shadowOrthographic(-half, half, -half, half, 2.0f * extent + tuning.ShadowCastRange);
        cascade.lightViewProjection = lightView * projection;
        cascade.shadowMatrix = cascade.lightViewProjection * SceneShadowMap::biasMatrix();

        // Sets the render target too, so it must precede renderCasters.
        shadowClearTarget(texture);
        renderCasters(cascade.lightViewProjection, cascade.centre, extent, shadowMap.lightDirection);
    }
}

void ShadowMapRenderer::renderDepthPass(Entity& entity, const LightSetup& lighting)
{
    // Every lookup before any state changes, so that a missing one leaves
    // the stacks as they were.
    const Sphere& sphere = entity.get<cp::BoundingSphere>().getSphere();
    const Matrix& world = entity.get<cp::Position>().getCurrent().getTransform();
    cp::ShadowMap& shadowMap = entity.get<cp::ShadowMap>();
    const GraphicsTuning& tuning = GraphicsTuning::instance();

    Rendering& rendering = shadowRendering();
    const ShadowPassScope pass(rendering);
    shadowClearTarget(*shadowMap.texture);

    const float radius = sphere.radius;
    const glm::vec3& centre = sphere.center;
    // The eye is two radii plus the cast range away and the far plane below lies four radii plus
    // the cast range from the eye, so depth reaches two radii behind the centre.
    const Matrix lightView = shadowLightView(centre, lighting.lightDir, 2.0f * radius + tuning.ShadowCastRange);

    // The light's screen axes through the centre; the projection spans the
    // corners of the entity's boxes along them.
    const Matrix lightFrame = lightView.getInverse();
    // The inverse of the view carries the light camera's axes back into world space, where the
    // corners are measured.
    const Ray rightAxis(centre, lightFrame.getRight());
    const Ray upAxis(centre, lightFrame.getUp());
    ShadowSpan across;
    ShadowSpan upwards;
    std::vector<glm::vec3> corners;
    for (const Box& box : shadowCasterBoxes(entity))
    {
        // The world matrix is passed along so that the corners are in the same space as the two
        // axes.
        box.getVertices(corners, world);
        for (const glm::vec3& corner : corners)
        {
            across.include(rightAxis, corner);
            upwards.include(upAxis, corner);
        }
    }
    // A sphere without extent would leave nothing to widen by, so 1 stands in for it.
    const float halfWidth = radius > 0.0f ? radius : 1.0f;
    across.widenEmpty(halfWidth);
    upwards.widenEmpty(halfWidth);

    // The view looks straight at the centre, the origin of both axes, so the spans serve directly
    // as the edges of the projection.
    const Matrix projection = shadowOrthographic(across.lower, across.upper, upwards.lower, upwards.upper,
                                                 4.0f * radius + tuning.ShadowCastRange);
    const Matrix lightViewProjection = lightView * projection;
    // Starts with the entity's world matrix, unlike a cascade's shadowMatrix, which expects points
    // already in world space.
    shadowMap.matrix = world * lightViewProjection * SceneShadowMap::biasMatrix();

    // The first branch draws what the octree walk finds, so the entity itself is included only if
    // it passes the caster test. The second draws the entity alone, whatever its block count.
    if (scene != nullptr && tuning.ComplexSelfShadows)
        renderCasters(lightViewProjection, centre, 2.0f * radius, lighting.lightDir);
    else
        renderObject(entity, lightViewProjection);
}

void ShadowMapRenderer::renderCasters(const Matrix& lightViewProjection, const glm::vec3& centre, float size,
                                      const glm::vec3& lightDirection)
{
    if (scene == nullptr)
        return;
    // The direction carries the full length of the cast range, so ray parameters 0 to 1 run from
    // the centre to the end of that range.
    const Ray towardsLight(centre, -lightDirection * GraphicsTuning::instance().ShadowCastRange);
    std::vector<Entity*> casters;
    collectCasters(scene->getScene().getOctree(), towardsLight, size, casters);

    Shader shader = shadowDepthShader();
    for (Entity* caster : casters)
        shadowDrawPlan(*caster, shader, lightViewProjection, false);
    shader.unbind();
}

void ShadowMapRenderer::renderObject(Entity& entity, const Matrix& lightViewProjection)
{
    Shader shader = shadowDepthShader();
    shadowDrawPlan(entity, shader, lightViewProjection, true);
    shader.unbind();
}

void ShadowMapRenderer::collectCasters(const Octree<Entity*>& node, const Ray& ray, float size,
                                       std::vector<Entity*>& casters)
{
    const size_t maxInstancingBlocks = GraphicsTuning::instance().MaxInstancingBlocks;
    for (const auto& entry : node.getEntries())
    {
        // Tested first, so that small plans cost no geometry test; a plan of exactly the limit is
        // still skipped.
        if (entry.item->get<cp::Plan>().getItems().size() <= maxInstancingBlocks)
            continue;
        // Half the size stands for the reach of the map around its centre line: with size 200, an
        // entity of radius 30 is tested as a sphere of radius 130.
        const Sphere grown(entry.sphere.center, entry.sphere.radius + size * 0.5f);
        if (grown.intersectsLine(ray))
            casters.push_back(entry.item);
    }
    for (const Octree<Entity*>& child : node.getChildren())
    {
        // Grown by the size, so that a child whose entities' grown spheres
        // could still meet the segment is not passed over.
        Box grown = child.getBox();
        grown.size += glm::vec3(size);
        float enter = 0.0f;
        // Parameters 0 to 1 limit the test to the segment. A child that fails is dropped with
        // everything below it; enter is needed for the call alone and not read afterwards.
        if (rayEntersBox(grown, ray, 0.0f, 1.0f, enter))
            collectCasters(child, ray, size, casters);
    }
}
