// The template brush's frame: input, the placement position, scaling, the
// ghost plans for the statistics, and placing. Drawing is in
// BlockTemplateBrushDrawing.cpp.

#include "BlockTemplateBrush.h"

#include "BrushSnapping.h"
#include "Components/Entity.h"
#include "Ildermoor/Building/PlayerBuildingState.h"
#include "Ildermoor/Building/Statistics/BuildingStats.h"
#include "Ildermoor/Building/Windows/BuildingHud.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/Geometry/Mesh.h"
#include "Ildermoor/Session/ClientScene.h"
#include "Ildermoor/Session/Hud/Hud.h"
#include "Ildermoor/Session/Player/GameCamera.h"
#include "Ildermoor/Session/Session.h"
#include "Ildermoor/UI/Input/GameInput.h"
#include "Ildermoor/UI/Input/Input.h"
#include "Messages/AddBlockTemplateMessage.h"
#include "Plans/Block.h"
#include "Plans/BlockPlan.h"
#include "Plans/BlockPlanItem.h"
#include "Plans/Box.h"
#include "Plans/Direction.h"
#include "Plans/IntersectionTests.h"
#include "Utilities/Coordinates.h"
#include "Utilities/Matrix.h"
#include "Utilities/Ray.h"

#include <SDL2/SDL_keycode.h>
#include <SDL2/SDL_mouse.h>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <limits>
#include <vector>

namespace blockTemplateBrushInput
{

// The scale actions in the order they are checked: the first that went down
// in a frame chooses the drag.
struct ScaleKey
{
    GameInput::Action action;
    int mode;
};
constexpr ScaleKey scaleKeys[] = {
    {GameInput::ScaleBlock2, BlockTemplateBrush::ScaleLinear},
    {GameInput::ScaleBlockX, BlockTemplateBrush::ScaleX},
    {GameInput::ScaleBlockY, BlockTemplateBrush::ScaleY},
    {GameInput::ScaleBlockZ, BlockTemplateBrush::ScaleZ},
    {GameInput::ScaleBlock1, BlockTemplateBrush::ScaleProportional},
};

// The raw keys that mirror the template, with the axis each mirrors along.
struct MirrorKey
{
    // SDL's keycode for a letter is its lower-case character, so 'x' equals SDLK_x.
    int key;
    DirectionType axis;
};
constexpr MirrorKey mirrorKeys[] = {
    {'x', DirectionType::PositiveX},
    {'y', DirectionType::PositiveY},
    {'z', DirectionType::PositiveZ},
};

// Rings 1 to 3 turn about x, y and z; a right click turns by these steps, a
// left click the other way.
constexpr DirectionType ringAxes[] = {DirectionType::PositiveX, DirectionType::PositiveY, DirectionType::PositiveZ};
// The ring number minus one is the index here and in ringAxes, so both arrays must keep the same
// order. A right click on ring 2 gives +1 and a left click -1; on ring 1 it is the reverse.
constexpr int rightClickSteps[] = {-1, 1, -1};

// Moves below this are no move for the statistics.
constexpr float statsMoveTolerance = 0.01f;

// n whole steps of the size, n = floor(size / step) and at least one.
float wholeScaleSteps(float size, float step)
{
    // The limit of 1 is applied before rounding, so tiny and negative sizes end at one step. With
    // a step of 0.5 a size of 1.3 becomes 1.0, and both 0.2 and -3 become 0.5. The step must be
    // above zero.
    return std::floor(std::max(size / step, 1.0f)) * step;
}

} // namespace blockTemplateBrushInput

// The session, the window's input and the statistics are reached through
// the building state.
BlockTemplateBrush::BlockTemplateBrush(Client&, PlayerBuildingState& state) : Brush(&state.getSession(), &state)
{
}

BlockTemplateBrush::~BlockTemplateBrush() = default;

