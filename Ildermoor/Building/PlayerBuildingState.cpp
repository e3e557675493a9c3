/*
 * Runs building mode frame by frame: update fetches the craft, refreshes the block tree, checks
 * that editing may go on, then serves the camera, the active brush, the autosave and the key
 * commands in that order. The craft pointer is renewed on each update, and a failed lookup or
 * check raises the leave flag, which nextState turns into a switch to flying. Settings from the
 * building windows arrive through small setters that pass them on to the owned brushes. The plan
 * hash is taken at construction and after each autosave, and accompanies the plans handed to the
 * saved ships window.
 */
#include "PlayerBuildingState.h"

#include "Components/BoundingBox.h"
#include "Components/Entity.h"
#include "Components/EntityType.h"
#include "Components/Name.h"
#include "Components/Owner.h"
#include "Components/Plan.h"
#include "Ildermoor/Building/Brushes/BlockBrush.h"
#include "Ildermoor/Building/Brushes/BlockTemplateBrush.h"
#include "Ildermoor/Building/Brushes/ColorBrush.h"
#include "Ildermoor/Building/Brushes/FrameSelectionBrush.h"
#include "Ildermoor/Building/Brushes/SelectionBrush.h"
#include "Ildermoor/Building/Brushes/TurretBrush.h"
#include "Ildermoor/Building/Windows/BuildingHud.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/Geometry/IndexedSubSet.h"
#include "Ildermoor/Rendering/Geometry/Mesh.h"
#include "Ildermoor/SceneRendering/Blocks/GameVertexData.h"
#include "Ildermoor/SceneRendering/Blocks/PlanMesh.h"
#include "Ildermoor/SceneRendering/ClientControlUnit.h"
#include "Ildermoor/Session/ClientScene.h"
#include "Ildermoor/Session/Hud/HitPointInfo.h"
#include "Ildermoor/Session/Hud/Hud.h"
#include "Ildermoor/Session/Hud/SteeringIndicator.h"
#include "Ildermoor/Session/Hud/TargetDisplayer.h"
#include "Ildermoor/Session/Player/ClientPlayer.h"
#include "Ildermoor/Session/Player/GameCamera.h"
#include "Ildermoor/Session/Session.h"
#include "Ildermoor/UI/Input/GameInput.h"
#include "Ildermoor/UI/Input/Input.h"
#include "Ildermoor/UI/Input/KeyboardInputEvent.h"
#include "Plans/BlockPlan.h"
#include "Plans/BlockPlanItem.h"
#include "Plans/BspTree.h"
#include "Plans/PlanHelpers.h"
#include "Utilities/ConsoleLog.h"
#include "Utilities/Matrix.h"
#include "Utilities/Plane.h"

#include <exception>

namespace buildingStateDetail
{

constexpr int droneType = 2;
constexpr int fighterType = 10;
constexpr int escapeKey = 27;
constexpr int keypad1 = 0x40000059;
constexpr int keypad2 = 0x4000005A;
constexpr int leftCtrl = 0x400000E0;
constexpr int rightCtrl = 0x400000E4;
// The building camera never comes closer to the focus than this.
constexpr float nearestOrbitDistance = 1.0f;
constexpr float startYaw = -4.18879f;
// How far beyond the top (bottom) face of the craft's bounds the top
// (bottom) view looks from: well past the near plane, and the far plane lies
// thousands of units further on.
constexpr float orthographicViewDistance = 20.0f;
constexpr const char* arrowPlanPath = "data/plans/arrow.xml";
constexpr const char* autosaveName = "autosave";

} // namespace buildingStateDetail

