// What the block brush draws: the ghost (green where the block fits, red
// where the placement check refuses it, its mirror image across the mirror
// plane), the rotation rings in rotate mode and the price beside the mouse.

#include "BlockBrush.h"

#include "Components/BlockPlacement.h"
#include "Components/Entity.h"
#include "Ildermoor/Building/PlayerBuildingState.h"
#include "Ildermoor/Rendering/GL/GLCheckedCall.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/GL/WorldMatrices.h"
#include "Ildermoor/Rendering/Geometry/FullVertex.h"
#include "Ildermoor/Rendering/Geometry/IndexedSubSet.h"
#include "Ildermoor/Rendering/Geometry/LineSubSet.h"
#include "Ildermoor/Rendering/Geometry/Mesh.h"
#include "Ildermoor/Rendering/Geometry/Vertex.h"
#include "Ildermoor/Rendering/Geometry/VertexData.h"
#include "Ildermoor/Rendering/Shaders/Shader.h"
#include "Ildermoor/SceneRendering/Blocks/GameVertexData.h"
#include "Ildermoor/UI/UITooltipLine.h"
#include "Plans/Block.h"
#include "Plans/BlockPlanItem.h"
#include "Plans/Resources.h"
#include "Utilities/Matrix.h"
#include "Utilities/Plane.h"
#include "Utilities/Transforms.h"

#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace blockBrushDrawing
{

// ARGB: translucent green where the block fits, red where it does not.
const Color fittingGhost(0.4f, 0.0f, 0.8f, 0.0f);
const Color refusedGhost(0.4f, 1.0f, 0.0f, 0.0f);
const Color white(1.0f, 1.0f, 1.0f, 1.0f);

// The exhaust preview of an engine: a thin plate on the block's back face and
// three tapering boxes (depth, width) behind it.
constexpr float exhaustPlateShare = 0.675f;
constexpr float exhaustPlateDepth = 0.05f;
const Color exhaustPlateColor(0.6f, 1.0f, 1.0f, 1.0f);
const Color exhaustClear(0.0f, 1.0f, 1.0f, 1.0f);
const Color exhaustTip(0.6f, 1.0f, 1.0f, 1.0f);
constexpr std::pair<float, float> exhaustCones[] = {{1.0f, 0.25f}, {0.75f, 0.5f}, {0.5f, 0.9f}};
constexpr float exhaustTaper = 0.75f;

constexpr float lightSphereRadius = 0.1f;

// Whether the vertex lies on a face along the axis that the drag scales.
bool onScaledFace(const FullVertex& vertex, int scaleMode)
{
    // Both modes change the size on every axis, so the whole block takes the drag's colour.
    if (scaleMode == BlockBrush::ScaleLinear || scaleMode == BlockBrush::ScaleProportional)
        return true;
    // Face numbers come in pairs per axis and the modes count from 1. A vertex with index 4 or 5
    // gives 2, which matches ScaleZ (3 - 1), while 2 and 3 give 1 and match ScaleY.
    return int(vertex.index) / 2 == scaleMode - 1;
}

} // namespace blockBrushDrawing

void BlockBrush::render()
{
    const BlockPlanItem* hovered = hoveredBlock();
    // The rings depend on the ghost's box alone, so they are drawn before the hovered block is
    // looked at and stay up when the mouse leaves the craft.
    if (rotateHeld)
        renderRotationRings(box, pickRotationRing(box));
    if (hovered == nullptr)
    {
        // A drag or rotate mode keeps the ghost visible while the mouse is off the craft. With no
        // block under the mouse the placement check is skipped and the ghost is green.
        if (scaleMode != NotScaling || rotateHeld)
            renderGhostBox(blockBrushDrawing::fittingGhost);
        return;
    }
    Block::Block ghost(blockIndex);
    ghost.setBox(box);
    ghost.setOrientation(orientation);
    ghost.color = blockBrushDrawing::white;
    std::string refusal;
    const bool fits = gut::checkBlockPlacement(*state->getEntity(), ghost, refusal) == gut::BlockPlaceable;
    renderGhostBox(fits ? blockBrushDrawing::fittingGhost : blockBrushDrawing::refusedGhost);
}

// The order of the steps decides what is outlined: the wireframe is made from what `solid` holds
// at that moment, so a Light's sphere gets white lines and an Engine's exhaust, appended last,
// gets none.
void BlockBrush::buildGhostGeometry(Color ghostColor, VertexData& solid, VertexData& lines) const
{
    // A turn in progress shows the old pose, turned by the animation.
    const glm::vec3 size = turn.isRunning() ? animStartBox.size : box.size;
    const Matrix& pose = turn.isRunning() ? animStartOrientation : orientation;

    GameVertexData block;
    block.addBlockFromParameters(blockIndex, Box(glm::vec3(0.0f), size), material, pose, color);
    // This paints over the block's own colours, so the scaled faces have to be recoloured after
    // it.
    block.setColor(ghostColor);
    if (scaleMode != NotScaling)
    {
        for (FullVertex& vertex : block.vertices)
            if (blockBrushDrawing::onScaledFace(vertex, scaleMode))
                vertex.color = Color(scaledFaceColor);
    }
    solid.clear();
    solid.append(block);

    if (blockIndex == lightBlockType)
    {
        VertexData sphere;
        sphere.createSphere(blockBrushDrawing::lightSphereRadius, 3, 3);
        sphere.setColor(ghostColor * 2.0f);
        // The sphere sits beyond the face the block's up axis points at. With a size of 2 along up
        // the offset is 0.6 * 2 + 1 = 2.2, which is 1.2 above the face at 1.
        sphere.translate((0.6f * size + 1.0f) * pose.getUp());
        solid.append(sphere);
    }

    lines.createWireframe(solid);
    lines.setColor(blockBrushDrawing::white);

    if (blockIndex == engineBlockType)
        appendEngineExhaust(solid, size);
}