// The brush works on its own copy, so later turns and scalings leave the caller's plan alone. The
// root becomes the attach block and the plan is moved until that block is at the origin, the point
// that placing and picking take as the ghost's position. A root at (3, 0, 2) moves every block by
// (-3, 0, -2).
void BlockTemplateBrush::setPlan(const BlockPlan& plan)
{
    templatePlan = std::make_shared<BlockPlan>(plan);
    if (const BlockPlanItem* root = templatePlan->getRoot())
    {
        attachIndex = root->index;
        templatePlan->displace(-root->block.box.position);
    }
    rebuildGhost();
}

void BlockTemplateBrush::setMaterial(const Material& value)
{
    if (templatePlan)
        templatePlan->setMaterial(value);
    material = value;
}

bool BlockTemplateBrush::hasTemplate() const
{
    return templatePlan && templatePlan->size() != 0;
}

bool BlockTemplateBrush::isMirroring() const
{
    // Axis values 1 to 3 stand for x, y and z, and any other value means no mirroring.
    // mirroredCopy computes a direction from this value, so it is called only after this test.
    return state->getMirrorAxis() >= 1 && state->getMirrorAxis() <= 3;
}

// The origin is the answer when there is no template or the attach index names no block in it.
glm::vec3 BlockTemplateBrush::attachBlockPosition() const
{
    const BlockPlanItem* attach = templatePlan ? templatePlan->getBlock(attachIndex) : nullptr;
    return attach != nullptr ? attach->block.box.position : glm::vec3(0.0f);
}

// Input runs first, so a click places the template as it stood before this frame's scaling. The
// position is worked out last and serves the statistics.
void BlockTemplateBrush::update(float dt)
{
    handleInput();
    updateScale(dt);

    BuildingStats& stats = *session->getHud()->getBuildingHud()->getStats();
    std::optional<glm::vec3> at;
    // While locked or in rotate mode the ghost stays at its last position, so nothing is picked
    // under the mouse.
    if (positionLocked || rotateHeld)
        at = position;
    else if (!hasTemplate())
    {
        lastStatsPosition = glm::vec3(0.0f);
        stats.clearGhostPlans();
        return;
    }
    else
        at = computePosition();

    if (!templatePlan || !at)
    {
        stats.clearGhostPlans();
        return;
    }
    const float tolerance = blockTemplateBrushInput::statsMoveTolerance;
    // One axis moving by more than the tolerance since the last comparison is enough.
    const bool moved = glm::any(glm::greaterThan(glm::abs(*at - lastStatsPosition), glm::vec3(tolerance)));
    lastStatsPosition = *at;
    // Ghosts dropped meanwhile (the mouse off the craft, the panel shown
    // anew) are handed over again even where the template stood before.
    if ((moved || stats.areGhostsEmpty()) && templatePlan->getRoot() != nullptr)
        handGhostPlansToStatistics(*at);
}

void BlockTemplateBrush::handGhostPlansToStatistics(const glm::vec3& at)
{
    // The template itself stays in its own frame around the attach block; only this copy is moved
    // into the craft's plan frame. The mirror image is made from the moved copy because
    // mirrorPosition works on craft positions.
    auto placed = std::make_shared<BlockPlan>(*templatePlan);
    placed->displace(at);
    std::vector<std::shared_ptr<BlockPlan>> plans = {placed};
    if (isMirroring())
        plans.push_back(std::make_shared<BlockPlan>(mirroredCopy(*placed)));
    session->getHud()->getBuildingHud()->getStats()->setGhostPlans(plans);
}

// Takes a plan already in the craft's plan frame. Blocks keep their indices and sizes, so an
// attach index for the plan holds for the copy too.
BlockPlan BlockTemplateBrush::mirroredCopy(const BlockPlan& plan) const
{
    BlockPlan mirrored(plan);
    // Mirror axes 1, 2 and 3 give the direction numbers 0, 2 and 4, as each axis has two
    // directions.
    const Direction axis(2 * state->getMirrorAxis() - 2);
    for (const BlockPlanItem& item : plan.getItems())
    {
        Block::Block& block = mirrored.getBlock(item.index)->block;
        // The orientation is derived from the block's unmirrored box, so it has to be read before
        // setBox replaces that box.
        const Matrix orientation = Box::getMirroredOrientation(block.box, axis);
        block.setBox(Box(state->mirrorPosition(block.box.position), block.box.size));
        block.setOrientation(orientation);
    }
    // The blocks were changed directly, behind the plan's back, so the bounds and cached
    // statistics copied from the original have to be renewed.
    mirrored.updateBounds();
    mirrored.clearStatisticsCache();
    return mirrored;
}

