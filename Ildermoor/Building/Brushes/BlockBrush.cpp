// The block brush's frame: input, the ghost's place and size, the ghost plans
// for the statistics, and placing. Drawing is in BlockBrushDrawing.cpp.

#include "BlockBrush.h"

#include "BrushSnapping.h"
#include "Components/Entity.h"
#include "Ildermoor/Building/PlayerBuildingState.h"
#include "Ildermoor/Building/Statistics/BuildingStats.h"
#include "Ildermoor/Building/Windows/BuildingHud.h"
#include "Ildermoor/Client/Client.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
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
#include "Plans/Direction.h"
#include "Utilities/Coordinates.h"
#include "Utilities/Matrix.h"
#include "Utilities/Profiler.h"
#include "Utilities/Random.h"
#include "Utilities/ScopedProfilerSection.h"
#include "Utilities/Transforms.h"

#include <SDL2/SDL_mouse.h>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <memory>
#include <optional>
#include <vector>

namespace blockBrushInput
{

// The scale actions in the order they are checked, so that the last one
// pressed in a frame wins, with the drag each starts.
struct ScaleKey
{
    GameInput::Action action;
    int mode;
};
constexpr ScaleKey scaleKeys[] = {
    {GameInput::ScaleBlockX, BlockBrush::ScaleX},    {GameInput::ScaleBlockY, BlockBrush::ScaleY},
    {GameInput::ScaleBlockZ, BlockBrush::ScaleZ},    {GameInput::ScaleBlock2, BlockBrush::ScaleLinear},
    {GameInput::ScaleBlock1, BlockBrush::ScaleProportional},
};

// The raw keys that flip the block, with the axis each mirrors along.
struct FlipKey
{
    int key;
    DirectionType axis;
};
constexpr FlipKey flipKeys[] = {
    {'x', DirectionType::PositiveX},
    {'y', DirectionType::PositiveY},
    {'z', DirectionType::PositiveZ},
};

// Rings 1 to 3 turn about x, y and z; a right click turns by these steps, a
// left click the other way.
constexpr DirectionType ringAxes[] = {DirectionType::PositiveX, DirectionType::PositiveY, DirectionType::PositiveZ};
constexpr int rightClickSteps[] = {-1, 1, -1};

// Moves and sizes below this are no change for the statistics.
constexpr float ghostChangeTolerance = 0.01f;

// c / step rounded to whole steps, halves away from zero, and at least one step.
float roundToScaleStep(float value, float step)
{
    // With a step of 0.25, 0.6 becomes 0.5, and -0.3 becomes 0.25 because of the lower bound, so a
    // drag past zero cannot turn the box inside out. The step must be above zero.
    return std::max(std::round(value / step) * step, step);
}

} // namespace blockBrushInput

BlockBrush::BlockBrush(Client& client, PlayerBuildingState& state)
    : Brush(&state.getSession(), &state), client(client)
{
}

void BlockBrush::setBlockType(int type)
{
    blockIndex = type;
    dirty = true;
}

void BlockBrush::setMaterial(const Material& value)
{
    material = value;
    dirty = true;
}

void BlockBrush::setSize(const glm::vec3& size)
{
    box.size = size;
    dirty = true;
}

void BlockBrush::setRandomizedMode(bool value)
{
    switchSizeMode(randomized, value, randomBaseSize);
}

void BlockBrush::setMatchBlockMode(bool value)
{
    switchSizeMode(matchBlock, value, matchBaseSize);
}

// Entering a mode saves the size and leaving it brings that size back. A call that changes nothing
// must return early: switching on twice would save a size the mode has already altered as the
// base.
void BlockBrush::switchSizeMode(bool& mode, bool value, glm::vec3& baseSize)
{
    if (value == mode)
        return;
    mode = value;
    if (mode)
        baseSize = box.size;
    else
        box.size = baseSize;
}

// Input comes before the ghost, so a drag or turn begun in this frame already shapes it. A click
// therefore places the box as the previous frame's update left it.
void BlockBrush::update(float dt)
{
    Profiler profiler("BlockBrush::update");
    {
        ScopedProfilerSection section(profiler, "update input");
        handleInput();
    }
    {
        ScopedProfilerSection section(profiler, "update ghost box");
        updateGhostBox(dt);
    }
    BlockPlanItem* hovered = nullptr;
    {
        ScopedProfilerSection section(profiler, "find block");
        // The ghost's pick is the hovered block whenever it was made at the mouse.
        hovered = framePick.atMouse ? framePick.block : hoveredBlock();
    }
    // While nothing is hovered the dirty flag is left alone, so a change made meanwhile reaches
    // the statistics once a block is hovered.
    if (hovered == nullptr)
    {
        ScopedProfilerSection section(profiler, "hoveredBlock == nullptr");
        session->getHud()->getBuildingHud()->getStats()->clearGhostPlans();
    }
    else if (dirty)
    {
        dirty = false;
        ScopedProfilerSection section(profiler, "hoveredBlock != nullptr");
        handGhostPlansToStatistics();
    }
    queueProfileReport(profiler);
}