PlayerBuildingState::PlayerBuildingState(ClientPlayer& player, const GameCamera& givenCamera, int entityIndex)
    : PlayerState(player), entityIndex(entityIndex)
{
    *camera = givenCamera;
    // The view is set from the given eye, target and up vector first, so that the fixed starting
    // angles below are applied last.
    camera->lookAt(givenCamera.getPosition(), givenCamera.getTarget(), givenCamera.getUp());
    camera->setPitch(0.0f);
    camera->setYaw(buildingStateDetail::startYaw);

    // Each brush receives this state while it is still being constructed: entity and activeBrush
    // are null at this point, so a brush constructor can't rely on either.
    blockBrush = std::make_unique<BlockBrush>(client, *this);
    turretBrush = std::make_unique<TurretBrush>(client, *this);
    colorBrush = std::make_unique<ColorBrush>(client, *this);
    templateBrush = std::make_unique<BlockTemplateBrush>(client, *this);
    selectionBrush = std::make_unique<SelectionBrush>(client, *this);
    frameSelectionBrush = std::make_unique<FrameSelectionBrush>(client, *this);

    loadArrowMesh();
    activeBrush = blockBrush.get();

    const ClientScene* scene = session.getScene();
    entity = scene != nullptr ? scene->getEntity(entityIndex) : nullptr;
    // A craft that is already gone is tolerated here: as long as entity is null, nextState answers
    // flying.
    if (entity != nullptr)
    {
        const cp::Plan& plan = entity->get<cp::Plan>();
        mirrorPlanePosition = plan.getBoundingBox().position;
        focusPoint = mirrorPlanePosition;
        // The baseline hash, handed over with the plan at the first autosave, or on leaving if
        // that comes sooner.
        planHash = gut::getPlanHash(plan.getBlockPlan());
        if (cp::PlanMesh* mesh = entity->tryGet<cp::PlanMesh>())
            mesh->setAmbientOcclusion(true);
    }
    setHudDisplaysShown(false);
}

PlayerBuildingState::~PlayerBuildingState()
{
    setHudDisplaysShown(true);
    saveOnLeaving();
    // The brushes are declared before the selection, the stacks and the arrow mesh, and members
    // die in reverse order of declaration. Without these resets the brushes would outlive that
    // state, to which they were given a reference.
    turretBrush.reset();
    blockBrush.reset();
    colorBrush.reset();
    templateBrush.reset();
    selectionBrush.reset();
    frameSelectionBrush.reset();
}

void PlayerBuildingState::loadArrowMesh()
{
    BlockPlan arrows;
    try
    {
        arrows.load(buildingStateDetail::arrowPlanPath);
    }
    catch (const std::exception& error)
    {
        consoleLog << "Building mode shows no orientation arrows: " << buildingStateDetail::arrowPlanPath << ": "
                   << error.what() << std::endl;
        // A load that fails halfway may have added items already; clearing them gives no arrows
        // rather than some of them. The mesh below is then built from empty geometry.
        arrows.clear();
    }
    GameVertexData geometry;
    for (const BlockPlanItem& item : arrows.getItems())
        geometry.addBlock(item);
    arrowMesh = createIndexedMesh<Vertex>(geometry);
}

// Without a HUD this does nothing, and a display the HUD doesn't have is skipped, so the
// constructor and destructor need no checks of their own.
void PlayerBuildingState::setHudDisplaysShown(bool shown) const
{
    Hud* hud = session.getHud();
    if (hud == nullptr)
        return;
    UIElement* displays[] = {hud->getTargetDisplayer(), hud->getHitPointInfo(), hud->getSteeringIndicator()};
    for (UIElement* display : displays)
    {
        if (display == nullptr)
            continue;
        if (shown)
            display->show();
        else
            display->hide();
    }
}

void PlayerBuildingState::saveOnLeaving() const
{
    // Looked up again: the craft may have left the scene since the last
    // update (a cleared scene, a destroyed craft), which freed the entity.
    const ClientScene* scene = session.getScene();
    Entity* craft = scene != nullptr ? scene->getEntity(entityIndex) : nullptr;
    if (craft == nullptr || craft->get<cp::Owner>().getFactionIndex() != player.getIndex())
        return;
    // A craft without a name is not saved, but its ambient occlusion is still turned off below.
    if (const cp::Name* name = craft->tryGet<cp::Name>())
    {
        const BlockPlan& plan = craft->get<cp::Plan>().getBlockPlan();
        player.setShipPlan(name->getName(), plan);
        // The hash passed here is the one from construction or the last autosave, not that of the
        // plan being saved.
        if (Hud* hud = session.getHud())
            hud->getBuildingHud()->getSavedShipsWindow()->saveShip(name->getName(), plan, planHash);
    }
    if (cp::PlanMesh* mesh = craft->tryGet<cp::PlanMesh>())
        mesh->setAmbientOcclusion(false);
}