// Finds where the template's origin goes for the block under the mouse and stores it in
// `position`. When nothing is hit the stored value stays as it was, and rotate mode and the lock
// go on using it.
std::optional<glm::vec3> BlockTemplateBrush::computePosition()
{
    const Input* window = Input::getInstance();
    if (scaleMode == NotScaling && window == nullptr)
        return std::nullopt;
    // During a drag the mouse movement means size, so the pick stays at the point where the drag
    // began and the ghost keeps its face.
    const glm::vec2 mouse = scaleMode != NotScaling ? scaleStartMouse : window->getMousePosition();
    BlockPlanItem* hovered = nullptr;
    glm::vec3 point(0.0f);
    Direction face;
    state->pickBlock(mouse, hovered, point, face);
    if (hovered == nullptr)
        return std::nullopt;

    point = snapBySnapMode(state->getSnapMode(), point, face, hovered->block.box.position, state->getGridSize());
    const BlockPlanItem* attach = templatePlan ? templatePlan->getBlock(attachIndex) : nullptr;
    if (attach != nullptr)
        point += face.toVector() * attach->block.box.size * 0.5f;
    position = point;
    return position;
}

// Outside rotate mode and the lock this picks afresh and updates `position`, so the call is more
// than a read.
std::optional<glm::vec3> BlockTemplateBrush::getPlacementPosition()
{
    if (positionLocked || rotateHeld)
        return position;
    if (!hasTemplate())
        return std::nullopt;
    return computePosition();
}

// While an Alt key locks the position, turning, mirroring and clicks are skipped, but scale keys
// still work. The lock changes after the clicks are handled, so a click in the frame Alt goes down
// still counts.
void BlockTemplateBrush::handleInput()
{
    const GameInput& input = GameInput::instance();
    if (!positionLocked)
    {
        if (input.isPressed(GameInput::RotateBlocks))
            rotateHeld = true;
        if (input.isReleased(GameInput::RotateBlocks))
            rotateHeld = false;
        mirrorByRawKeys();
        if (input.isMouseButtonPressed(SDL_BUTTON_RIGHT) && rotateHeld)
        {
            if (const std::optional<glm::vec3> at = getPlacementPosition())
                turnByRing(pickRotationRing(ringBox(*at)), 1);
        }
        if (input.isMouseButtonPressed(SDL_BUTTON_LEFT))
        {
            // A left click turns in rotate mode and places otherwise. Placing needs a block under
            // the mouse as its parent; turning needs only a position.
            const int hovered = state->getHoveredBlockIndex();
            const std::optional<glm::vec3> at = getPlacementPosition();
            if (rotateHeld && at)
                turnByRing(pickRotationRing(ringBox(*at)), -1);
            else if (!rotateHeld && hovered != -1 && at)
                place(hovered, *at);
        }
    }

    if (input.isKeyPressed(SDLK_LALT) || input.isKeyPressed(SDLK_RALT))
        positionLocked = true;
    if (input.isKeyReleased(SDLK_LALT) || input.isKeyReleased(SDLK_RALT))
    {
        positionLocked = false;
        takeAttachBlockUnderMouse();
    }
    // Starting comes before ending, so a scale key that goes down and up within one frame leaves
    // no drag running.
    startScaleDrag();
    endScaleDragOnRelease();
}

void BlockTemplateBrush::mirrorByRawKeys()
{
    Input* window = Input::getInstance();
    // A modifier makes the letter part of a shortcut, which must not mirror the template as well.
    if ((window != nullptr && window->isModifierDown()) || !templatePlan)
        return;
    const GameInput& input = GameInput::instance();
    for (const blockTemplateBrushInput::MirrorKey& key : blockTemplateBrushInput::mirrorKeys)
    {
        if (!input.isKeyPressed(key.key))
            continue;
        // Mirroring goes through the attach block's position, so that block stays where it touches
        // the craft. Two keys in one frame mirror one after the other.
        templatePlan->mirror(Direction(key.axis), attachBlockPosition());
        rebuildGhost();
    }
}

