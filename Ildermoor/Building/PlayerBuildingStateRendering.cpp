// The three render passes of the building state: the orientation arrows
// before the scene, the selection, the active brush and the mirror plane
// after it, and the active brush's overlay.

#include "Components/Entity.h"
#include "Components/Plan.h"
#include "Components/Position.h"
#include "Components/Turret.h"
#include "Ildermoor/Building/Brushes/Brush.h"
#include "Ildermoor/Rendering/Camera/Camera.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/GL/WorldMatrices.h"
#include "Ildermoor/Rendering/Geometry/IndexedSubSet.h"
#include "Ildermoor/Rendering/Geometry/LineSubSet.h"
#include "Ildermoor/Rendering/Geometry/Mesh.h"
#include "Ildermoor/Rendering/Geometry/Vertex.h"
#include "Ildermoor/Rendering/Geometry/VertexData.h"
#include "Ildermoor/Rendering/Shaders/Shader.h"
#include "Ildermoor/Session/ClientScene.h"
#include "Ildermoor/Session/Session.h"
#include "Plans/BlockPlanItem.h"
#include "Plans/Box.h"
#include "PlayerBuildingState.h"
#include "Utilities/Color.h"
#include "Utilities/Matrix.h"
#include "Utilities/Transforms.h"

#include <array>
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

namespace buildingStateRendering
{

// The arrows stand this far from the viewer along the craft's up and right axes.
constexpr float arrowDistance = 15.0f;
constexpr float mirrorPlaneExtent = 200.0f;
// ARGB: opaque green-blue, which the mirror shader makes translucent inside the rim.
constexpr uint32_t mirrorPlaneColor = 0xFF00FFBBu;
// Wire boxes stand this much proud of the block so they are not hidden by its faces.
constexpr float boxMargin = 0.01f;

// Where the four arrows stand, in the order below, above, left and right of
// the viewer, turned as the craft is.
std::array<Matrix, 4> arrowMatrices(const Matrix& craft)
{
    Matrix rotation = craft;
    rotation.setPosition(glm::vec3(0.0f));
    const glm::vec3 up = rotation.getUp();
    const glm::vec3 right = rotation.getRight();
    // The side arrows point along the craft's right axis.
    Matrix sideways = rotation;
    sideways.setRight(up);
    sideways.setUp(-right);

    std::array<Matrix, 4> arrows = {rotation, rotation, sideways, sideways};
    arrows[0].setPosition(-arrowDistance * up);
    arrows[1].setPosition(arrowDistance * up);
    arrows[2].setPosition(-arrowDistance * right);
    arrows[3].setPosition(arrowDistance * right);
    return arrows;
}

} // namespace buildingStateRendering

Matrix PlayerBuildingState::getCraftWorld() const
{
    // The whole transform, not the rotation alone: they agree only while the
    // craft has not left the origin unturned, as a new ship has not.
    return entity->get<cp::Position>().getCurrent().getTransform();
}

void PlayerBuildingState::renderBeforeScene()
{
    if (entity != nullptr)
        renderOrientationArrows();
}

void PlayerBuildingState::renderAfterScene()
{
    if (entity == nullptr)
        return;
    renderSelection(selection);
    activeBrush->render();
    if (mirrorAxis != 0)
        renderMirrorPlane(mirrorAxis);
}

void PlayerBuildingState::renderOverlay()
{
    if (entity != nullptr)
        activeBrush->renderOverlay();
}

void PlayerBuildingState::renderSelection(const std::set<int>& blockIndices)
{
    if (entity == nullptr)
        return;
    std::vector<Box> boxes;
    for (const int index : blockIndices)
        if (const BlockPlanItem* block = getBlock(index))
            boxes.push_back(block->block.box);
    if (selectedTurret != -1)
    {
        if (const Entity* turret = session.getScene()->getEntity(selectedTurret))
            if (const cp::Turret* mounted = turret->tryGet<cp::Turret>())
                boxes.push_back(mounted->getLocalBoundingBox());
    }
    renderBoxes(boxes);
}