bool PlayerBuildingState::canEnterBuildingMode(ClientPlayer&, Entity& craft, std::string& reason)
{
    if (craft.tryGet<cp::ClientControlUnit>() == nullptr || craft.tryGet<cp::Plan>() == nullptr ||
        craft.tryGet<cp::Owner>() == nullptr)
    {
        reason = "Your craft doesn't meet all requirements for building.";
        return false;
    }
    // The entity type is optional: a craft without one counts as neither drone nor fighter and
    // passes.
    const cp::EntityType* type = craft.tryGet<cp::EntityType>();
    if (type != nullptr && type->is(buildingStateDetail::droneType))
    {
        reason = "You can't edit your drone. Found a ship first!";
        return false;
    }
    if (type != nullptr && type->is(buildingStateDetail::fighterType))
    {
        reason = "You can't edit fighters.";
        return false;
    }
    return true;
}

// Only the leave flag is set here; the mode ends when nextState is next asked. Returning false
// leaves the event unhandled.
bool PlayerBuildingState::onKeyboard(KeyboardInputEvent& event)
{
    if (event.key != buildingStateDetail::escapeKey || event.state != 1)
        return false;
    leave = true;
    return true;
}

void PlayerBuildingState::enter()
{
    if (entity != nullptr)
    {
        const std::vector<BlockPlanItem>& items = entity->get<cp::Plan>().getItems();
        if (!items.empty())
        {
            glm::vec3 sum(0.0f);
            for (const BlockPlanItem& item : items)
                sum += item.block.box.size;
            // New blocks start at the mean size of the craft's blocks: sizes (1, 1, 1) and (3, 1,
            // 1) give (2, 1, 1). The check for an empty plan prevents a division by zero.
            blockBrush->setSize(sum / float(items.size()));
        }
        activeBrush->notify();
    }
    getBuildingInventory().reselect();
    readToolsWindow();
    // With no material selected in the inventory, the template brush falls back to Material(0).
    templateBrush->setMaterial(getBuildingInventory().getSelectedMaterial().value_or(Material(0)));
}

// Copies the window's settings into this state and its brushes, so that editing starts with what
// the window shows. Needs the session's HUD.
void PlayerBuildingState::readToolsWindow()
{
    const BuildingUtilities& tools = *session.getHud()->getBuildingHud()->getUtilities();
    gridSize = tools.getGridSize();
    scaleStep = tools.getScaleStep();
    mirrorAxis = tools.getMirrorAxis();
    snapMode = tools.getSnapMode();
    blockBrush->setColor(tools.getCurrentColor());
    colorBrush->setPaintColor(tools.getCurrentColor());
    activeBrush->notify();
    safeMode = tools.isSafeMode();
    blockBrush->setRandomizedMode(tools.isRandomizedMode());
    blockBrush->setMatchBlockMode(tools.isMatchBlockMode());
}

void PlayerBuildingState::update(float dt)
{
    const ClientScene* scene = session.getScene();
    entity = scene != nullptr ? scene->getEntity(entityIndex) : nullptr;
    if (entity == nullptr)
    {
        leave = true;
        return;
    }
    // Comes before the brush and the input, so that both pick from a tree that matches the current
    // blocks.
    rebuildBlockTreeIfChanged();
    if (!craftStillEditable())
    {
        leave = true;
        return;
    }
    // Repeated every frame, since the craft stays in the scene while it is being edited.
    entity->get<cp::ClientControlUnit>().stop();
    camera->updateBuildingCamera(dt, *entity, focusPoint, buildingStateDetail::nearestOrbitDistance);
    // Must follow the orbit camera's update, which would otherwise replace the orthographic view.
    // The brush and the input come later still, so they pick through the view chosen for this
    // frame.
    showOrthographicViews();
    activeBrush->update(dt);
    // The block, template and turret brushes are left to manage their ghost plans in the
    // statistics; with another brush active, leftovers from an earlier one are cleared.
    if (activeBrush != blockBrush.get() && activeBrush != templateBrush.get() && activeBrush != turretBrush.get())
        session.getHud()->getBuildingHud()->getStats()->clearGhostPlans();
    autosave(dt);
    handleInput();
}

