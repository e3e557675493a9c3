// What the template brush draws: the ghost (the template's own colours made
// translucent, tinted red where the placement check refuses it and along the
// dragged axis during a scale drag; its mirror image across the mirror
// plane), the attach candidate while Alt is held, the rotation rings in
// rotate mode and the price beside the mouse.

#include "BlockTemplateBrush.h"

#include "Components/Entity.h"
#include "Components/PlanPlacement.h"
#include "Game/PlanValues.h"
#include "Ildermoor/Building/PlayerBuildingState.h"
#include "Ildermoor/Rendering/GL/GLCheckedCall.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/GL/WorldMatrices.h"
#include "Ildermoor/Rendering/Geometry/IndexedSubSet.h"
#include "Ildermoor/Rendering/Geometry/Mesh.h"
#include "Ildermoor/Rendering/Geometry/SharedVertexLineSubSet.h"
#include "Ildermoor/Rendering/Geometry/Vertex.h"
#include "Ildermoor/Rendering/Geometry/VertexData.h"
#include "Ildermoor/Rendering/Shaders/Shader.h"
#include "Ildermoor/SceneRendering/Blocks/GameVertexData.h"
#include "Ildermoor/UI/UITooltipLine.h"
#include "Plans/BlockPlan.h"
#include "Plans/BlockPlanItem.h"
#include "Plans/Box.h"
#include "Plans/Direction.h"
#include "Plans/Resources.h"
#include "Utilities/Color.h"
#include "Utilities/Matrix.h"
#include "Utilities/Plane.h"
#include "Utilities/Transforms.h"

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace blockTemplateBrushDrawing
{

constexpr float lightSphereRadius = 0.1f;
const Color lightSphereColor(0.7f, 1.0f, 0.7f);
const Color white(1.0f, 1.0f, 1.0f, 1.0f);

// The shader's thresholds: every face tinted, none, those along the axis.
constexpr float tintEveryFace = -1.0f;
constexpr float tintNoFace = 1000.0f;
constexpr float tintAxisFaces = 0.5f;

} // namespace blockTemplateBrushDrawing

// Merges the blocks and a small sphere per light into one vertex set. Order matters: multiplyAlpha
// runs before any sphere is appended, so the spheres keep the alpha of lightSphereColor, and an
// outline taken earlier would miss them.
void BlockTemplateBrush::buildGhostGeometry(const BlockPlan& plan, VertexData& solid, std::vector<uint32_t>& outline)
{
    GameVertexData blocks;
    blocks.addBlocks(plan, -1);
    blocks.multiplyAlpha(ghostAlpha);
    solid = std::move(static_cast<VertexData&>(blocks));

    for (const BlockPlanItem* light : plan.getBlocksByType(lightBlockType))
    {
        const Box& box = light->block.box;
        VertexData sphere;
        sphere.createSphere(blockTemplateBrushDrawing::lightSphereRadius, 3, 3);
        sphere.setColor(blockTemplateBrushDrawing::lightSphereColor);
        // The offset is worked out per axis and multiplied by the up vector, which blanks the
        // other two axes. A light 2 high gives 0.6 * 2 + 1 = 2.2 from the block's centre, that is
        // 1.2 beyond its upper face.
        sphere.translate(box.position + (0.6f * box.size + 1.0f) * box.getUp().toVector());
        solid.append(sphere);
    }

    outline = solid.getOutlineIndices();
}

void BlockTemplateBrush::makeGhostMeshes(const BlockPlan& plan, std::shared_ptr<Mesh>& solid,
                                         std::shared_ptr<Mesh>& lines)
{
    VertexData solidGeometry;
    std::vector<uint32_t> outline;
    buildGhostGeometry(plan, solidGeometry, outline);
    solid = createIndexedMesh<Vertex>(solidGeometry);
    // Over the faces' own vertex buffer: a drag rebuilds the ghost in every
    // frame, and copies of the outline's ends cost more than the blocks.
    lines = createSharedVertexLineMesh(solid, outline, blockTemplateBrushDrawing::white);
}

void BlockTemplateBrush::rebuildGhost()
{
    solidMesh.reset();
    lineMesh.reset();
    if (templatePlan && Rendering::getInstance() != nullptr)
        makeGhostMeshes(*templatePlan, solidMesh, lineMesh);
}

void BlockTemplateBrush::render()
{
    renderGhost();
    if (rotateHeld && templatePlan)
    {
        const Box box = ringBox(position);
        renderRotationRings(box, pickRotationRing(box));
    }
}