// Only while the debug overlay shows it: the overlay drops its queue unread
// otherwise.
void BlockBrush::queueProfileReport(Profiler& profiler) const
{
    Rendering* rendering = Rendering::getInstance();
    if (rendering == nullptr || !client.isDebugOverlayShown())
        return;
    rendering->renderDebugText(profiler.getReport(), 0, 0);
}

void BlockBrush::handGhostPlansToStatistics()
{
    // The plan serves the statistics only and takes neither the brush's orientation nor its
    // colour.
    const auto ghostAt = [&](const glm::vec3& position)
    {
        auto plan = std::make_shared<BlockPlan>();
        plan->addBlock(position, box.size, -1, -1, Color(0xFFFFFFFFu), material, Matrix(), blockIndex);
        return plan;
    };
    std::vector<std::shared_ptr<BlockPlan>> plans = {ghostAt(box.position)};
    // Counts the second block that place() would request on the other side.
    if (isMirroring())
        plans.push_back(ghostAt(state->mirrorPosition(box.position)));
    session->getHud()->getBuildingHud()->getStats()->setGhostPlans(plans);
}

BlockPlanItem* BlockBrush::hoveredBlock() const
{
    // Null stands for no hovered block, and the callers check for it.
    return state->getBlock(state->getHoveredBlockIndex());
}

// The axis is 1, 2 or 3 for x, y or z; any other value means mirroring is off.
bool BlockBrush::isMirroring() const
{
    return state->getMirrorAxis() >= 1 && state->getMirrorAxis() <= 3;
}

void BlockBrush::handleInput()
{
    const GameInput& input = GameInput::instance();
    if (input.isPressed(GameInput::RotateBlocks))
        rotateHeld = true;
    if (input.isReleased(GameInput::RotateBlocks))
        rotateHeld = false;

    // A running drag must end before another can start, and flips wait for it too.
    if (scaleMode == NotScaling)
    {
        startScaleDrag();
        flipByRawKeys();
    }
    // Checked after the start and before the clicks: once the drag's key is released, a left click
    // in the same frame can place again.
    endScaleDragOnRelease();

    if (input.isMouseButtonPressed(SDL_BUTTON_RIGHT) && rotateHeld)
        turnByRing(pickRotationRing(box), 1);
    if (!input.isMouseButtonPressed(SDL_BUTTON_LEFT))
        return;
    // While the rotate key is held a left click never places a block, even when it misses every
    // ring.
    if (rotateHeld)
    {
        turnByRing(pickRotationRing(box), -1);
        return;
    }
    if (scaleMode != NotScaling)
        return;
    if (const BlockPlanItem* hovered = hoveredBlock())
        place(hovered->index);
}

void BlockBrush::startScaleDrag()
{
    const GameInput& input = GameInput::instance();
    for (const blockBrushInput::ScaleKey& key : blockBrushInput::scaleKeys)
    {
        if (!input.isPressed(key.action))
            continue;
        // The drag is always measured from this size and mouse position, not from the last frame,
        // so rounding to steps does not add up.
        scaleMode = key.mode;
        scaleStartSize = box.size;
        scaleStartMouse = input.getMousePosition();
    }
}

void BlockBrush::flipByRawKeys()
{
    // A held modifier blocks the flips. Without an Input instance none counts as held, and the
    // keys still work.
    Input* window = Input::getInstance();
    if (window != nullptr && window->isModifierDown())
        return;
    const GameInput& input = GameInput::instance();
    for (const blockBrushInput::FlipKey& key : blockBrushInput::flipKeys)
    {
        if (!input.isKeyPressed(key.key))
            continue;
        // A temporary block of the current type gives the box that the mirroring needs. Two keys
        // in one frame flip one after the other, the second starting from the first's result.
        Block::Block block(blockIndex);
        block.setOrientation(orientation);
        orientation = Box::getMirroredOrientation(block.box, Direction(key.axis));
        dirty = true;
    }
}