bool PlayerBuildingState::craftStillEditable()
{
    std::string droppedReason;
    // The entry test comes first because it proves that the plan exists, which the emptiness check
    // then reads. The reason text is dropped.
    if (!canEnterBuildingMode(player, *entity, droppedReason) || entity->get<cp::Plan>().isEmpty())
        return false;
    const cp::EntityType* type = entity->tryGet<cp::EntityType>();
    return type == nullptr || !type->is(buildingStateDetail::droneType);
}

void PlayerBuildingState::showOrthographicViews()
{
    const GameInput& input = GameInput::instance();
    const Rendering* rendering = Rendering::getInstance();
    if (rendering == nullptr)
        return;
    const glm::vec2 screen = rendering->getRenderTargetSize();
    const bool views[] = {input.isKeyDown(buildingStateDetail::keypad1), input.isKeyDown(buildingStateDetail::keypad2)};
    if (!views[0] && !views[1])
        return;
    const Box& bounds = entity->get<cp::BoundingBox>();
    const float extentX = bounds.size.x;
    const float extentZ = bounds.size.z;
    float halfWidth = 0.0f;
    float halfHeight = 0.0f;
    // Fits the craft's x extent to the screen's height and its z extent to the width, whichever
    // needs more room deciding the scale. On a 1600 x 900 screen, x 18 and z 16 compare 18 with 16
    // / 1600 * 900 = 9, so halfHeight is 9 and halfWidth 16. With z 64 the comparison is 18 with
    // 36, so halfWidth is 32 and halfHeight 18.
    if (extentX > extentZ / screen.x * screen.y)
    {
        halfHeight = 0.5f * extentX;
        halfWidth = screen.x * halfHeight / screen.y;
    }
    else
    {
        halfWidth = 0.5f * extentZ;
        halfHeight = screen.y * halfWidth / screen.x;
    }
    // The view is centred on the bounds, which need not lie around the
    // plan's origin, and looks from outside them, so that no block stands
    // behind the eye however tall the craft.
    const Matrix world = getCraftWorld();
    const glm::vec3 centre = world.transformCoord(bounds.position);
    // A craft 10 high is viewed from 5 + 20 = 25 units off its centre.
    const float standOff = 0.5f * bounds.size.y + buildingStateDetail::orthographicViewDistance;
    // The bottom view is applied second, so it wins when both keys are held.
    const float sides[] = {1.0f, -1.0f};
    for (int view = 0; view < 2; ++view)
    {
        if (!views[view])
            continue;
        const glm::vec3 eye = centre + sides[view] * standOff * world.getUp();
        // The craft's right vector serves as the up direction, since its own up vector is the line
        // of sight. This is why the x extent fills the screen's height.
        camera->lookAt(eye, centre, world.getRight());
        camera->setOrthographic(-halfWidth, halfWidth, -halfHeight, halfHeight);
    }
}

void PlayerBuildingState::autosave(float dt)
{
    // The frame that takes the sum past the period saves: 299.99 + 0.02 gives 300.01, which
    // exceeds 300. The timer then restarts from zero and the excess is dropped.
    if (autosaveTimer + dt <= autosavePeriod)
    {
        autosaveTimer += dt;
        return;
    }
    autosaveTimer = 0.0f;
    const BlockPlan& plan = entity->get<cp::Plan>().getBlockPlan();
    session.getHud()->getBuildingHud()->getSavedShipsWindow()->saveShip(buildingStateDetail::autosaveName, plan,
                                                                        planHash);
    // Refreshed only after the save, so saveShip receives the hash from the previous save or from
    // construction.
    planHash = gut::getPlanHash(plan);
}

void PlayerBuildingState::handleInput()
{
    const GameInput& input = GameInput::instance();
    if (input.isPressed(GameInput::Select))
        selectUnderMouse();
    // Deleting and focusing work only without Ctrl, and the early return keeps the letter commands
    // below from firing without it. Selecting, above, works either way.
    if (!input.isKeyDown(buildingStateDetail::leftCtrl) && !input.isKeyDown(buildingStateDetail::rightCtrl))
    {
        if (input.isPressed(GameInput::DeleteBlock))
            deleteSelection();
        if (input.isPressed(GameInput::FocusBlock))
            focusSelection();
        return;
    }
    if (input.isKeyPressed('c'))
        copySelection();
    if (input.isKeyPressed('v'))
        paste();
    if (input.isKeyPressed('a'))
        selectAll();
    if (input.isKeyPressed('z'))
        undo();
    if (input.isKeyPressed('y'))
        redo();
}