void BlockTemplateBrush::renderGhost()
{
    if (Rendering::getInstance() == nullptr || state->getEntity() == nullptr)
        return;
    const std::optional<glm::vec3> at = getPlacementPosition();
    if (!at || !solidMesh || !lineMesh)
        return;
    // Matrices apply from left to right: the template turns about its origin, the attach block's
    // centre, then moves to the position, then goes from the plan frame to the world. Swapping
    // turn and move would swing the ghost around the plan's origin.
    const Matrix placed = translate(turn.rotation(), *at);
    const Matrix world = placed * state->getCraftWorld();
    renderGhostPlan(*solidMesh, *at, world);

    if (positionLocked)
    {
        // With no block under the mouse pickTemplateBlock gives -1; the highlight is skipped when
        // getBlock answers null.
        if (const BlockPlanItem* candidate = templatePlan->getBlock(pickTemplateBlock()))
        {
            GameVertexData highlight;
            highlight.addBlock(*candidate);
            highlight.setColor(Color(attachCandidateColor));
            renderGhostPlan(*createIndexedMesh<Vertex>(highlight), *at, world);
        }
    }

    // The reflection sits between the placement and the craft's matrix because the mirror plane
    // lies in the plan frame: a ghost at x = 3 with the plane at x = 0 shows at x = -3, whichever
    // way the craft is turned.
    if (isMirroring())
        renderGhostPlan(*solidMesh, state->mirrorPosition(*at),
                        placed * reflect(Matrix(), state->getMirrorPlane()) * state->getCraftWorld());
}

// Draws the mesh in a tint chosen from scaleMode, then lineMesh over it, even when the mesh is
// only the attach candidate. The entity, the template and lineMesh are used unchecked, so callers
// must make sure of them first.
void BlockTemplateBrush::renderGhostPlan(const Mesh& mesh, const glm::vec3& at, const Matrix& world)
{
    Rendering& rendering = *Rendering::getInstance();
    rendering.setBlendMode(Rendering::BlendMode::Alpha);
    Shader shader("highlight", "monocolor");

    Color tint(scaledFaceTint);
    float threshold = blockTemplateBrushDrawing::tintEveryFace;
    glm::vec3 direction(0.0f);
    switch (scaleMode)
    {
    case ScaleX:
    case ScaleY:
    case ScaleZ:
        threshold = blockTemplateBrushDrawing::tintAxisFaces;
        // The axis modes are numbered from 1, so ScaleY = 2 sets direction[1] and gives (0, 1, 0).
        direction[scaleMode - 1] = 1.0f;
        break;
    case NotScaling:
    {
        std::string refusal;
        // Any result but 0 is a refusal and turns every face red, since threshold still holds
        // tintEveryFace; the refusal text is not shown. During a drag this check does not run.
        if (gut::checkPlanPlacement(*state->getEntity(), *templatePlan, at, attachIndex, refusal) != 0)
            tint = Color(refusedTint);
        else
            threshold = blockTemplateBrushDrawing::tintNoFace;
        break;
    }
    default:
        break;
    }
    shader.setVector("highlightColor", tint.toVec4());
    shader.setFloat("highlightThreshold", threshold);
    shader.setVector("highlightDir", direction);
    setWorldMatrices(shader, rendering, world);

    shader.bind();
    rendering.glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the faces slightly back in depth, so that the outline lying on their edges is not
    // lost to them in the depth test.
    GL_CHECK(glPolygonOffset(1.0f, 1.0f));
    mesh.render();
    rendering.glDisable(GL_POLYGON_OFFSET_FILL);
    shader.setVector("highlightColor", blockTemplateBrushDrawing::white.toVec4());
    lineMesh->render();
    shader.unbind();
}

void BlockTemplateBrush::getPrice(int& money, Resources& cost) const
{
    money = getPlanUndamagedMoneyValue(*templatePlan);
    cost = getPlanUndamagedResourceValue(*templatePlan);
    if (!isMirroring())
        return;
    // With mirroring on, a value of 1250 shows as 2500, and 30 of a material as 60.
    money = int(float(money) * 2.0f);
    for (const Material& tier : Material::all())
        cost[tier] *= 2;
}

void BlockTemplateBrush::renderOverlay()
{
    // While Alt is held the price shows without asking for a position. Otherwise hasTemplate is
    // tested first, so that getPlacementPosition, which may store a new position, does not run
    // without a template.
    if (rotateHeld || (!positionLocked && (!hasTemplate() || !getPlacementPosition())))
        return;
    // Still needed with Alt held, as the test above then skips hasTemplate.
    if (!templatePlan)
        return;
    int money = 0;
    Resources cost;
    getPrice(money, cost);
    renderCost(money, cost, {});
}