void BlockBrush::endScaleDragOnRelease()
{
    if (scaleMode == NotScaling)
        return;
    for (const blockBrushInput::ScaleKey& key : blockBrushInput::scaleKeys)
    {
        // Only the key that belongs to the running mode ends it; releasing another scale key
        // changes nothing.
        if (key.mode != scaleMode || !GameInput::instance().isReleased(key.action))
            continue;
        scaleMode = NotScaling;
        // updateGhostBox() keeps picking at this position during the drag, so putting the mouse
        // back there keeps the ghost from jumping when the drag ends.
        if (Input* window = Input::getInstance())
            window->setMousePosition(scaleStartMouse);
        return;
    }
}

// sense 1 turns as a right click does, -1 as a left click.
void BlockBrush::turnByRing(int ring, int sense)
{
    // Ring 0 is the answer of pickRotationRing() for a miss.
    if (ring < 1 || ring > 3)
        return;
    // On ring 1 a right click gives 1 * -1 = -1 quarter turn about x, and a left click -1 * -1 =
    // 1.
    rotate(Direction(blockBrushInput::ringAxes[ring - 1]), sense * blockBrushInput::rightClickSteps[ring - 1]);
}

void BlockBrush::rotate(Direction axis, int steps)
{
    // The state before the turn is kept for the animation. Orientation and box take their final
    // values at once, so a block placed while the turn still plays is already turned.
    animStartOrientation = orientation;
    animStartBox = box;
    const glm::vec3 unitAxis = QuarterTurnAnimation::unitAxisOf(axis);
    const float angle = float(steps) * quarterTurn;
    turn.start(glm::quat(1.0f, 0.0f, 0.0f, 0.0f), glm::angleAxis(angle, unitAxis));
    // The leading :: is needed, as the member rotate() hides the free function.
    orientation = orientation * ::rotate(Matrix(), angle, unitAxis);

    // Turned about its own centre: only the size's axes swap.
    const glm::vec3 position = box.position;
    box.position = glm::vec3(0.0f);
    box.rotate(axis, steps);
    box.position = position;
    dirty = true;
}

void BlockBrush::place(int parentBlockIndex)
{
    // A brush colour of zero means that none was chosen, and the material's own is used.
    const Color placed = color == Color(0u) ? material.getBlockColor() : color;
    const Coordinates& sector = session->getScene()->getSector();
    const int entityIndex = state->getEntityIndex();

    // Requested ahead of the block's message, and again for the mirrored block below.
    state->requestUndoStep();
    const BlockPlan plan = createSingleBlockPlan(box.position, box.size, blockIndex, material, placed, orientation);
    AddBlockTemplateMessage request(sector, entityIndex, parentBlockIndex, plan.getRoot()->index, plan, true);
    session->addBlockTemplate(request);

    if (!isMirroring())
        return;
    const int axis = state->getMirrorAxis();
    const int mirroredParent = state->getBlockAtMirroredBox(box);
    // With no block to attach to on the other side, only the first block is placed.
    if (mirroredParent == -1)
        return;
    // Directions come in pairs for each axis, so mirror axes 1, 2 and 3 give the directions 0, 2
    // and 4.
    const Matrix mirroredOrientation = Box::getMirroredOrientation(plan.getRoot()->block.box, Direction(2 * axis - 2));
    state->requestUndoStep();
    const BlockPlan mirrored = createSingleBlockPlan(state->mirrorPosition(box.position), box.size, blockIndex,
                                                     material, placed, mirroredOrientation);
    AddBlockTemplateMessage mirroredRequest(sector, entityIndex, mirroredParent, mirrored.getRoot()->index, mirrored,
                                            true);
    session->addBlockTemplate(mirroredRequest);
}