Box BlockTemplateBrush::ringBox(const glm::vec3& at) const
{
    Box box = templatePlan ? templatePlan->boundingBox : Box();
    // The rings surround the attach block, with the size of the whole template's bounds, so turns
    // appear to go round the block that holds the template.
    box.position = at + attachBlockPosition();
    return box;
}

void BlockTemplateBrush::turnByRing(int ring, int sense)
{
    // A click that hits no ring ends here, before the ring number is used as an array index.
    if (ring < 1 || ring > 3 || !templatePlan)
        return;
    rotate(Direction(blockTemplateBrushInput::ringAxes[ring - 1]),
           sense * blockTemplateBrushInput::rightClickSteps[ring - 1]);
}

// Makes the template block under the mouse the new attach block and moves the plan so that it is
// at the origin. A miss keeps the old one. The pick returns -1 without a template, so the plan is
// not touched in that case.
void BlockTemplateBrush::takeAttachBlockUnderMouse()
{
    const int picked = pickTemplateBlock();
    const BlockPlanItem* block = picked != -1 ? templatePlan->getBlock(picked) : nullptr;
    if (block == nullptr)
        return;
    attachIndex = picked;
    templatePlan->displace(-block->block.box.position);
    rebuildGhost();
}

void BlockTemplateBrush::startScaleDrag()
{
    const GameInput& input = GameInput::instance();
    for (const blockTemplateBrushInput::ScaleKey& key : blockTemplateBrushInput::scaleKeys)
    {
        if (!input.isPressed(key.action))
            continue;
        scaleMode = key.mode;
        // updateScale works from this copy for the whole drag. Without a template it is null and
        // the drag changes no size.
        scaleStartPlan = templatePlan ? std::make_shared<BlockPlan>(*templatePlan) : nullptr;
        scaleStartMouse = input.getMousePosition();
        return;
    }
}

void BlockTemplateBrush::endScaleDragOnRelease()
{
    const GameInput& input = GameInput::instance();
    for (const blockTemplateBrushInput::ScaleKey& key : blockTemplateBrushInput::scaleKeys)
    {
        if (!input.isReleased(key.action))
            continue;
        // The release of any scale key ends the drag, whichever key began it, and puts the mouse
        // back where the drag started.
        scaleMode = NotScaling;
        if (Input* window = Input::getInstance())
            window->setMousePosition(scaleStartMouse);
        return;
    }
}

