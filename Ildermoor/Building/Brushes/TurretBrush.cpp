/*
 * Places turrets in two separate passes over the same pick. update picks the block under the
 * mouse, sends the build requests on a click and passes the prospective turrets to the statistics;
 * render picks again, colours a ghost by the placement check and draws it. Both take the template
 * from getChosenTurret and treat the mirror image as a second turret with its own block, position
 * and face. Nothing is stored between the passes except the inventory position.
 */
#include "TurretBrush.h"

#include "BrushSnapping.h"
#include "Components/Entity.h"
#include "Components/Plan.h"
#include "Components/TurretPlacement.h"
#include "Game/Inventory/Inventory.h"
#include "Game/TurretTemplate.h"
#include "Ildermoor/Building/PlayerBuildingState.h"
#include "Ildermoor/Building/Statistics/BuildingStats.h"
#include "Ildermoor/Building/Windows/BuildingHud.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/Geometry/IndexedSubSet.h"
#include "Ildermoor/Rendering/Geometry/IndexedVertex.h"
#include "Ildermoor/Rendering/Geometry/Mesh.h"
#include "Ildermoor/Rendering/Geometry/VertexData.h"
#include "Ildermoor/Rendering/Shaders/Shader.h"
#include "Ildermoor/Rendering/Textures/Texture.h"
#include "Ildermoor/Session/ClientScene.h"
#include "Ildermoor/Session/Hud/Hud.h"
#include "Ildermoor/Session/Player/ClientPlayer.h"
#include "Ildermoor/Session/Session.h"
#include "Ildermoor/UI/Input/GameInput.h"
#include "Ildermoor/UI/Input/Input.h"
#include "Messages/BuildTurretMessage.h"
#include "Plans/BlockPlanItem.h"
#include "Plans/PlanHelpers.h"
#include "Utilities/Color.h"
#include "Utilities/Matrix.h"
#include "Utilities/Transforms.h"

#include <SDL2/SDL_mouse.h>
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <string>
#include <vector>

namespace turretBrushGhost
{

// The ghost's parts: full extents and the offset of each from the mount
// point, in units of the turret's size.
struct Part
{
    glm::vec3 size;
    glm::vec3 offset;
};
constexpr Part parts[] = {
    {{1.0f, 0.2f, 1.0f}, {0.0f, 0.1f, 0.0f}},
    {{0.4f, 0.4f, 0.4f}, {0.0f, 0.4f, 0.0f}},
    {{0.4f, 0.4f, 1.0f}, {0.0f, 0.0f, 0.3f}},
};

} // namespace turretBrushGhost

// The session, the window's input, the player and the statistics are reached
// through the building state.
TurretBrush::TurretBrush(Client&, PlayerBuildingState& state) : Brush(&state.getSession(), &state)
{
}

bool TurretBrush::isMirroring() const
{
    // Only axes 1 to 3 count; 0 and any value outside the range mean no mirroring.
    return state->getMirrorAxis() >= 1 && state->getMirrorAxis() <= 3;
}

TurretBrush::Pick TurretBrush::pick() const
{
    Pick hovered;
    const Input* window = Input::getInstance();
    // The Pick returned here still has its null block, which is what callers test before they use
    // the position or face.
    if (window == nullptr)
        return hovered;
    glm::vec3 point(0.0f);
    state->pickBlock(window->getMousePosition(), hovered.block, point, hovered.face);
    if (hovered.block == nullptr)
        return hovered;
    // The centre of the hit block's box serves as the block centre that modes 2 and 3 snap to.
    hovered.position = snapBySnapMode(state->getSnapMode(), point, hovered.face, hovered.block->block.box.position,
                                      state->getGridSize());
    return hovered;
}

std::shared_ptr<TurretTemplate> TurretBrush::getChosenTurret() const
{
    const ClientPlayer* player = session->getPlayer();
    const Inventory* inventory = player != nullptr ? player->getInventory() : nullptr;
    // The negative test must come before the cast below, which would turn -1 into 4294967295.
    if (inventory == nullptr || turretIndex < 0)
        return nullptr;
    // The inventory holds its lock while it looks the position up.
    return inventory->get<TurretTemplate>(uint32_t(turretIndex));
}

void TurretBrush::update(float)
{
    const Pick hovered = pick();
    if (hovered.block == nullptr)
    {
        // Without this the statistics would go on counting the turret of the last block the mouse
        // was over.
        session->getHud()->getBuildingHud()->getStats()->clearGhostPlans();
        return;
    }
    // Only the press counts, so holding the button down does not send a request in every frame.
    if (GameInput::instance().isMouseButtonPressed(SDL_BUTTON_LEFT))
        sendRequests(hovered);
    if (const std::shared_ptr<TurretTemplate> turret = getChosenTurret())
        handGhostTurretsToStatistics(hovered, *turret);
}

void TurretBrush::sendRequests(const Pick& hovered) const
{
    const Coordinates& sector = session->getScene()->getSector();
    const int entityIndex = state->getEntityIndex();
    BuildTurretMessage request(sector, entityIndex, hovered.position, hovered.face.value, hovered.block->index,
                               turretIndex);
    session->buildTurret(request);
    if (!isMirroring())
        return;
    // The first request is already sent by now, so a missing twin drops only the mirrored turret.
    const int mirroredBlock = state->getMirroredBlockIndex(hovered.block->index);
    if (mirroredBlock == -1)
        return;
    BuildTurretMessage mirrored(sector, entityIndex, state->mirrorPosition(hovered.position),
                                state->mirrorDirection(hovered.face).value, mirroredBlock, turretIndex);
    session->buildTurret(mirrored);
}