void BlockBrush::appendEngineExhaust(VertexData& solid, const glm::vec3& size)
{
    VertexData plate;
    plate.createBoxes({Box(glm::vec3(0.0f), glm::vec3(blockBrushDrawing::exhaustPlateShare * size.x,
                                                      blockBrushDrawing::exhaustPlateShare * size.y,
                                                      blockBrushDrawing::exhaustPlateDepth))});
    plate.setColor(blockBrushDrawing::exhaustPlateColor);
    // The block is centred on the origin, so its back face lies at -size.z / 2 and the plate
    // straddles it.
    plate.translate(0.0f, 0.0f, -size.z / 2.0f);
    solid.append(plate);

    for (const auto& [depth, width] : blockBrushDrawing::exhaustCones)
    {
        VertexData cone;
        cone.createBoxes({Box(glm::vec3(0.0f), glm::vec3(size.x, size.y, depth))});
        cone.setColor(blockBrushDrawing::exhaustClear);
        for (FullVertex& vertex : cone.vertices)
        {
            // The half with positive z is the end towards the block. It is narrowed to 0.75 and
            // made visible while the far end keeps alpha 0, so the exhaust fades out away from the
            // block.
            if (vertex.position.z <= 0.0f)
                continue;
            vertex.position.x *= blockBrushDrawing::exhaustTaper;
            vertex.position.y *= blockBrushDrawing::exhaustTaper;
            vertex.color = blockBrushDrawing::exhaustTip;
        }
        cone.scale(glm::vec3(width, width, depth));
        // The first box (depth 1, width 0.25) has its centre 0.4 behind the back face and so
        // reaches 0.1 into the block, which leaves no gap between them.
        cone.translate(0.0f, 0.0f, 0.1f - (depth + size.z) / 2.0f);
        solid.append(cone);
        // Seen from inside as well.
        cone.flipTriangles();
        solid.append(cone);
    }
}

// Geometry and meshes are built anew on each call and freed at its end, so a changed size, pose or
// colour needs no invalidation here. Without a renderer or a craft nothing is drawn.
void BlockBrush::renderGhostBox(Color ghostColor)
{
    Rendering* rendering = Rendering::getInstance();
    const Entity* craft = state->getEntity();
    if (rendering == nullptr || craft == nullptr)
        return;
    const Matrix craftWorld = state->getCraftWorld();
    VertexData solid;
    VertexData lines;
    buildGhostGeometry(ghostColor, solid, lines);
    const std::unique_ptr<Mesh> solidMesh = createIndexedMesh<Vertex>(solid);
    const std::unique_ptr<Mesh> lineMesh = createLineMesh(lines);

    // While a turn runs, the geometry has the old pose and this rotation carries it towards the
    // new one about the ghost's centre.
    const Matrix placed = translate(turn.rotation(), box.position);
    std::vector<Matrix> worlds = {placed * craftWorld};
    if (isMirroring())
        worlds.push_back(placed * reflect(Matrix(), state->getMirrorPlane()) * craftWorld);

    rendering->setBlendMode(Rendering::BlendMode::Alpha);
    Shader shader("basic3D", "monocolor");
    for (const Matrix& world : worlds)
    {
        setWorldMatrices(shader, *rendering, world);
        shader.bind();
        // The offset pushes the faces slightly back in depth so that the outline on the same edges
        // is not lost in them. It is switched off again before the lines, which would otherwise
        // leave the state set for later draws.
        rendering->glEnable(GL_POLYGON_OFFSET_FILL);
        GL_CHECK(glPolygonOffset(1.0f, 1.0f));
        solidMesh->render();
        rendering->glDisable(GL_POLYGON_OFFSET_FILL);
        lineMesh->render();
        shader.unbind();
    }
}

void BlockBrush::getPrice(int& money, Resources& cost) const
{
    // The price is asked of a temporary block with the brush's type, material and box, so it
    // follows the ghost's size during a drag.
    Block::Block priced(blockIndex);
    priced.material = material;
    priced.setBox(box);
    money = priced.getMoneyValue();
    cost = priced.getResourceValue();
    if (!isMirroring())
        return;
    money = int(float(money) * 2.0f);
    for (const Material& tier : Material::all())
        cost[tier] *= 2;
}

void BlockBrush::renderOverlay()
{
    // During a scale drag the label stays even with no block under the mouse, so the user sees the
    // price change with the size. Rotate mode hides it in either case.
    if (rotateHeld || (scaleMode == NotScaling && hoveredBlock() == nullptr))
        return;
    int money = 0;
    Resources cost;
    getPrice(money, cost);
    UITooltipLine name;
    name.bold = true;
    name.italic = false;
    name.color = material.getColor();
    name.text = Block::Block(blockIndex).getType().name;
    renderCost(money, cost, {name});
}