void BlockTemplateBrush::rotate(Direction axis, int steps)
{
    // The plan is turned at once, so the animation starts at the opposite rotation, where the
    // template looks unturned, and runs to the identity. For one step it begins a quarter turn
    // back.
    turn.start(glm::angleAxis(-float(steps) * quarterTurn, QuarterTurnAnimation::unitAxisOf(axis)),
               glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (!templatePlan)
        return;
    templatePlan->rotate(axis, steps);
    rebuildGhost();
}

void BlockTemplateBrush::updateScale(float dt)
{
    // The turn advances before the checks below because it must also run when no drag is going on.
    turn.advance(dt);
    if (scaleMode == NotScaling || !scaleStartPlan || scaleStartPlan->size() == 0 || state->getEntity() == nullptr)
        return;
    const std::optional<glm::vec3> at = getPlacementPosition();
    if (!at)
        return;

    const glm::vec3 world = state->getCraftWorld().transformCoord(*at);
    const float distance = glm::distance(state->getCamera().getPosition(), world);
    const Rendering* rendering = Rendering::getInstance();
    const float height = rendering != nullptr ? rendering->getRenderTargetSize().y : 1.0f;
    const glm::vec2 offset = GameInput::instance().getMousePosition() - scaleStartMouse;
    // Turns pixels into a length that grows with the camera's distance, so near and far ghosts
    // follow the mouse alike. At a height of 1080 and a distance of 10, 108 pixels give 0.1 * 2 *
    // 10 = 2. The vertical value is negated because window y grows downwards.
    const float horizontal = offset.x / height * 2.0f * distance;
    const float vertical = -offset.y / height * 2.0f * distance;
    const glm::vec3 start = scaleStartPlan->boundingBox.size;
    const float step = state->getScaleStep();

    glm::vec3 size = start;
    switch (scaleMode)
    {
    case ScaleLinear:
        for (int axis = 0; axis < 3; ++axis)
            size[axis] = blockTemplateBrushInput::wholeScaleSteps(start[axis] + horizontal, step);
        break;
    case ScaleX:
        size.x = blockTemplateBrushInput::wholeScaleSteps(start.x + horizontal, step);
        break;
    case ScaleY:
        size.y = blockTemplateBrushInput::wholeScaleSteps(start.y + vertical, step);
        break;
    case ScaleZ:
        size.z = blockTemplateBrushInput::wholeScaleSteps(start.z + horizontal, step);
        break;
    default:
        // The drag is rounded down to whole steps and added to a factor of 1. With a step of 0.5 a
        // drag of 1.2 gives 1.0 + 1 = 2, and one of -3 would give -2 and is held at 0.5, so the
        // template cannot vanish or turn inside out.
        size = start * std::max(std::floor(horizontal / step) * step + 1.0f, step);
        break;
    }
    glm::vec3 factors(1.0f);
    for (int axis = 0; axis < 3; ++axis)
        // A flat template keeps its flat axis.
        if (start[axis] > 0.0f)
            factors[axis] = size[axis] / start[axis];
    // Each frame scales a fresh copy of the plan from the drag's start. Scaling the current plan
    // again would multiply the factors frame by frame.
    templatePlan = std::make_shared<BlockPlan>(*scaleStartPlan);
    templatePlan->scale(factors);
    rebuildGhost();
}

// Needs a template, which handleInput ensures by asking for a position first. The plan is sent in
// the craft's plan frame, and each request has its own undo step asked for just before it.
void BlockTemplateBrush::place(int parentBlockIndex, const glm::vec3& at)
{
    const Coordinates& sector = session->getScene()->getSector();
    const int entityIndex = state->getEntityIndex();
    BlockPlan placed(*templatePlan);
    placed.displace(at);

    state->requestUndoStep();
    AddBlockTemplateMessage request(sector, entityIndex, parentBlockIndex, attachIndex, placed, true);
    session->addBlockTemplate(request);

    if (!isMirroring())
        return;
    const int mirroredParent = state->getMirroredBlockIndex(parentBlockIndex);
    // Without a block at the mirrored place there is nothing to attach to, so only the first
    // request goes out.
    if (mirroredParent == -1)
        return;
    state->requestUndoStep();
    AddBlockTemplateMessage mirroredRequest(sector, entityIndex, mirroredParent, attachIndex, mirroredCopy(placed),
                                            true);
    session->addBlockTemplate(mirroredRequest);
}

int BlockTemplateBrush::pickTemplateBlock() const
{
    const Input* window = Input::getInstance();
    if (!templatePlan || window == nullptr || state->getEntity() == nullptr)
        return -1;
    // The template's frame is the plan's moved to the ghost's position.
    const Ray inPlan = state->planRayThrough(window->getMousePosition());
    // Moving the ray by the ghost's position once saves moving every block; the direction is
    // unaffected by a shift.
    const Ray ray(inPlan.origin - position, inPlan.direction);

    int nearest = -1;
    float nearestEntry = std::numeric_limits<float>::infinity();
    for (const BlockPlanItem& item : templatePlan->getItems())
    {
        float entry = 0.0f;
        const Box bounds(item.block.box.position, item.block.box.size);
        // Boxes can overlap along the ray, so the smallest entry decides and not the order in the
        // plan. On equal entries the earlier block stays.
        if (rayEntersBox(bounds, ray, 0.0f, 1.0f, entry) && entry < nearestEntry)
        {
            nearestEntry = entry;
            nearest = item.index;
        }
    }
    return nearest;
}