void PlayerBuildingState::renderBoxes(const std::vector<Box>& boxes)
{
    Rendering* rendering = Rendering::getInstance();
    if (rendering == nullptr || entity == nullptr || boxes.empty())
        return;
    VertexData wire;
    wire.createWireBox(1.0f, 1.0f, 1.0f);
    const std::unique_ptr<Mesh> mesh = createLineMesh(wire);
    const Matrix craft = getCraftWorld();
    rendering->setBlendMode(Rendering::BlendMode::Alpha);
    Shader shader("basic3D", "monocolor");
    for (const Box& box : boxes)
    {
        const Matrix local =
            translate(scale(Matrix(), box.size + glm::vec3(buildingStateRendering::boxMargin)), box.position);
        setWorldMatrices(shader, *rendering, local * craft);
        shader.bind();
        mesh->render();
        shader.unbind();
    }
}

void PlayerBuildingState::renderMirrorPlane(int axis)
{
    Rendering* rendering = Rendering::getInstance();
    if (rendering == nullptr || entity == nullptr || axis < 1 || axis > 3)
        return;
    const float extent = buildingStateRendering::mirrorPlaneExtent;
    VertexData quad;
    if (axis == 1)
        quad.createPlaneYZ(extent, extent);
    else if (axis == 2)
        quad.createPlaneXZ(extent, extent);
    else
        quad.createQuad(extent, extent);
    quad.translate(mirrorPlanePosition);
    quad.setColor(Color(buildingStateRendering::mirrorPlaneColor));
    const std::unique_ptr<Mesh> mesh = createIndexedMesh<Vertex>(quad);

    rendering->setBlendMode(Rendering::BlendMode::Alpha);
    // Seen from either side of the plane.
    rendering->glDisable(GL_CULL_FACE);
    Shader shader("basic3D", "mirror");
    setWorldMatrices(shader, *rendering, getCraftWorld());
    shader.bind();
    mesh->render();
    shader.unbind();
    rendering->glEnable(GL_CULL_FACE);
}

void PlayerBuildingState::renderOrientationArrows()
{
    Rendering* rendering = Rendering::getInstance();
    if (rendering == nullptr || entity == nullptr)
        return;
    rendering->setBlendMode(Rendering::BlendMode::Alpha);
    // Seen from the origin in the current view's direction, the arrows keep
    // their place around the viewer like the sky does.
    rendering->pushCamera();
    Camera centred = rendering->getCamera();
    centred.lookAt(glm::vec3(0.0f), centred.getTarget() - centred.getPosition(), centred.getUp());
    rendering->setCamera(centred);

    const std::array<Matrix, 4> arrows = buildingStateRendering::arrowMatrices(getCraftWorld());
    const Matrix viewProjection = rendering->getViewMatrix() * rendering->getProjectionMatrix();
    rendering->enableZBuffer();
    rendering->setBlendMode(Rendering::BlendMode::Alpha);

    // The nearest surfaces first, with no colour, so that the translucent
    // green below is blended once per pixel.
    Shader depthOnly("depth", "usercolor");
    depthOnly.bind();
    depthOnly.setVector("color", glm::vec4(0.0f));
    for (const Matrix& arrow : arrows)
    {
        depthOnly.setMatrix("mWorldViewProjection", arrow * viewProjection);
        arrowMesh->render();
    }
    depthOnly.unbind();

    Shader tinted("basic3D", "usercolor");
    tinted.bind();
    tinted.setVector("color", glm::vec4(0.0f, 1.0f, 0.0f, 0.4f));
    for (const Matrix& arrow : arrows)
    {
        tinted.setMatrix("mWorldViewProjection", arrow * viewProjection);
        tinted.setMatrix("mWorld", arrow);
        arrowMesh->render();
    }
    tinted.unbind();

    // The scene that follows must not be hidden behind the arrows.
    rendering->clearZBuffer();
    rendering->popCamera();
}