void TurretBrush::handGhostTurretsToStatistics(const Pick& hovered, const TurretTemplate& turret) const
{
    // The two lists run in parallel: entry i of templates belongs to entry i of blocks, so both
    // must grow together.
    std::vector<int> blocks = {hovered.block->index};
    std::vector<TurretTemplate> templates = {turret};
    if (isMirroring())
    {
        blocks.push_back(state->getMirroredBlockIndex(hovered.block->index));
        templates.push_back(turret);
    }
    session->getHud()->getBuildingHud()->getStats()->setGhostTurrets(blocks, templates);
}

Color TurretBrush::ghostColor(const glm::vec3& position, Direction face, float size, const BlockPlanItem& block) const
{
    // The check wants a string for its reason, but the ghost shows only the colour, so the text is
    // dropped. The craft is dereferenced without a test and must exist when this is called.
    std::string refusal;
    const bool fits =
        gut::checkTurretPlacement(*state->getEntity(), position, size, face, block, refusal) == gut::TurretPlaceable;
    return Color(fits ? fittingGhost : refusedGhost);
}

void TurretBrush::render()
{
    const std::shared_ptr<TurretTemplate> turret = getChosenTurret();
    // renderGhostTurret dereferences the Rendering instance without a test of its own and relies
    // on this one.
    if (!turret || Rendering::getInstance() == nullptr)
        return;
    const Pick hovered = pick();
    if (hovered.block == nullptr)
        return;
    const Color color = ghostColor(hovered.position, hovered.face, turret->size, *hovered.block);
    renderGhostTurret(hovered.position, hovered.face, turret->size, color);

    if (!isMirroring())
        return;
    const glm::vec3 mirroredPosition = state->mirrorPosition(hovered.position);
    const Direction mirroredFace = state->mirrorDirection(hovered.face);
    // The twin is needed as a block, not just an index, because the placement check runs against
    // it. The mirror ghost gets its own colour, so one can be green while the other is red.
    const BlockPlanItem* twin =
        state->getEntity()->get<cp::Plan>().getBlock(state->getMirroredBlockIndex(hovered.block->index));
    if (twin == nullptr)
        return;
    renderGhostTurret(mirroredPosition, mirroredFace, turret->size,
                      ghostColor(mirroredPosition, mirroredFace, turret->size, *twin));
}

void TurretBrush::buildGhostTurretGeometry(float size, const Color& color, VertexData& geometry)
{
    geometry.clear();
    for (uint32_t part = 0; part < 3; ++part)
    {
        const turretBrushGhost::Part& shape = turretBrushGhost::parts[part];
        VertexData cube;
        cube.createCube(shape.size.x, shape.size.y, shape.size.z, 1.0f);
        cube.translate(shape.offset);
        // The number has to be set while the part is still a separate cube, since the appended
        // geometry no longer tells the parts apart. It selects the part's entry in the matrix
        // arrays that renderGhostTurret fills.
        cube.setIndex(part);
        geometry.append(cube);
    }
    // Scaling after the parts are joined scales their offsets along with their extents: at size 2
    // the body's offset of 0.4 becomes 0.8.
    geometry.scale(size);
    geometry.setColor(color);
}

// Builds the mesh and shader anew on each call, then draws all three parts at once with one world
// matrix per part. The position and face are in the plan frame; the craft's world matrix is
// applied here.
void TurretBrush::renderGhostTurret(const glm::vec3& position, Direction face, float size, const Color& color)
{
    Rendering& rendering = *Rendering::getInstance();
    VertexData geometry;
    buildGhostTurretGeometry(size, color, geometry);
    const std::unique_ptr<Mesh> mesh = createIndexedMesh<IndexedVertex>(geometry);

    Shader shader("turret", "basic3D");
    shader.setTexture("colorTexture", rendering.getTexture("data/textures/plates.bmp"));

    Matrix mount = gut::getDirectionMatrix(face);
    mount.setPosition(position);
    // The left factor applies first: the turret is turned to the face and moved to its point in
    // the plan, then carried along by the craft.
    const Matrix base = mount * state->getCraftWorld();
    // The lift stands leftmost so that it happens in the turret's own frame, before the turn to
    // the face. The barrel therefore rises away from the face whichever way that points; at size 2
    // it rises by 0.8.
    const Matrix barrel = translate(Matrix(), glm::vec3(0.0f, barrelRaise * size, 0.0f)) * base;
    // The order must match the part numbers of buildGhostTurretGeometry: plate, body, barrel.
    const glm::mat4 worlds[3] = {base, base, barrel};
    glm::mat4 projected[3];
    for (int part = 0; part < 3; ++part)
        projected[part] = Matrix(worlds[part]) * rendering.getViewMatrix() * rendering.getProjectionMatrix();
    shader.setMatrixArray("mWorld", worlds, 3);
    shader.setMatrixArray("mWorldViewProjection", projected, 3);

    rendering.setBlendMode(Rendering::BlendMode::Alpha);
    shader.bind();
    mesh->render();
    shader.unbind();
}