void PlayerBuildingState::selectUnderMouse()
{
    selectedTurret = -1;
    selectedTurret = pickTurret();
    // Turrets take precedence over blocks: picking one empties the block selection and ends the
    // click, even with Ctrl held.
    if (selectedTurret != -1)
    {
        selection.clear();
        return;
    }
    if (!isCtrlHeld())
        selection.clear();
    const int hovered = getHoveredBlockIndex();
    if (hovered == -1)
        return;
    // Toggles the block. With {3, 7} selected, a Ctrl click on 7 leaves {3}; a plain click has
    // emptied the set first, so it gives {7}. A plain click on empty space selects nothing.
    if (selection.erase(hovered) == 0)
        selection.insert(hovered);
}

bool PlayerBuildingState::isCtrlHeld()
{
    Input* keyboard = Input::getInstance();
    return keyboard != nullptr && keyboard->isCtrlDown();
}

int PlayerBuildingState::nextState()
{
    // Checked before the key, so a lost craft or a requested leave ends the mode without a key
    // press. Otherwise the build mode key works as a toggle.
    if (leave || entity == nullptr)
        return flying;
    return GameInput::instance().isPressed(GameInput::BuildMode) ? flying : stay;
}

// Keeps a plain pointer, so the brush must live as long as it is active; the selectors below pass
// brushes owned by this state.
void PlayerBuildingState::activate(Brush& brush)
{
    activeBrush = &brush;
    activeBrush->notify();
}

void PlayerBuildingState::selectBlockBrush()
{
    activate(*blockBrush);
}

void PlayerBuildingState::selectTurretBrush()
{
    activate(*turretBrush);
}

void PlayerBuildingState::selectColorBrush()
{
    activate(*colorBrush);
}

void PlayerBuildingState::selectTemplateBrush()
{
    activate(*templateBrush);
}

void PlayerBuildingState::selectSelectionBrush()
{
    activate(*selectionBrush);
}

void PlayerBuildingState::selectFrameSelectionBrush()
{
    activate(*frameSelectionBrush);
}

void PlayerBuildingState::setBlockType(int blockType)
{
    // The block brush is configured even while another brush is active; the active brush stays the
    // same and is only told to notify again. The material and size setters below work alike.
    blockBrush->setBlockType(blockType);
    activeBrush->notify();
}

void PlayerBuildingState::setBlockMaterial(const Material& material)
{
    blockBrush->setMaterial(material);
    activeBrush->notify();
}

void PlayerBuildingState::setBlockSize(const glm::vec3& size)
{
    blockBrush->setSize(size);
    activeBrush->notify();
}

void PlayerBuildingState::setColor(const Color& color)
{
    // Both brushes get the colour, so painting and placing agree and getColor can read it from the
    // block brush alone.
    blockBrush->setColor(color);
    colorBrush->setPaintColor(color);
    activeBrush->notify();
}

void PlayerBuildingState::setTemplatePlan(const BlockPlan& plan)
{
    // Stores the plan without making the template brush active or notifying; selectTemplateBrush
    // does that.
    templateBrush->setPlan(plan);
}

void PlayerBuildingState::setTemplateBrushMaterial(const Material& material)
{
    templateBrush->setMaterial(material);
}

void PlayerBuildingState::setTurretIndex(int index)
{
    turretBrush->setTurretIndex(index);
}

void PlayerBuildingState::setRandomizedMode(bool value)
{
    blockBrush->setRandomizedMode(value);
}

void PlayerBuildingState::setMatchBlockMode(bool value)
{
    blockBrush->setMatchBlockMode(value);
}

BlockPlanItem* PlayerBuildingState::getBlock(int index) const
{
    // The pointer leads into the craft's plan, so don't keep it across updates, in which the craft
    // may vanish or its plan be replaced.
    return entity != nullptr ? entity->get<cp::Plan>().getBlock(index) : nullptr;
}

Color PlayerBuildingState::getColor() const
{
    return blockBrush->getColor();
}

BuildingInventory& PlayerBuildingState::getBuildingInventory() const
{
    return *session.getHud()->getBuildingHud()->getInventory();
}