// Settles the size before the position, because an attached ghost is pushed out by half its size.
// The size goes through the drag, then the random mode, then the match mode, and a later one
// overrides an earlier one.
void BlockBrush::updateGhostBox(float dt)
{
    const Box before = box;
    const Entity* craft = state->getEntity();
    if (scaleMode != NotScaling && craft != nullptr)
    {
        if (const std::optional<glm::vec3> size = draggedSize())
        {
            box.size = *size;
            // Both modes take the dragged size as their new base, so random sizes vary around it
            // and leaving a mode does not undo the drag.
            randomBaseSize = *size;
            matchBaseSize = *size;
        }
    }

    // Emptied each frame, so no block pointer from an earlier pick is used again.
    framePick = Pick();
    const Input* window = Input::getInstance();
    if (scaleMode != NotScaling || window != nullptr)
    {
        // The hidden cursor of a drag is put back where the drag began.
        framePick.atMouse = scaleMode == NotScaling;
        // The window is not null when it is used here: atMouse means no drag is running, and the
        // condition above then lets only an existing window through.
        const glm::vec2 at = framePick.atMouse ? window->getMousePosition() : scaleStartMouse;
        Direction face;
        state->pickBlock(at, framePick.block, framePick.point, face);
        framePick.face = face.value;
    }

    // Drawn anew each frame, between three and five quarters of the base: 1.5 to 2.5 for a base of
    // 2.
    if (randomized)
        box.size = threadRandom().getVector(0.75f * randomBaseSize, 1.25f * randomBaseSize);

    // Comes after the random size and replaces it on all three axes while a block is hovered.
    const bool matching = matchBlock && framePick.block != nullptr && !rotateHeld;
    if (matching)
    {
        glm::vec3 matched = framePick.block->block.box.size;
        // Two faces share an axis, so face 3 gives axis 1. Over a 2 by 5 by 3 block with a base
        // height of 1, the ghost becomes 2 by 1 by 3: it covers the face and keeps its own
        // thickness.
        const int across = framePick.face / 2;
        matched[across] = matchBaseSize[across];
        box.size = matched;
    }

    // The ghost stays put while the rotate key is held, so its rings do not move away from the
    // mouse.
    if (!rotateHeld && framePick.block != nullptr)
        box.position = snappedPosition(framePick, matching);

    turn.advance(dt);

    const float tolerance = blockBrushInput::ghostChangeTolerance;
    // Compared with the box at the start of this call, so the statistics are renewed only for a
    // visible move or change of size.
    if (glm::any(glm::greaterThan(glm::abs(box.position - before.position), glm::vec3(tolerance))) ||
        glm::any(glm::greaterThan(glm::abs(box.size - before.size), glm::vec3(tolerance))))
        dirty = true;
}

// The size the drag gives; none while either mouse offset is exactly zero.
std::optional<glm::vec3> BlockBrush::draggedSize() const
{
    const Matrix world = state->getCraftWorld();
    const float distance = glm::distance(state->getCamera().getPosition(), world.transformCoord(box.position));
    const Rendering* rendering = Rendering::getInstance();
    // One stands in for the height when there is no rendering, which keeps the divisions below
    // defined.
    const float height = rendering != nullptr ? rendering->getRenderTargetSize().y : 1.0f;
    const glm::vec2 offset = GameInput::instance().getMousePosition() - scaleStartMouse;
    // Scaled by the camera's distance, so a far block follows the mouse as a near one does: 100
    // pixels of a 1000 pixel height at distance 10 give 0.1 * 2 * 10 = 2 units.
    const float dx = offset.x / height * 2.0f * distance;
    // Negated because screen y grows downwards, while dragging up should enlarge the block.
    const float dy = -offset.y / height * 2.0f * distance;
    if (dx == 0.0f || dy == 0.0f)
        return std::nullopt;

    glm::vec3 size = box.size;
    switch (scaleMode)
    {
    case ScaleX:
        size.x = scaleStartSize.x + dx;
        break;
    case ScaleY:
        size.y = scaleStartSize.y + dy;
        break;
    case ScaleZ:
        size.z = scaleStartSize.z + dx;
        break;
    case ScaleLinear:
        // Adds the same length to each axis: with dx = 2, a 1 by 2 by 3 box becomes 3 by 4 by 5.
        size = scaleStartSize + dx;
        break;
    default:
        // Multiplies each axis alike: with dx = 2 the factor is 1.4, and 1 by 2 by 3 becomes 1.4
        // by 2.8 by 4.2 before rounding.
        size = scaleStartSize * (0.2f * dx + 1.0f);
        break;
    }
    const float step = state->getScaleStep();
    // Rounds the axes that were not dragged as well, so the whole box ends on the step.
    for (int axis = 0; axis < 3; ++axis)
        size[axis] = blockBrushInput::roundToScaleStep(size[axis], step);
    return size;
}

// The pick must hold a block; updateGhostBox() checks that before it calls.
glm::vec3 BlockBrush::snappedPosition(const Pick& hovered, bool matchingBlock) const
{
    const Direction face(hovered.face);
    // A matched ghost has the measures of the hovered face, so it is centred on the block whatever
    // snap mode is set.
    const int mode = matchingBlock ? PlayerBuildingState::BlockMiddle : state->getSnapMode();
    glm::vec3 point =
        snapBySnapMode(mode, hovered.point, face, hovered.block->block.box.position, state->getGridSize());
    // The snapped point is to be the ghost's side and not its centre: on an upward face, a ghost
    // of height 2 moves up by 1.
    if (attachToFace)
        point += face.toVector() * box.size * 0.5f;
    return point;
}
